#include "shell/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace corvale {

LoginItem::LoginItem(QString autostartFolder, QString command)
    : m_folder(std::move(autostartFolder)), m_command(std::move(command))
{}

QString LoginItem::standardAutostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString LoginItem::entryPath() const
{
    return m_folder + QLatin1Char('/') + kDesktopFileName;
}

bool LoginItem::isEnabled() const
{
    if (!QFile::exists(entryPath()))
        return false;
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Only the entry's own group counts; a later group may hold actions.
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("Hidden") &&
                 line.section(QLatin1Char('='), 1).trimmed() == QLatin1String("true"))
            return false;
    }
    return true;
}

Status LoginItem::setEnabled(bool enabled)
{
    if (!enabled) {
        if (QFile::exists(entryPath()) && !QFile::remove(entryPath()))
            return Status::failure(QStringLiteral("cannot remove %1").arg(entryPath()));
        return Status::success();
    }
    if (!QDir().mkpath(m_folder))
        return Status::failure(QStringLiteral("cannot make the folder %1").arg(m_folder));
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return Status::failure(file.errorString());
    const QString entry =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Corvale\n"
                       "Comment=Time tracker\n"
                       "Exec=%1\n"
                       "Icon=corvale\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(m_command.contains(QLatin1Char(' ')) ? QLatin1Char('"') + m_command + QLatin1Char('"')
                                                      : m_command);
    file.write(entry.toUtf8());
    if (!file.commit())
        return Status::failure(file.errorString());
    return Status::success();
}

} // namespace corvale
