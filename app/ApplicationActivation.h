// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What a second start of Corvale asks of the running one, through the session
// bus (org.freedesktop.Application) or the local socket.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace corvale {

class ApplicationActivation
{
public:
    virtual ~ApplicationActivation() = default;
    // Bring the main window up.
    virtual void activate() = 0;
    // Local database files to import, one after the other.
    virtual void open(const QStringList& paths) = 0;
    // A desktop action of the launcher; false for one we do not know.
    virtual bool activateAction(const QString& name) = 0;
    // The launcher's token that lets the compositor raise our window
    // (XDG_ACTIVATION_TOKEN on Wayland), told before the request it came with.
    virtual void activationTokenGiven(const QString& token) { Q_UNUSED(token); }
};

} // namespace corvale
