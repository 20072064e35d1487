// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/X11WindowCache.h"

#include "platform/x11/X11PropertyValues.h"

#include <algorithm>
#include <unordered_set>
#include <xcb/res.h>

namespace corvale {

namespace {

constexpr std::uint32_t ClientEventMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
constexpr std::uint32_t MaxListLength = 65536; // in 32-bit units, for the client lists

struct PropertyRequest
{
    xcb_window_t window;
    X11ClientWindow::Field field;
    xcb_get_property_cookie_t cookie;
};

std::int64_t localProcessId(const xcb_res_query_client_ids_reply_t* reply)
{
    if (!reply)
        return 0;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply); ids.rem > 0;
         xcb_res_client_id_value_next(&ids)) {
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
            xcb_res_client_id_value_value_length(ids.data) > 0)
            return *xcb_res_client_id_value_value(ids.data);
    }
    return 0;
}

} // namespace

X11WindowCache::X11WindowCache(X11Connection& connection, DesktopEntryNames* names)
    : m_x(connection), m_names(names)
{}

void X11WindowCache::start()
{
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_x.raw(), m_x.root(), XCB_CW_EVENT_MASK, &mask);
    m_stackingStale = m_activeStale = true;
}

bool X11WindowCache::handleEvent(const xcb_generic_event_t* event)
{
    const X11Atoms& atoms = m_x.atoms();
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (e->window != m_x.root())
            return markStale(e->window, e->atom);
        if (e->atom == atoms.netClientListStacking || e->atom == atoms.netClientList)
            m_stackingStale = true;
        else if (e->atom == atoms.netActiveWindow)
            m_activeStale = true;
        else
            return false;
        return true;
    }
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY: {
        // Both events start with the same fields: the event window, then the window.
        const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        const auto it = m_windows.find(e->window);
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        if (it == m_windows.end() || it->second.mapped == mapped)
            return false;
        it->second.mapped = mapped;
        m_listChanged = true;
        return true;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (m_windows.erase(e->window) == 0)
            return false;
        m_listChanged = true;
        return true;
    }
    default:
        return false;
    }
}

bool X11WindowCache::markStale(xcb_window_t window, xcb_atom_t atom)
{
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return false;
    const X11Atoms& atoms = m_x.atoms();
    unsigned field = 0;
    if (atom == XCB_ATOM_WM_NAME)
        field = X11ClientWindow::Name;
    else if (atom == atoms.netWmName)
        field = X11ClientWindow::NetName;
    else if (atom == XCB_ATOM_WM_CLASS)
        field = X11ClientWindow::Class;
    else if (atom == atoms.netWmPid)
        field = X11ClientWindow::Pid;
    else if (atom == atoms.netWmWindowType)
        field = X11ClientWindow::Type;
    else if (atom == atoms.netWmState)
        field = X11ClientWindow::State;
    if (field == 0)
        return false;
    it->second.stale |= field;
    m_windowsStale = true;
    return true;
}

bool X11WindowCache::isStale() const
{
    return m_stackingStale || m_activeStale || m_windowsStale;
}

void X11WindowCache::refresh()
{
    if (m_stackingStale || m_activeStale)
        refreshRoot();
    if (m_windowsStale)
        refreshWindows();
}

void X11WindowCache::refreshRoot()
{
    xcb_connection_t* c = m_x.raw();
    const X11Atoms& atoms = m_x.atoms();
    const bool stacking = std::exchange(m_stackingStale, false);
    const bool active = std::exchange(m_activeStale, false);
    xcb_get_property_cookie_t stackingCookie{}, clientListCookie{}, activeCookie{};
    if (stacking) {
        stackingCookie = xcb_get_property(c, 0, m_x.root(), atoms.netClientListStacking, XCB_ATOM_WINDOW, 0,
                                          MaxListLength);
        // Asked for at once, for window managers without the stacking list.
        clientListCookie =
            xcb_get_property(c, 0, m_x.root(), atoms.netClientList, XCB_ATOM_WINDOW, 0, MaxListLength);
    }
    if (active)
        activeCookie = xcb_get_property(c, 0, m_x.root(), atoms.netActiveWindow, XCB_ATOM_WINDOW, 0, 1);

    if (stacking) {
        auto ordered = m_x.reply(xcb_get_property_reply, stackingCookie);
        auto mapped = m_x.reply(xcb_get_property_reply, clientListCookie);
        m_stacking =
            x11property::list32(ordered && ordered->type != XCB_ATOM_NONE ? ordered.get() : mapped.get());
        m_listChanged = true;
    }
    if (active) {
        const auto ids = x11property::list32(m_x.reply(xcb_get_property_reply, activeCookie).get());
        m_active = ids.empty() ? xcb_window_t{XCB_WINDOW_NONE} : ids.front();
    }
    std::vector<xcb_window_t> wanted = m_stacking;
    if (m_active != XCB_WINDOW_NONE)
        wanted.push_back(m_active);
    track(wanted);
}

