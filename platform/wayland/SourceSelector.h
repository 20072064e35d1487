// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Which source follows the front window and which the idle time, chosen from
// what the session offers rather than from the desktop's name, in a fixed
// order of preference. What cannot be watched is said once, with the reason.

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringList>

namespace corvale {

// What a session was found to offer at start-up.
struct SessionOffer
{
    QSet<QString> waylandGlobals; // interfaces the compositor advertises to us
    bool kwinScripting = false;   // org.kde.KWin /Scripting on the session bus
    bool kwinScriptInstalled = false;
    bool gnomeExtension = false; // our GNOME Shell extension answers
    // Where GNOME Shell runs and the extension does not answer: why, and what mends it.
    QString gnomeExtensionProblem;
    bool mutterIdleMonitor = false; // org.gnome.Mutter.IdleMonitor on the session bus
    bool x11 = false;               // an X display (a plain X11 session or Xwayland)
    bool waylandDisplay = false;    // a Wayland compositor answered
};

enum class FrontSource
{
    None,
    WlrForeignToplevel,
    KWinScript,
    GnomeShellExtension,
    X11,
};

enum class IdleSource
{
    None,
    ExtIdleNotify,
    KdeIdle,
    MutterIdleMonitor,
    X11,
};

// Which desktop families the caller allows: --platform x11, --platform wayland, or both.
enum class PlatformChoice
{
    Automatic,
    Wayland,
    X11,
};

struct SourceChoice
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    FrontSource front = FrontSource::None;
    IdleSource idle = IdleSource::None;
    // One sentence per thing that is not watched, naming what is missing.
    QStringList notWatched;

    bool usesWayland() const { return front != FrontSource::None && front != FrontSource::X11; }
    // "front window: zwlr_foreign_toplevel_manager_v1, idle: org_kde_kwin_idle".
    QString describe() const;
};

SourceChoice chooseSources(const SessionOffer& offer, PlatformChoice platform = PlatformChoice::Automatic);
QString sourceName(FrontSource source);
QString sourceName(IdleSource source);

} // namespace corvale
