// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The projects file: "Corvale Projects", without extension, in the user's
// documents folder; a binary property list whose root is the array of project
// records in list order.

#include "base/Result.h"
#include "projects/ProjectRecord.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace corvale {

class ProjectsFile
{
public:
    static inline const QString kFileName = QStringLiteral("Corvale Projects");

    // The file in the documents folder (XDG_DOCUMENTS_DIR, normally
    // ~/Documents), or nothing when the desktop names no such folder.
    static std::optional<QString> urlForCVProjects();

    // The list kept in the file, or an empty list when the file is missing,
    // unreadable, not an array, empty, or its last element is not a record.
    // Elements that are not records cannot be projects and are left out.
    static std::vector<ProjectRecord> load(const QString& path);
    static std::vector<ProjectRecord> recordsFromPropertyList(const PlistValue& root);

    static Result<QByteArray> serialise(const std::vector<ProjectRecord>& projects);
    // Replaces the file atomically: a failed write leaves the previous file
    // whole. Creates the documents folder when it is missing.
    static Status save(const QString& path, const std::vector<ProjectRecord>& projects);
};

} // namespace corvale
