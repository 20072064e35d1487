// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/ProjectsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace corvale {

std::optional<QString> ProjectsFile::urlForCVProjects()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return std::nullopt;
    return QDir(documents).filePath(kFileName);
}

std::vector<ProjectRecord> ProjectsFile::recordsFromPropertyList(const PlistValue& root)
{
    std::vector<ProjectRecord> records;
    if (!root.isArray() || root.toArray().empty() || !root.toArray().back().isDictionary())
        return records;
    records.reserve(root.toArray().size());
    for (const PlistValue& element : root.toArray()) {
        if (element.isDictionary())
            records.emplace_back(element.toDictionary());
    }
    return records;
}

std::vector<ProjectRecord> ProjectsFile::load(const QString& path)
{
    Result<PlistValue> root = Plist::readFile(path);
    if (!root)
        return {};
    return recordsFromPropertyList(*root);
}

Result<QByteArray> ProjectsFile::serialise(const std::vector<ProjectRecord>& projects)
{
    PlistArray root;
    root.reserve(projects.size());
    for (const ProjectRecord& project : projects)
        root.emplace_back(project.dictionary());
    QByteArray bytes = Plist::toBinary(PlistValue(std::move(root)));
    if (bytes.isEmpty())
        return Result<QByteArray>::failure(
            QStringLiteral("The project list cannot be written as a property list"));
    return bytes;
}

Status ProjectsFile::save(const QString& path, const std::vector<ProjectRecord>& projects)
{
    Result<QByteArray> bytes = serialise(projects);
    if (!bytes)
        return Status::failure(bytes.error());

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("Cannot create the folder %1").arg(folder));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(*bytes) != bytes->size() || !file.commit())
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return Status::success();
}

} // namespace corvale
