// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// One name per program on every desktop: the Name= of the program's desktop
// entry, found from what the desktop calls the program. A Wayland app id or
// GNOME's desktop-file id names the entry's file; an X11 WM_CLASS (and the
// class of an Xwayland window, which is what wlroots and KWin give as its app
// id) matches the entry's StartupWMClass or its file name. Without a matching
// entry the caller keeps the name the desktop gave.
//
// The entries of $XDG_DATA_HOME/applications and $XDG_DATA_DIRS/*/applications
// are read once and kept. An id that finds no entry looks at the folders again,
// at most every kRecheckSeconds, and they are read anew only when one of them
// changed: a program installed while the tracker runs is named from then on.

#include "platform/Clock.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvale {

class DesktopEntryNames
{
public:
    static constexpr double kRecheckSeconds = 10.0;

    // The applications folders of the XDG data folders, the user's first.
    static QStringList standardFolders();

    explicit DesktopEntryNames(const Clock& clock, QStringList folders = standardFolders());

    // Name= of the entry for a Wayland app id or a desktop-file id ("org.gnome.TextEditor",
    // "debian-xterm"); empty when none matches.
    QString nameForAppId(const QString& appId);
    // Name= of the entry for an X11 WM_CLASS; empty when none matches.
    QString nameForWindowClass(const QString& instance, const QString& className);

    // How often the folders were read: an answer stays what it was while this
    // does not change, except that a miss may be looked for again once
    // recheckDue() says so. Callers that keep answers ask these two.
    int reads() const { return m_reads; }
    bool recheckDue() const;

private:
    struct Entry
    {
        QString name;
        int rank = 0; // lower wins: earlier folder, shown before NoDisplay, then the id's order
    };
    using Table = QHash<QString, Entry>;

    QString resolve(const QString& key, bool windowClass, const QString& first, const QString& second);
    QString lookUp(bool windowClass, const QString& first, const QString& second) const;
    void read();
    bool foldersChanged() const;
    QList<qint64> folderStamps() const;

    const Clock& m_clock;
    QStringList m_folders;
    bool m_read = false;
    int m_reads = 0;
    double m_checkedAt = 0;
    QList<qint64> m_stamps;
    QStringList m_watched; // the folders and their subfolders as last read
    Table m_byId;          // desktop id
    Table m_byFoldedId;    // desktop id in lower case
    Table m_byWmClass;     // StartupWMClass
    Table m_byFoldedWmClass;
    // Answers given since the last read, misses too (empty), by the id asked for.
    QHash<QString, QString> m_answers;
};

} // namespace corvale
