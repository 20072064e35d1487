// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/ProcessExecutable.h"

#include <QByteArray>
#include <unistd.h>

namespace corvale {

QString ProcessExecutable::pathForProcess(std::int64_t processId)
{
    if (processId <= 0)
        return {};
    const QByteArray link = "/proc/" + QByteArray::number(static_cast<qlonglong>(processId)) + "/exe";
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof target))
        return {};
    QString path = QString::fromLocal8Bit(target, length);
    // An executable replaced by an upgrade while it runs.
    const QLatin1String deleted(" (deleted)");
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return path;
}

QString ProcessExecutable::baseName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace corvale
