// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/wayland/WaylandConnection.h"

#include "base/Localized.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/socket.h>
#include <wayland-client.h>

namespace corvale {

std::unique_ptr<WaylandConnection> WaylandConnection::open(QString* error)
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) {
        if (error)
            *error = localized("WAYLAND_DISPLAY is not set: this is no Wayland session");
        return nullptr;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        if (error)
            *error = localized("cannot connect to the Wayland display %1").arg(QString::fromLocal8Bit(name));
        return nullptr;
    }
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
    if (!connection->roundtrip()) {
        if (error)
            *error = localized("the Wayland display %1 does not answer").arg(QString::fromLocal8Bit(name));
        return nullptr;
    }
    return connection;
}

WaylandConnection::WaylandConnection(wl_display* display) : m_display(display)
{
    static const wl_registry_listener listener = {&WaylandConnection::globalAdded,
                                                  &WaylandConnection::globalRemoved};
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &listener, this);
}

WaylandConnection::~WaylandConnection()
{
    m_notifier.reset();
    if (m_registry)
        wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

void WaylandConnection::globalAdded(void* data, wl_registry*, std::uint32_t name, const char* interface,
                                    std::uint32_t version)
{
    static_cast<WaylandConnection*>(data)->m_globals.push_back({name, QString::fromUtf8(interface), version});
}

void WaylandConnection::globalRemoved(void* data, wl_registry*, std::uint32_t name)
{
    auto& globals = static_cast<WaylandConnection*>(data)->m_globals;
    std::erase_if(globals, [name](const Global& g) { return g.name == name; });
}

std::optional<WaylandConnection::Global> WaylandConnection::global(const char* interface) const
{
    const QString wanted = QString::fromUtf8(interface);
    for (const Global& g : m_globals) {
        if (g.interface == wanted)
            return g;
    }
    return std::nullopt;
}

void* WaylandConnection::bind(const Global& global, const wl_interface* interface, std::uint32_t ourVersion)
{
    return wl_registry_bind(m_registry, global.name, interface, std::min(global.version, ourVersion));
}

bool WaylandConnection::roundtrip()
{
    if (wl_display_roundtrip(m_display) < 0)
        m_failed = true;
    return !m_failed;
}

void WaylandConnection::startDispatching(std::function<void()> afterBatch, std::function<void()> lost)
{
    m_afterBatch = std::move(afterBatch);
    m_lost = std::move(lost);
    m_notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, &m_context, [this] { readEvents(); });
    // Events read during start-up wait in the queue, where the notifier cannot see them.
    wl_display_dispatch_pending(m_display);
    flush();
    if (m_afterBatch)
        m_afterBatch();
}

void WaylandConnection::flush()
{
    if (!m_failed && wl_display_flush(m_display) < 0 && errno != EAGAIN)
        fail();
}

void WaylandConnection::readEvents()
{
    if (m_failed)
        return;
    // A readable socket with nothing to read is the compositor's end closing.
    char byte = 0;
    const ssize_t peeked = ::recv(wl_display_get_fd(m_display), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EINTR)) {
        fail();
        return;
    }
    while (wl_display_prepare_read(m_display) != 0)
        wl_display_dispatch_pending(m_display);
    if (wl_display_read_events(m_display) < 0 || wl_display_dispatch_pending(m_display) < 0) {
        fail();
        return;
    }
    flush();
    if (m_afterBatch && !m_failed)
        m_afterBatch();
}

void WaylandConnection::fail()
{
    if (m_failed)
        return;
    m_failed = true;
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_lost)
        m_lost();
}

} // namespace corvale
