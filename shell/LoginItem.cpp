// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/LoginItem.h"

#include "base/AtomicFileWriter.h"
#include "base/Localized.h"
#include "base/ReadableFile.h"
#include "shell/ApplicationId.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace corvale {

namespace {

// The value of a key in the [Desktop Entry] group, or nothing.
std::optional<QString> desktopEntryValue(const QString& text, const QString& key)
{
    bool inMainGroup = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

bool isTrue(const std::optional<QString>& value)
{
    return value && value->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool isFalse(const std::optional<QString>& value)
{
    return value && value->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

} // namespace

LoginItem::LoginItem(QString autostartFolder, const QStringList& commandLine)
    : m_folder(autostartFolder.isEmpty() ? standardAutostartFolder() : std::move(autostartFolder)),
      m_exec(execValue(commandLine))
{}

LoginItem::LoginItem(QString autostartFolder, const QString& program)
    : LoginItem(std::move(autostartFolder), QStringList{program, QStringLiteral("--background")})
{}

QString LoginItem::execValue(const QStringList& commandLine)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList quoted;
    for (QString argument : commandLine) {
        // A field code starts with %, which is written doubled to stand for itself.
        argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
        const bool needsQuotes =
            argument.isEmpty() ||
            std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
        if (!needsQuotes) {
            quoted.append(argument);
            continue;
        }
        QString inner;
        for (QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                inner += QLatin1Char('\\');
            inner += c;
        }
        // The key file format takes a backslash as an escape of its own.
        inner.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
        quoted.append(QLatin1Char('"') + inner + QLatin1Char('"'));
    }
    return quoted.join(QLatin1Char(' '));
}

QString LoginItem::standardAutostartFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG base directories must be absolute: a relative one is ignored.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString LoginItem::entryPath() const
{
    return m_folder + QLatin1Char('/') + ApplicationId::kDesktopFileName;
}

bool LoginItem::isEnabled() const
{
    // A desktop entry is a few lines; anything else there is no entry of ours.
    const Result<QByteArray> bytes = ReadableFile::read(entryPath(), 1024 * 1024);
    if (!bytes)
        return false;
    const QString text = QString::fromUtf8(*bytes);
    return !isTrue(desktopEntryValue(text, QStringLiteral("Hidden"))) &&
           !isFalse(desktopEntryValue(text, QStringLiteral("X-GNOME-Autostart-enabled")));
}

QString LoginItem::entryText() const
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Corvale\n"
                          "Comment=Start the Corvale time tracker at login\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(m_exec, ApplicationId::kId);
}

Status LoginItem::setEnabled(bool enabled)
{
    const QString path = entryPath();
    if (!enabled) {
        if (!QFile::exists(path) || QFile::remove(path))
            return Status::success();
        return Status::failure(localized("cannot remove %1").arg(path));
    }
    if (!QDir().mkpath(m_folder))
        return Status::failure(localized("cannot create the folder %1").arg(m_folder));
    return AtomicFileWriter::writeFile(path, entryText().toUtf8());
}

} // namespace corvale
