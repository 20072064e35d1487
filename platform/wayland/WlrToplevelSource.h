// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The windows of a wlroots compositor (sway, wayfire...) from
// zwlr_foreign_toplevel_manager_v1: app_id, title and the activated state of
// every toplevel, Xwayland windows included (with their X11 class as app_id).

#include "platform/wayland/ToplevelList.h"

#include <cstdint>
#include <map>
#include <memory>

struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1_listener;
struct zwlr_foreign_toplevel_handle_v1_listener;

namespace corvale {

class WaylandConnection;

class WlrToplevelSource
{
public:
    static constexpr const char* kInterface = "zwlr_foreign_toplevel_manager_v1";

    // Null when the compositor does not offer the manager.
    static std::unique_ptr<WlrToplevelSource> bind(WaylandConnection& connection, ToplevelList& list);
    ~WlrToplevelSource();
    WlrToplevelSource(const WlrToplevelSource&) = delete;
    WlrToplevelSource& operator=(const WlrToplevelSource&) = delete;

    // False once the compositor stopped sending (the manager finished).
    bool live() const { return m_manager != nullptr; }

private:
    WlrToplevelSource(zwlr_foreign_toplevel_manager_v1* manager, ToplevelList& list);
    struct Handle;
    static const ::zwlr_foreign_toplevel_manager_v1_listener kManagerListener;
    static const ::zwlr_foreign_toplevel_handle_v1_listener kHandleListener;
    void added(zwlr_foreign_toplevel_handle_v1* handle);
    void closed(Handle* handle);

    zwlr_foreign_toplevel_manager_v1* m_manager;
    ToplevelList& m_list;
    std::map<zwlr_foreign_toplevel_handle_v1*, std::unique_ptr<Handle>> m_handles;
    std::uint64_t m_nextId = 1;
};

} // namespace corvale
