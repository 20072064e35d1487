// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The projects file: "Corvale Projects", without extension, beside the
// database in the data folder ($XDG_DATA_HOME/Corvale); a binary property
// list whose root is the array of project records in list order. Earlier
// versions kept it in the user's documents folder, from where it moves once.

#include "base/Result.h"
#include "projects/ProjectRecord.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <optional>
#include <vector>

namespace corvale {

class ProjectsFile
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static inline const QString kFileName = QStringLiteral("Corvale Projects");
    // What stays of the file in the documents folder once it has moved.
    static inline const QString kOldCopyName = QStringLiteral("Corvale Projects (old copy)");

    // The file in the data folder.
    static QString urlForCVProjects();
    // Where earlier versions kept it: the documents folder the desktop names
    // (XDG_DOCUMENTS_DIR, normally ~/Documents); empty when there is none.
    static QString documentsFolderFile();
    // While there is no file at the path, one in the documents folder moves
    // there: its bytes are written at the path, and the old file is renamed
    // to kOldCopyName, which nothing reads. Nothing happens otherwise (no
    // folder is made). A failure is the reason; the old file then stays.
    static Status moveFromDocumentsFolder(const QString& oldPath = documentsFolderFile(),
                                          const QString& path = urlForCVProjects());
    // The file in the data folder, or while there is none the one in the
    // documents folder that has not moved yet.
    static QString fileToRead();

    // The list kept in the file, or an empty list when the file is missing,
    // unreadable, not an array, empty, or its last element is not a record.
    // Elements that are not records cannot be projects and are left out.
    static std::vector<ProjectRecord> load(const QString& path);
    // The same records as dictionaries, as the database's import and export take them.
    static PlistArray loadDictionaries(const QString& path);
    static std::vector<ProjectRecord> recordsFromPropertyList(const PlistValue& root);

    static Result<QByteArray> serialise(const std::vector<ProjectRecord>& projects);
    // Replaces the file atomically: a failed write leaves the previous file
    // whole. Creates the file's folder when it is missing.
    static Status save(const QString& path, const std::vector<ProjectRecord>& projects);
};

} // namespace corvale
