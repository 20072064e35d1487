// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Helpers for the tests that run against a private X server: the application
// object, waiting on the event loop, an X client of the test's own that makes
// windows with chosen properties, and xterm processes.

#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace corvale::test {

inline bool runTool(const QString& program, const QStringList& arguments)
{
    return QProcess::execute(program, arguments) == 0;
}

// A second X client, standing for the applications whose windows we track.
class TestClient
{
public:
    TestClient()
    {
        m_c = xcb_connect(nullptr, nullptr);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~TestClient()
    {
        for (xcb_window_t w : m_windows)
            xcb_destroy_window(m_c, w);
        xcb_disconnect(m_c);
    }
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    xcb_atom_t atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
        return result;
    }

    // An unmapped top-level window with WM_CLASS "instance\0className\0".
    xcb_window_t createWindow(const std::string& className)
    {
        const xcb_window_t w = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_root, 10, 10, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        const std::string wmClass = "instance" + std::string(1, '\0') + className + std::string(1, '\0');
        setBytes(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
        m_windows.push_back(w);
        return w;
    }

    void setBytes(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const std::string& bytes)
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, property, type, 8,
                            static_cast<uint32_t>(bytes.size()), bytes.data());
        sync();
    }
    void setAtoms(xcb_window_t w, xcb_atom_t property, const std::vector<xcb_atom_t>& atoms)
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, property, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
        sync();
    }
    void map(xcb_window_t w)
    {
        xcb_map_window(m_c, w);
        sync();
    }
    void unmap(xcb_window_t w)
    {
        xcb_unmap_window(m_c, w);
        sync();
    }
    void forceScreenSaver(bool on)
    {
        xcb_force_screen_saver(m_c, on ? XCB_SCREEN_SAVER_ACTIVE : XCB_SCREEN_SAVER_RESET);
        sync();
    }
    xcb_connection_t* connection() const { return m_c; }
    // Returns once the server has handled everything sent so far.
    void sync() { free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    std::vector<xcb_window_t> m_windows;
};

// An xterm with a WM_CLASS class and a title of our choosing.
class Xterm
{
public:
    Xterm(const QString& className, const QString& title)
    {
        m_process.start(QStringLiteral("xterm"),
                        {QStringLiteral("-class"), className, QStringLiteral("-title"), title,
                         QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("60")});
        m_process.waitForStarted();
    }
    ~Xterm()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    Xterm(const Xterm&) = delete;
    Xterm& operator=(const Xterm&) = delete;

    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
};

} // namespace corvale::test
