// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/DesktopEntryNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sys/stat.h>

namespace corvale {

namespace {

struct ParsedEntry
{
    QString name;
    QString wmClass;
    bool application = false;
    bool hidden = false;
    bool noDisplay = false;
};

// The escapes a desktop entry's string values may hold.
QString unescaped(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else
            out += next;
    }
    return out;
}

// The keys of the [Desktop Entry] group that name a program; the localized
// names are left alone, so that a change of language splits no timer.
ParsedEntry parse(const QString& path)
{
    ParsedEntry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (inMainGroup)
                break;
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || equals < 0)
            continue;
        const QStringView key = QStringView(line).left(equals).trimmed();
        const QStringView value = QStringView(line).mid(equals + 1).trimmed();
        if (key == QLatin1String("Name"))
            entry.name = unescaped(value);
        else if (key == QLatin1String("StartupWMClass"))
            entry.wmClass = unescaped(value);
        else if (key == QLatin1String("Type"))
            entry.application = value == QLatin1String("Application");
        else if (key == QLatin1String("Hidden"))
            entry.hidden = value == QLatin1String("true");
        else if (key == QLatin1String("NoDisplay"))
            entry.noDisplay = value == QLatin1String("true");
    }
    return entry;
}

qint64 stamp(const QString& folder)
{
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

} // namespace

QStringList DesktopEntryNames::standardFolders()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    QStringList folders{home + QStringLiteral("/applications")};
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString folder = dir + QStringLiteral("/applications");
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

DesktopEntryNames::DesktopEntryNames(const Clock& clock, QStringList folders)
    : m_clock(clock), m_folders(std::move(folders))
{}

QString DesktopEntryNames::nameForAppId(const QString& appId)
{
    if (appId.isEmpty())
        return {};
    return resolve(appId, false, appId, {});
}

QString DesktopEntryNames::nameForWindowClass(const QString& instance, const QString& className)
{
    if (instance.isEmpty() && className.isEmpty())
        return {};
    return resolve(QStringLiteral("\n%1\n%2").arg(instance, className), true, instance, className);
}

bool DesktopEntryNames::recheckDue() const
{
    return !m_read || m_clock.steadySeconds() - m_checkedAt >= kRecheckSeconds;
}

QString DesktopEntryNames::resolve(const QString& key, bool windowClass, const QString& first,
                                   const QString& second)
{
    if (!m_read)
        read();
    auto answer = m_answers.constFind(key);
    if (answer == m_answers.constEnd())
        answer = m_answers.insert(key, lookUp(windowClass, first, second));
    if (!answer->isEmpty())
        return *answer;
    // Not found: perhaps installed since the folders were read.
    const double now = m_clock.steadySeconds();
    if (now - m_checkedAt < kRecheckSeconds)
        return {};
    m_checkedAt = now;
    if (!foldersChanged())
        return {};
    read();
    return *m_answers.insert(key, lookUp(windowClass, first, second));
}

QString DesktopEntryNames::lookUp(bool windowClass, const QString& first, const QString& second) const
{
    auto find = [](const Table& table, const QString& key) {
        const auto found = key.isEmpty() ? table.constEnd() : table.constFind(key);
        return found == table.constEnd() ? QString() : found->name;
    };
    QString name;
    if (!windowClass) {
        // The app id is the file name; an Xwayland window's is its class (lower-cased by KWin).
        const QString folded = first.toLower();
        for (const auto& [table, id] :
             {std::pair{&m_byId, &first}, std::pair{&m_byFoldedId, &folded}, std::pair{&m_byWmClass, &first},
              std::pair{&m_byFoldedWmClass, &folded}}) {
            name = find(*table, *id);
            if (!name.isEmpty())
                return name;
        }
        return {};
    }
    // WM_CLASS: StartupWMClass before the file name; the instance first where
    // it matches exactly (a browser's web applications share the class), else
    // the class, which a program started with a class of its own was given.
    const QString foldedFirst = first.toLower();
    const QString foldedSecond = second.toLower();
    for (const auto& [table, id] : {std::pair{&m_byWmClass, &first}, std::pair{&m_byWmClass, &second},
                                    std::pair{&m_byFoldedWmClass, &foldedSecond}, std::pair{&m_byId, &second},
                                    std::pair{&m_byFoldedId, &foldedSecond}, std::pair{&m_byId, &first},
                                    std::pair{&m_byFoldedId, &foldedFirst}}) {
        name = find(*table, *id);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

void DesktopEntryNames::read()
{
    m_read = true;
    ++m_reads;
    m_checkedAt = m_clock.steadySeconds();
    m_byId.clear();
    m_byFoldedId.clear();
    m_byWmClass.clear();
    m_byFoldedWmClass.clear();
    m_answers.clear();
    m_watched.clear();

    // An id found in an earlier folder shadows the same id further on, also
    // when it is hidden there (the user's way of removing a program's entry).
    QHash<QString, bool> seen;
    auto keep = [](Table& table, const QString& key, const Entry& entry, const QString& id,
                   QHash<QString, QString>& winnerIds) {
        if (key.isEmpty())
            return;
        const auto found = table.constFind(key);
        if (found != table.constEnd() &&
            (found->rank < entry.rank || (found->rank == entry.rank && winnerIds.value(key) < id)))
            return;
        table.insert(key, entry);
        winnerIds.insert(key, id);
    };
    QHash<QString, QString> idWinners, foldedIdWinners, classWinners, foldedClassWinners;
    for (qsizetype index = 0; index < m_folders.size(); ++index) {
        const QString& folder = m_folders[index];
        m_watched << folder;
        QDirIterator subfolders(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (subfolders.hasNext())
            m_watched << subfolders.next();
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QString id = path.mid(folder.size() + 1);
            id.chop(8); // ".desktop"
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            seen.insert(id, true);
            const ParsedEntry parsed = parse(path);
            if (!parsed.application || parsed.hidden || parsed.name.isEmpty())
                continue;
            const Entry entry{parsed.name, int(index) * 2 + (parsed.noDisplay ? 1 : 0)};
            keep(m_byId, id, entry, id, idWinners);
            keep(m_byFoldedId, id.toLower(), entry, id, foldedIdWinners);
            keep(m_byWmClass, parsed.wmClass, entry, id, classWinners);
            keep(m_byFoldedWmClass, parsed.wmClass.toLower(), entry, id, foldedClassWinners);
        }
    }
    m_stamps = folderStamps();
}

QList<qint64> DesktopEntryNames::folderStamps() const
{
    QList<qint64> stamps;
    stamps.reserve(m_watched.size());
    for (const QString& folder : m_watched)
        stamps << stamp(folder);
    return stamps;
}

bool DesktopEntryNames::foldersChanged() const
{
    return folderStamps() != m_stamps;
}

} // namespace corvale