void X11WindowCache::track(const std::vector<xcb_window_t>& windows)
{
    const std::unordered_set<xcb_window_t> wanted(windows.begin(), windows.end());
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (wanted.count(it->first) > 0) {
            ++it;
            continue;
        }
        const std::uint32_t none = 0;
        xcb_change_window_attributes(m_x.raw(), it->first, XCB_CW_EVENT_MASK, &none);
        it = m_windows.erase(it);
        m_listChanged = true;
    }
    for (xcb_window_t id : wanted) {
        if (m_windows.count(id) > 0)
            continue;
        // Listening before reading, so that no change falls between the two.
        xcb_change_window_attributes(m_x.raw(), id, XCB_CW_EVENT_MASK, &ClientEventMask);
        X11ClientWindow window;
        window.id = id;
        m_windows.emplace(id, window);
        m_windowsStale = true;
    }
}

void X11WindowCache::refreshWindows()
{
    xcb_connection_t* c = m_x.raw();
    const X11Atoms& atoms = m_x.atoms();
    m_windowsStale = false;
    std::vector<PropertyRequest> requests;
    std::vector<std::pair<xcb_window_t, xcb_get_window_attributes_cookie_t>> mapStates;
    for (auto& [id, window] : m_windows) {
        if (window.stale == 0)
            continue;
        for (const X11ClientWindow::Field field : X11ClientWindow::PropertyFields) {
            if (window.stale & field) {
                const auto [atom, length] = X11ClientWindow::property(field, atoms);
                requests.push_back(
                    {id, field, xcb_get_property(c, 0, id, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, length)});
            }
        }
        if (window.stale & X11ClientWindow::MapState)
            mapStates.emplace_back(id, xcb_get_window_attributes(c, id));
        window.stale = 0;
    }

    std::vector<xcb_window_t> withoutPid;
    for (const PropertyRequest& request : requests) {
        auto reply = m_x.reply(xcb_get_property_reply, request.cookie);
        const auto it = m_windows.find(request.window);
        if (it == m_windows.end())
            continue;
        if (!it->second.apply(request.field, reply.get(), atoms))
            withoutPid.push_back(request.window);
    }
    for (const auto& [id, cookie] : mapStates) {
        auto attributes = m_x.reply(xcb_get_window_attributes_reply, cookie);
        if (!attributes) {
            // Destroyed before we listened, so no DestroyNotify will come. Forgotten now,
            // so that a new window given the same id later is taken for the new one it is.
            m_windows.erase(id);
            withoutPid.erase(std::remove(withoutPid.begin(), withoutPid.end(), id), withoutPid.end());
        } else if (const auto it = m_windows.find(id); it != m_windows.end()) {
            it->second.mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        }
    }
    if (!withoutPid.empty())
        lookUpProcessIds(withoutPid);
    m_listChanged = true;
}

void X11WindowCache::lookUpProcessIds(const std::vector<xcb_window_t>& windows)
{
    // The server knows the process of every local client, whatever the client claims.
    std::vector<xcb_res_query_client_ids_cookie_t> cookies;
    for (xcb_window_t id : windows) {
        if (!m_x.hasClientIds())
            break;
        const xcb_res_client_id_spec_t spec{id, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        cookies.push_back(xcb_res_query_client_ids(m_x.raw(), 1, &spec));
    }
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const std::int64_t pid =
            cookies.empty() ? 0 : localProcessId(m_x.reply(xcb_res_query_client_ids_reply, cookies[i]).get());
        if (const auto it = m_windows.find(windows[i]); it != m_windows.end())
            it->second.setProcessId(pid);
    }
}

const std::vector<WindowRecord>& X11WindowCache::onScreenWindows()
{
    if (!m_listChanged)
        return m_onScreen;
    m_onScreen.clear();
    for (auto id = m_stacking.rbegin(); id != m_stacking.rend(); ++id) {
        const auto it = m_windows.find(*id);
        if (it != m_windows.end() && it->second.onScreen())
            m_onScreen.push_back(it->second.record(m_names));
    }
    m_listChanged = false;
    return m_onScreen;
}

const X11ClientWindow* X11WindowCache::activeWindow() const
{
    const auto it = m_windows.find(m_active);
    return it == m_windows.end() ? nullptr : &it->second;
}

} // namespace corvale
