// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Our own connection to the Wayland compositor, driven from the Qt main loop:
// a socket notifier reads and dispatches whatever arrived, and then tells the
// owner once per batch, so that state spread over several events is looked at
// only when complete. No thread, no polling.

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_interface;

namespace corvale {

class WaylandConnection
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    struct Global
    {
        std::uint32_t name = 0;
        QString interface;
        std::uint32_t version = 0;
    };

    // The display of WAYLAND_DISPLAY, with its globals read; null with the reason in *error.
    static std::unique_ptr<WaylandConnection> open(QString* error);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    wl_display* display() const { return m_display; }
    const std::vector<Global>& globals() const { return m_globals; }
    std::optional<Global> global(const char* interface) const;
    // Binds a global at the lower of its version and ours.
    void* bind(const Global& global, const wl_interface* interface, std::uint32_t ourVersion);

    // Waits for the compositor to answer everything sent so far (start-up only).
    bool roundtrip();
    // From now on events are read on the main loop; afterBatch runs after each
    // dispatched batch, lost once when the compositor goes away.
    void startDispatching(std::function<void()> afterBatch, std::function<void()> lost);
    void flush();
    bool failed() const { return m_failed; }

private:
    explicit WaylandConnection(wl_display* display);
    static void globalAdded(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                            std::uint32_t version);
    static void globalRemoved(void* data, wl_registry* registry, std::uint32_t name);
    void readEvents();
    void fail();

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    std::vector<Global> m_globals;
    QObject m_context;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_afterBatch;
    std::function<void()> m_lost;
    bool m_failed = false;
};

} // namespace corvale
