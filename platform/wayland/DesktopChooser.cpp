// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/wayland/DesktopChooser.h"

#include "base/Localized.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandDesktop.h"
#include "platform/wayland/WaylandIdleWatch.h"
#include "platform/wayland/WlrToplevelSource.h"
#include "platform/x11/X11Desktop.h"

namespace corvale {

ChosenDesktop openDesktop(PlatformChoice platform, const DesktopBusAddresses& addresses)
{
    ChosenDesktop chosen;
    std::unique_ptr<WaylandConnection> connection;
    QString waylandError;
    if (platform != PlatformChoice::X11 && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        connection = WaylandConnection::open(&waylandError);
    auto buses = std::make_unique<DesktopBuses>(addresses);
    SessionOffer offer = WaylandDesktop::probe(connection.get(), *buses);
    chosen.sources = chooseSources(offer, platform);

    if (chosen.sources.usesWayland()) {
        auto desktop = WaylandDesktop::start(std::move(connection), std::move(buses), chosen.sources,
                                             &chosen.error, WaylandDesktop::Options{});
        if (desktop) {
            chosen.sources = desktop->sources(); // a source that did not answer is dropped
            chosen.desktop = std::move(desktop);
            return chosen;
        }
        if (platform == PlatformChoice::Wayland || qEnvironmentVariableIsEmpty("DISPLAY"))
            return chosen;
        // The source was there at the look but did not start: X11 sees at least the Xwayland windows.
        const QString reason = chosen.error;
        chosen.error.clear();
        connection = WaylandConnection::open(&waylandError);
        buses = std::make_unique<DesktopBuses>(addresses);
        offer.waylandGlobals.remove(QString::fromLatin1(WlrToplevelSource::kInterface));
        offer.kwinScriptInstalled = false;
        offer.gnomeExtension = false;
        chosen.sources = chooseSources(offer, platform);
        if (!chosen.sources.notWatched.isEmpty())
            chosen.sources.notWatched.removeFirst(); // said again with the reason
        chosen.sources.notWatched.prepend(localized("the front window is followed through X11 only, so "
                                                    "native Wayland windows are not seen: %1")
                                              .arg(reason));
    }
    if (chosen.sources.front == FrontSource::X11) {
        std::unique_ptr<WaylandIdleWatch> idle;
        if (chosen.sources.idle != IdleSource::X11 && chosen.sources.idle != IdleSource::None) {
            idle = WaylandIdleWatch::start(chosen.sources.idle, connection.get(), buses->session());
            if (idle) {
                idle->keep(std::move(connection), std::move(buses));
            } else {
                chosen.sources.notWatched << localized("idle time is not watched: %1 did not answer")
                                                 .arg(sourceName(chosen.sources.idle));
                chosen.sources.idle = IdleSource::None;
            }
        }
        buses.reset();
        connection.reset();
        chosen.desktop = X11Desktop::connect(&chosen.error, addresses, std::move(idle));
        return chosen;
    }
    chosen.error = !waylandError.isEmpty() && platform == PlatformChoice::Wayland
                       ? waylandError
                       : chosen.sources.notWatched.value(0, localized("no desktop to track"));
    return chosen;
}

} // namespace corvale
