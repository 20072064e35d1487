// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Tells a running Corvale tracker which window is in front: on every
// activation and on every caption change of the active window it calls
// org.corvale.FrontWindow.FrontWindow(app id, title, window key, process id)
// on the session bus. Loaded by the tracker through org.kde.KWin /Scripting.
// Works with KWin 5 (activeClient, clientActivated, clientRemoved) and KWin 6
// (activeWindow, windowActivated, windowRemoved). The windows it follows are
// kept by their internalId: the wrapper objects KWin hands out need not be
// the same from one signal to the next, nor keep what a script adds to them.

var service = "org.corvale.FrontWindow";
var path = "/org/corvale/FrontWindow";
var iface = "org.corvale.FrontWindow";
var kwin6 = workspace.windowActivated !== undefined;
var followed = {}; // internalId -> true

function keyOf(w) {
    return String(w.internalId);
}

function appIdOf(w) {
    var desktop = w.desktopFileName ? String(w.desktopFileName) : "";
    return desktop !== "" ? desktop : String(w.resourceClass);
}

function report(w) {
    if (!w) {
        callDBus(service, path, iface, "FrontWindow", "", "", "", "0");
        return;
    }
    callDBus(service, path, iface, "FrontWindow", appIdOf(w), String(w.caption), keyOf(w), String(w.pid));
}

function activeWindow() {
    return kwin6 ? workspace.activeWindow : workspace.activeClient;
}

function follow(w) {
    if (!w || followed[keyOf(w)])
        return;
    var key = keyOf(w);
    followed[key] = true;
    w.captionChanged.connect(function () {
        var front = activeWindow();
        if (front && keyOf(front) === key)
            report(front);
    });
}

(kwin6 ? workspace.windowActivated : workspace.clientActivated).connect(function (w) {
    follow(w);
    report(w);
});
(kwin6 ? workspace.windowRemoved : workspace.clientRemoved).connect(function (w) {
    if (w)
        delete followed[keyOf(w)];
});
var initial = activeWindow();
follow(initial);
report(initial);
