// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/WaylandActivation.h"

#include "protocols/xdg-activation-v1-client.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace corvale {

namespace {

const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
        auto** activation = static_cast<xdg_activation_v1**>(data);
        if (!*activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
            *activation = static_cast<xdg_activation_v1*>(
                wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    },
    [](void*, wl_registry*, std::uint32_t) {},
};

} // namespace

WaylandActivation::~WaylandActivation()
{
    if (m_activation)
        xdg_activation_v1_destroy(m_activation);
    if (m_registry)
        wl_registry_destroy(m_registry);
    if (m_queue)
        wl_event_queue_destroy(m_queue);
}

bool WaylandActivation::bind()
{
    if (m_tried)
        return m_activation != nullptr;
    m_tried = true;
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    m_display =
        native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!m_display)
        return false;
    // A queue of our own, so that Qt's event thread never sees our objects' events.
    m_queue = wl_display_create_queue(m_display);
    auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(m_display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), m_queue);
    m_registry = wl_display_get_registry(display);
    wl_proxy_wrapper_destroy(display);
    wl_registry_add_listener(m_registry, &kRegistryListener, &m_activation);
    wl_display_roundtrip_queue(m_display, m_queue);
    return m_activation != nullptr;
}

bool WaylandActivation::activate(QWindow* window, const QString& token)
{
    if (!window || token.isEmpty() || !bind())
        return false;
    auto* surface = static_cast<wl_surface*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
    if (!surface)
        return false;
    xdg_activation_v1_activate(m_activation, token.toUtf8().constData(), surface);
    wl_display_flush(m_display);
    return true;
}

} // namespace corvale
