// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/wayland/WaylandIdleSource.h"

#include "platform/wayland/WaylandConnection.h"
#include "protocols/ext-idle-notify-v1-client.h"
#include "protocols/kde-idle-client.h"

#include <wayland-client.h>

namespace corvale {

struct WaylandIdleSource::Proxies
{
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* extNotifier = nullptr;
    ext_idle_notification_v1* extNotification = nullptr;
    org_kde_kwin_idle* kdeIdle = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout = nullptr;
};

namespace {

const ext_idle_notification_v1_listener kExtListener = {
    [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleSource*>(data)->changed(true); },
    [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleSource*>(data)->changed(false); },
};

const org_kde_kwin_idle_timeout_listener kKdeListener = {
    [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleSource*>(data)->changed(true); },
    [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleSource*>(data)->changed(false); },
};

} // namespace

std::unique_ptr<WaylandIdleSource> WaylandIdleSource::bind(WaylandConnection& connection,
                                                           IdleEstimate& estimate,
                                                           std::function<std::uint64_t()> now)
{
    const auto seat = connection.global("wl_seat");
    const auto ext = connection.global(kExtInterface);
    const auto kde = connection.global(kKdeInterface);
    if (!seat || (!ext && !kde))
        return nullptr;
    std::unique_ptr<WaylandIdleSource> source(new WaylandIdleSource(estimate, std::move(now)));
    Proxies& p = *source->m_proxies;
    p.seat = static_cast<wl_seat*>(connection.bind(*seat, &wl_seat_interface, 1));
    const auto timeout = static_cast<std::uint32_t>(estimate.timeoutNanoseconds() / 1000000);
    if (ext) {
        p.extNotifier =
            static_cast<ext_idle_notifier_v1*>(connection.bind(*ext, &ext_idle_notifier_v1_interface, 1));
        p.extNotification = ext_idle_notifier_v1_get_idle_notification(p.extNotifier, timeout, p.seat);
        ext_idle_notification_v1_add_listener(p.extNotification, &kExtListener, source.get());
    } else {
        p.kdeIdle = static_cast<org_kde_kwin_idle*>(connection.bind(*kde, &org_kde_kwin_idle_interface, 1));
        p.kdeTimeout = org_kde_kwin_idle_get_idle_timeout(p.kdeIdle, p.seat, timeout);
        org_kde_kwin_idle_timeout_add_listener(p.kdeTimeout, &kKdeListener, source.get());
    }
    return source;
}

WaylandIdleSource::WaylandIdleSource(IdleEstimate& estimate, std::function<std::uint64_t()> now)
    : m_estimate(estimate), m_now(std::move(now)), m_proxies(std::make_unique<Proxies>())
{}

WaylandIdleSource::~WaylandIdleSource()
{
    Proxies& p = *m_proxies;
    if (p.extNotification)
        ext_idle_notification_v1_destroy(p.extNotification);
    if (p.extNotifier)
        ext_idle_notifier_v1_destroy(p.extNotifier);
    if (p.kdeTimeout)
        org_kde_kwin_idle_timeout_release(p.kdeTimeout);
    if (p.kdeIdle)
        org_kde_kwin_idle_destroy(p.kdeIdle);
    if (p.seat)
        wl_seat_destroy(p.seat);
}

QString WaylandIdleSource::protocol() const
{
    return QString::fromLatin1(m_proxies->extNotification ? kExtInterface : kKdeInterface);
}

void WaylandIdleSource::changed(bool idle)
{
    if (idle)
        m_estimate.idled(m_now());
    else
        m_estimate.resumed();
}

} // namespace corvale
