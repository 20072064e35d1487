// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/wayland/WlrToplevelSource.h"

#include "platform/wayland/WaylandConnection.h"
#include "protocols/wlr-foreign-toplevel-management-unstable-v1-client.h"

namespace corvale {

struct WlrToplevelSource::Handle
{
    WlrToplevelSource* source = nullptr;
    zwlr_foreign_toplevel_handle_v1* proxy = nullptr;
    Toplevel pending; // collected until "done"
};

const zwlr_foreign_toplevel_manager_v1_listener WlrToplevelSource::kManagerListener = {
    [](void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
        static_cast<WlrToplevelSource*>(data)->added(handle);
    },
    [](void* data, zwlr_foreign_toplevel_manager_v1* manager) {
        auto* source = static_cast<WlrToplevelSource*>(data);
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        source->m_manager = nullptr;
    },
};

const zwlr_foreign_toplevel_handle_v1_listener WlrToplevelSource::kHandleListener = {
    [](void* data, zwlr_foreign_toplevel_handle_v1*, const char* title) {
        static_cast<Handle*>(data)->pending.title = QString::fromUtf8(title);
    },
    [](void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
        static_cast<Handle*>(data)->pending.appId = QString::fromUtf8(appId);
    },
    [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
    [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
    [](void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
        bool activated = false;
        const auto* state = static_cast<const std::uint32_t*>(states->data);
        for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i)
            activated |= state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
        static_cast<Handle*>(data)->pending.activated = activated;
    },
    [](void* data, zwlr_foreign_toplevel_handle_v1*) {
        auto* handle = static_cast<Handle*>(data);
        handle->source->m_list.update(handle->pending);
    },
    [](void* data, zwlr_foreign_toplevel_handle_v1*) {
        auto* handle = static_cast<Handle*>(data);
        handle->source->closed(handle);
    },
    [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {},
};

std::unique_ptr<WlrToplevelSource> WlrToplevelSource::bind(WaylandConnection& connection, ToplevelList& list)
{
    const auto global = connection.global(kInterface);
    if (!global)
        return nullptr;
    auto* manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
        connection.bind(*global, &zwlr_foreign_toplevel_manager_v1_interface, 3));
    return std::unique_ptr<WlrToplevelSource>(new WlrToplevelSource(manager, list));
}

WlrToplevelSource::WlrToplevelSource(zwlr_foreign_toplevel_manager_v1* manager, ToplevelList& list)
    : m_manager(manager), m_list(list)
{
    zwlr_foreign_toplevel_manager_v1_add_listener(m_manager, &kManagerListener, this);
}

WlrToplevelSource::~WlrToplevelSource()
{
    for (auto& [proxy, handle] : m_handles)
        zwlr_foreign_toplevel_handle_v1_destroy(proxy);
    if (m_manager)
        zwlr_foreign_toplevel_manager_v1_destroy(m_manager);
}

void WlrToplevelSource::added(zwlr_foreign_toplevel_handle_v1* proxy)
{
    auto handle = std::make_unique<Handle>();
    handle->source = this;
    handle->proxy = proxy;
    handle->pending.id = m_nextId++;
    zwlr_foreign_toplevel_handle_v1_add_listener(proxy, &kHandleListener, handle.get());
    m_handles.emplace(proxy, std::move(handle));
}

void WlrToplevelSource::closed(Handle* handle)
{
    m_list.remove(handle->pending.id);
    zwlr_foreign_toplevel_handle_v1* proxy = handle->proxy;
    m_handles.erase(proxy); // handle is gone from here on
    zwlr_foreign_toplevel_handle_v1_destroy(proxy);
}

} // namespace corvale
