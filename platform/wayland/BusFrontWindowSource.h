// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The front window as the desktop shell reports it over the session bus, for
// compositors that tell clients nothing of other windows:
// - KWin: a script of ours, loaded through org.kde.KWin /Scripting, calls our
//   FrontWindow method on every activation and caption change;
// - GNOME Shell: an extension of ours emits the FrontWindow signal on focus and
//   title changes, and Gone when it is disabled (the lock screen does that).
// Both report (app id, title, window key, process id).

#include "platform/wayland/ToplevelList.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace corvale {

class BusFrontWindowSource : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kService = "org.corvale.FrontWindow";
    static constexpr const char* kPath = "/org/corvale/FrontWindow";
    static constexpr const char* kInterface = "org.corvale.FrontWindow";
    static constexpr const char* kKWinScriptName = "corvale-front-window";
    static constexpr const char* kGnomeExtensionUuid = "corvale-front-window@corvale.org";

    // changed runs after each report that changed the list.
    BusFrontWindowSource(QDBusConnection bus, ToplevelList& list, std::function<void()> changed);
    ~BusFrontWindowSource() override;

    // What the session offers (blocking calls, for start-up).
    static bool kwinScriptingOffered(const QDBusConnection& bus);
    static bool gnomeExtensionAnswers(const QDBusConnection& bus);
    // Why our extension does not answer, in words with the command that mends
    // it, from the shell's own record of it; empty where GNOME Shell is not running.
    static QString gnomeExtensionProblem(const QDBusConnection& bus);
    // The installed KWin script, or empty.
    static QString installedKWinScript();

    // False with the reason in *error.
    bool startKWin(const QString& scriptPath, QString* error);
    bool startGnome(QString* error);

    // One report: app id, title, window key, process id (a number or its text).
    // An empty app id and key mean nothing is in front.
    void report(const QVariantList& arguments);
    // The reporter went away: what it said last is no longer known.
    void gone();
    bool known() const { return m_known; }

private Q_SLOTS:
    void gnomeSignal(const QDBusMessage& message);

private:
    class Receiver;
    std::uint64_t idForKey(const QString& key);

    QDBusConnection m_bus;
    ToplevelList& m_list;
    std::function<void()> m_changed;
    std::unique_ptr<Receiver> m_receiver;
    QHash<QString, std::uint64_t> m_ids;
    std::optional<Toplevel> m_front;
    bool m_known = false;
    bool m_kwinLoaded = false;
};

} // namespace corvale
