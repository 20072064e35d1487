// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/X11Atoms.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace corvale {

X11Atoms X11Atoms::intern(xcb_connection_t* connection, const std::function<void()>& countReply)
{
    X11Atoms atoms;
    const std::pair<const char*, xcb_atom_t*> names[] = {
        {"UTF8_STRING", &atoms.utf8String},
        {"COMPOUND_TEXT", &atoms.compoundText},
        {"_NET_ACTIVE_WINDOW", &atoms.netActiveWindow},
        {"_NET_CLIENT_LIST", &atoms.netClientList},
        {"_NET_CLIENT_LIST_STACKING", &atoms.netClientListStacking},
        {"_NET_WM_NAME", &atoms.netWmName},
        {"_NET_WM_PID", &atoms.netWmPid},
        {"_NET_WM_STATE", &atoms.netWmState},
        {"_NET_WM_STATE_HIDDEN", &atoms.netWmStateHidden},
        {"_NET_WM_WINDOW_TYPE", &atoms.netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &atoms.typeNormal},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &atoms.typeDialog},
        {"_NET_WM_WINDOW_TYPE_DESKTOP", &atoms.typeDesktop},
        {"_NET_WM_WINDOW_TYPE_DOCK", &atoms.typeDock},
        {"_NET_WM_WINDOW_TYPE_TOOLBAR", &atoms.typeToolbar},
        {"_NET_WM_WINDOW_TYPE_MENU", &atoms.typeMenu},
        {"_NET_WM_WINDOW_TYPE_UTILITY", &atoms.typeUtility},
        {"_NET_WM_WINDOW_TYPE_SPLASH", &atoms.typeSplash},
        {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", &atoms.typeDropdownMenu},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &atoms.typePopupMenu},
        {"_NET_WM_WINDOW_TYPE_TOOLTIP", &atoms.typeTooltip},
        {"_NET_WM_WINDOW_TYPE_NOTIFICATION", &atoms.typeNotification},
        {"_NET_WM_WINDOW_TYPE_COMBO", &atoms.typeCombo},
        {"_NET_WM_WINDOW_TYPE_DND", &atoms.typeDnd},
    };
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const auto& [name, atom] : names)
        cookies.push_back(xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name));
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        countReply();
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        if (reply)
            *names[i].second = reply->atom;
        std::free(reply);
    }
    return atoms;
}

int X11Atoms::layerForWindowTypes(const xcb_atom_t* types, int count) const
{
    // The first type we know decides, as the window manager does it.
    const xcb_atom_t raised[] = {typeDesktop, typeDock,         typeToolbar,      typeMenu,
                                 typeUtility, typeSplash,       typeDropdownMenu, typePopupMenu,
                                 typeTooltip, typeNotification, typeCombo,        typeDnd};
    for (int i = 0; i < count; ++i) {
        if (types[i] == XCB_ATOM_NONE)
            continue;
        if (types[i] == typeNormal || types[i] == typeDialog)
            return 0;
        for (int layer = 0; layer < static_cast<int>(std::size(raised)); ++layer) {
            if (types[i] == raised[layer])
                return layer + 1;
        }
    }
    return 0;
}

} // namespace corvale
