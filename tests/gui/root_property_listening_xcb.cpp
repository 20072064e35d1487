// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Qt's own X connection left out of the root window's property changes
// while the main window is hidden, and told what it missed when the window
// shows again. On a private X display without a window manager, so that the
// test alone writes the work area; Qt's screen is the judge of what Qt heard.

#include "app/QtX11Connection.h"
#include "app/RootPropertyListening.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QThread>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace corvale {
namespace {

// Another client of the display: writes the work area as a window manager
// would and hears what the root announces.
class OtherClient
{
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = qtx11::rootOf(m_connection);
        m_workArea = qtx11::atom(m_connection, "_NET_WORKAREA");
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~OtherClient() { xcb_disconnect(m_connection); }

    void setWorkArea(const QRect& area)
    {
        const std::array<std::uint32_t, 4> value = {std::uint32_t(area.x()), std::uint32_t(area.y()),
                                                    std::uint32_t(area.width()),
                                                    std::uint32_t(area.height())};
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, m_workArea, XCB_ATOM_CARDINAL, 32, 4,
                            value.data());
        sync();
    }

    QRect workArea()
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, m_workArea, XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        QRect area;
        if (reply && xcb_get_property_value_length(reply) == 16) {
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            area = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
        }
        std::free(reply);
        return area;
    }

    // The work area's announcements this client has heard since the last call.
    int workAreaNotices()
    {
        sync();
        int notices = 0;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == m_workArea)
                ++notices;
            std::free(event);
        }
        return notices;
    }

private:
    void sync()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_workArea = 0;
};

bool qtHearsRootProperties()
{
    xcb_connection_t* connection = qtx11::connection();
    const xcb_window_t root = qtx11::rootOf(connection);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
    const bool hears = attributes && (attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE);
    std::free(attributes);
    return hears;
}

// Qt's events are handled until `done` holds or a second has passed.
bool settles(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done())
            return true;
        QThread::msleep(10);
    }
    return done();
}

QRect qtWorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

const QRect kStartArea(0, 0, 1280, 770);
const QRect kPanelMoved(0, 30, 1280, 740);
const QRect kPanelGrown(0, 60, 1280, 710);

TEST(RootPropertyListening, QtMissesRootChangesWhileHiddenAndLearnsThemWhenShown)
{
    OtherClient windowManager;
    RootPropertyListening listening;
    ASSERT_TRUE(listening.isListening());
    ASSERT_TRUE(qtHearsRootProperties());
    ASSERT_TRUE(settles([] { return qtWorkArea() == kStartArea; })) << "Qt read the work area at start";

    listening.setListening(false);
    EXPECT_FALSE(qtHearsRootProperties());
    windowManager.setWorkArea(kPanelMoved);
    EXPECT_FALSE(settles([] { return qtWorkArea() != kStartArea; })) << "Qt heard a change while hidden";

    windowManager.workAreaNotices();
    listening.setListening(true);
    EXPECT_TRUE(qtHearsRootProperties());
    EXPECT_TRUE(settles([] { return qtWorkArea() == kPanelMoved; })) << "Qt was not told what it missed";
    EXPECT_EQ(windowManager.workArea(), kPanelMoved) << "the announcement changed the value";
    EXPECT_EQ(windowManager.workAreaNotices(), 1);

    // Listening, Qt follows by itself.
    windowManager.setWorkArea(kPanelGrown);
    EXPECT_TRUE(settles([] { return qtWorkArea() == kPanelGrown; }));
}

TEST(RootPropertyListening, NothingChangedMeansNothingAnnouncedToOthers)
{
    OtherClient windowManager;
    RootPropertyListening listening;
    windowManager.workAreaNotices();
    listening.setListening(false);
    listening.setListening(false);
    listening.setListening(true);
    listening.setListening(true);
    EXPECT_TRUE(qtHearsRootProperties());
    EXPECT_EQ(windowManager.workAreaNotices(), 0);
}

} // namespace
} // namespace corvale

int main(int argc, char** argv)
{
    // The work area Qt finds when it connects.
    {
        corvale::OtherClient windowManager;
        windowManager.setWorkArea(corvale::kStartArea);
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
