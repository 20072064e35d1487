// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Raises our window on Wayland with a launcher's activation token
// (xdg-activation-v1), through Qt's own connection to the compositor: a
// compositor raises a window only for a token that a launcher (or the
// focused client) asked for, which a second start of Corvale hands on.
// Elsewhere (X11, the offscreen platform) it does nothing.

#include <QString>

struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct xdg_activation_v1;
class QWindow;

namespace corvale {

class WaylandActivation
{
public:
    WaylandActivation() = default;
    ~WaylandActivation();
    WaylandActivation(const WaylandActivation&) = delete;
    WaylandActivation& operator=(const WaylandActivation&) = delete;

    // False where Qt is not on Wayland, the compositor offers no
    // xdg_activation_v1, or the window has no surface yet.
    bool activate(QWindow* window, const QString& token);

private:
    bool bind();

    bool m_tried = false;
    wl_display* m_display = nullptr; // Qt's
    wl_event_queue* m_queue = nullptr;
    wl_registry* m_registry = nullptr;
    xdg_activation_v1* m_activation = nullptr;
};

} // namespace corvale
