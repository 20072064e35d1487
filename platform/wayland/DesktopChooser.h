// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Opens the desktop the session offers: the Wayland sources when a Wayland
// compositor answers and one of them follows the front window, else X11.

#include "platform/DesktopPlatform.h"
#include "platform/dbus/DesktopBuses.h"
#include "platform/wayland/SourceSelector.h"

#include <QStringList>
#include <memory>

namespace corvale {

struct ChosenDesktop
{
    std::unique_ptr<DesktopPlatform> desktop; // null when nothing can be tracked
    SourceChoice sources;
    QString error; // why desktop is null
};

ChosenDesktop openDesktop(PlatformChoice platform, const DesktopBusAddresses& buses = {});

} // namespace corvale
