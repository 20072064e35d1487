// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// A tiny native Wayland window for the tests: an xdg-shell toplevel with the
// app id and title of its arguments, whose title then follows the lines of
// its standard input; it ends at the end of input or when closed. The line
// "!activation-token" asks the compositor for an activation token of this
// window instead (xdg-activation-v1), printed as "activation-token TOKEN", as
// a launcher gets one for the program it starts.
// Usage: corvale_test_window APP-ID TITLE

#include "protocols/xdg-activation-v1-client.h"
#include "protocols/xdg-shell-client.h"

#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

struct Window
{
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    xdg_activation_v1* activation = nullptr;
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
    bool configured = false;
    bool closed = false;
};

constexpr int kSize = 120;

void globalAdded(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* w = static_cast<Window*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        w->compositor =
            static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        w->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        w->wmBase = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    else if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        w->activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void globalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistry = {globalAdded, globalRemoved};
const xdg_activation_token_v1_listener kToken = {
    [](void*, xdg_activation_token_v1* token, const char* value) {
        std::printf("activation-token %s\n", value);
        std::fflush(stdout);
        xdg_activation_token_v1_destroy(token);
    }};
const xdg_wm_base_listener kWmBase = {
    [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }};

wl_buffer* makeBuffer(wl_shm* shm)
{
    const int stride = kSize * 4;
    const int size = stride * kSize;
    const int fd = memfd_create("corvale-test-window", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0)
        return nullptr;
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    std::memset(pixels, 0x80, size);
    munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kSize, kSize, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

const xdg_surface_listener kSurface = {[](void* data, xdg_surface* surface, std::uint32_t serial) {
    auto* w = static_cast<Window*>(data);
    xdg_surface_ack_configure(surface, serial);
    if (!w->configured) {
        w->configured = true;
        wl_surface_attach(w->surface, w->buffer, 0, 0);
    }
    wl_surface_commit(w->surface);
}};

const xdg_toplevel_listener kToplevel = {
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {},
    [](void* data, xdg_toplevel*) { static_cast<Window*>(data)->closed = true; },
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    [](void*, xdg_toplevel*, wl_array*) {},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s APP-ID TITLE\n", argv[0]);
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    Window w;
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &w);
    wl_display_roundtrip(display);
    if (!w.compositor || !w.shm || !w.wmBase) {
        std::fprintf(stderr, "the compositor lacks wl_compositor, wl_shm or xdg_wm_base\n");
        return 1;
    }
    xdg_wm_base_add_listener(w.wmBase, &kWmBase, &w);
    w.buffer = makeBuffer(w.shm);
    w.surface = wl_compositor_create_surface(w.compositor);
    xdg_surface* surface = xdg_wm_base_get_xdg_surface(w.wmBase, w.surface);
    xdg_surface_add_listener(surface, &kSurface, &w);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
    xdg_toplevel_add_listener(toplevel, &kToplevel, &w);
    xdg_toplevel_set_app_id(toplevel, argv[1]);
    xdg_toplevel_set_title(toplevel, argv[2]);
    wl_surface_commit(w.surface);

    std::string line;
    while (!w.closed) {
        wl_display_flush(display);
        pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            break;
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            if (wl_display_dispatch(display) < 0)
                break;
        }
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char chunk[512];
            const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
            if (got <= 0)
                break;
            line.append(chunk, static_cast<std::size_t>(got));
            for (std::size_t end; (end = line.find('\n')) != std::string::npos; line.erase(0, end + 1)) {
                if (line.compare(0, end, "!activation-token") == 0 && w.activation) {
                    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(w.activation);
                    xdg_activation_token_v1_add_listener(token, &kToken, nullptr);
                    xdg_activation_token_v1_set_surface(token, w.surface);
                    xdg_activation_token_v1_commit(token);
                    continue;
                }
                xdg_toplevel_set_title(toplevel, line.substr(0, end).c_str());
                wl_surface_commit(w.surface);
            }
        }
    }
    wl_display_disconnect(display);
    return 0;
}
