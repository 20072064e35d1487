// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/wayland/SourceSelector.h"

#include "base/Localized.h"

namespace corvale {

namespace {

const QString kWlrToplevel = QStringLiteral("zwlr_foreign_toplevel_manager_v1");
const QString kExtIdle = QStringLiteral("ext_idle_notifier_v1");
const QString kKdeIdle = QStringLiteral("org_kde_kwin_idle");

FrontSource waylandFront(const SessionOffer& offer)
{
    if (offer.waylandGlobals.contains(kWlrToplevel))
        return FrontSource::WlrForeignToplevel;
    if (offer.kwinScripting && offer.kwinScriptInstalled)
        return FrontSource::KWinScript;
    if (offer.gnomeExtension)
        return FrontSource::GnomeShellExtension;
    return FrontSource::None;
}

IdleSource waylandIdle(const SessionOffer& offer)
{
    if (offer.waylandGlobals.contains(kExtIdle))
        return IdleSource::ExtIdleNotify;
    if (offer.waylandGlobals.contains(kKdeIdle))
        return IdleSource::KdeIdle;
    if (offer.mutterIdleMonitor)
        return IdleSource::MutterIdleMonitor;
    return IdleSource::None;
}

QString missingFront(const SessionOffer& offer)
{
    // On GNOME the shell says what became of the extension: that alone matters.
    if (!offer.gnomeExtensionProblem.isEmpty())
        return offer.gnomeExtensionProblem;
    QStringList missing;
    missing << localized("the compositor offers no %1").arg(kWlrToplevel);
    if (!offer.kwinScripting)
        missing << localized("KWin's scripting (org.kde.KWin /Scripting) is not on the session bus");
    else
        missing << localized("the KWin script is not installed (run scripts/install-desktop-integration)");
    missing << localized("the Corvale GNOME Shell extension does not answer (install it with "
                         "scripts/install-desktop-integration, then log in again)");
    return missing.join(QStringLiteral("; "));
}

} // namespace

QString sourceName(FrontSource source)
{
    switch (source) {
    case FrontSource::None:
        return QStringLiteral("none");
    case FrontSource::WlrForeignToplevel:
        return kWlrToplevel;
    case FrontSource::KWinScript:
        return localized("KWin script");
    case FrontSource::GnomeShellExtension:
        return localized("GNOME Shell extension");
    case FrontSource::X11:
        return QStringLiteral("X11");
    }
    return {};
}

QString sourceName(IdleSource source)
{
    switch (source) {
    case IdleSource::None:
        return QStringLiteral("none");
    case IdleSource::ExtIdleNotify:
        return kExtIdle;
    case IdleSource::KdeIdle:
        return kKdeIdle;
    case IdleSource::MutterIdleMonitor:
        return QStringLiteral("org.gnome.Mutter.IdleMonitor");
    case IdleSource::X11:
        return QStringLiteral("X11");
    }
    return {};
}

QString SourceChoice::describe() const
{
    return localized("front window: %1, idle: %2").arg(sourceName(front), sourceName(idle));
}

SourceChoice chooseSources(const SessionOffer& offer, PlatformChoice platform)
{
    SourceChoice choice;
    if (platform != PlatformChoice::X11 && offer.waylandDisplay)
        choice.front = waylandFront(offer);
    if (choice.front != FrontSource::None) {
        // X11's idle time on Xwayland sees only the input of X11 windows: no stand-in here.
        choice.idle = waylandIdle(offer);
        if (choice.idle == IdleSource::None)
            choice.notWatched << localized(
                "idle time is not watched: the compositor offers neither ext_idle_notifier_v1 nor "
                "org_kde_kwin_idle, and org.gnome.Mutter.IdleMonitor is not on the session bus");
        return choice;
    }
    if (platform != PlatformChoice::Wayland && offer.x11) {
        choice.front = FrontSource::X11;
        choice.idle = IdleSource::X11;
        if (offer.waylandDisplay && platform == PlatformChoice::Automatic) {
            choice.notWatched << localized("the front window is followed through X11 only, so native "
                                           "Wayland windows are not seen: %1")
                                     .arg(missingFront(offer));
            // Xwayland has no screen-saver extension and sees only its own windows' input.
            choice.idle = waylandIdle(offer);
            if (choice.idle == IdleSource::None)
                choice.notWatched << localized(
                    "idle time is not watched: Xwayland cannot tell it, and the compositor offers neither "
                    "ext_idle_notifier_v1 nor org_kde_kwin_idle, and org.gnome.Mutter.IdleMonitor is not "
                    "on the session bus");
        }
        return choice;
    }
    if (offer.waylandDisplay)
        choice.notWatched << localized("the front window cannot be followed: %1").arg(missingFront(offer));
    else if (platform == PlatformChoice::Wayland)
        choice.notWatched << localized("the front window cannot be followed: no Wayland display answers");
    else
        choice.notWatched << localized("the front window cannot be followed: neither a Wayland nor an X "
                                       "display answers (WAYLAND_DISPLAY and DISPLAY)");
    return choice;
}

} // namespace corvale
