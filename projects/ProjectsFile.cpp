// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/ProjectsFile.h"

#include "base/AtomicFileWriter.h"
#include "base/Localized.h"
#include "base/ReadableFile.h"
#include "plist/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace corvale {

namespace {

// Replaces the file atomically, making its folder when it is missing.
Status writeWhole(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Status::failure(localized("Cannot create the folder %1").arg(folder));
    return AtomicFileWriter::writeFile(path, bytes);
}

} // namespace

QString ProjectsFile::urlForCVProjects()
{
    return QDir(AppPaths::applicationSupportFolder()).filePath(kFileName);
}

QString ProjectsFile::documentsFolderFile()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QString() : QDir(documents).filePath(kFileName);
}

Status ProjectsFile::moveFromDocumentsFolder(const QString& oldPath, const QString& path)
{
    if (oldPath.isEmpty() || QFileInfo::exists(path) || !QFileInfo(oldPath).isFile())
        return Status::success();
    const Result<QByteArray> bytes = ReadableFile::read(oldPath);
    if (!bytes)
        return Status::failure(bytes.error());
    if (Status written = writeWhole(path, *bytes); !written)
        return written;
    // A copy stays for the user, under a name that is never read again.
    const QString copy = QFileInfo(oldPath).dir().filePath(kOldCopyName);
    QFile::remove(copy);
    QFile::rename(oldPath, copy);
    return Status::success();
}

QString ProjectsFile::fileToRead()
{
    const QString path = urlForCVProjects();
    const QString old = documentsFolderFile();
    return !QFileInfo::exists(path) && !old.isEmpty() && QFileInfo(old).isFile() ? old : path;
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

PlistArray ProjectsFile::loadDictionaries(const QString& path)
{
    PlistArray records;
    for (const ProjectRecord& record : load(path))
        records.emplace_back(record.dictionary());
    return records;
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
            localized("The project list cannot be written as a property list"));
    return bytes;
}

Status ProjectsFile::save(const QString& path, const std::vector<ProjectRecord>& projects)
{
    Result<QByteArray> bytes = serialise(projects);
    if (!bytes)
        return Status::failure(bytes.error());

    return writeWhole(path, *bytes);
}

} // namespace corvale
