// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Tells a running Corvale tracker which window is in front: on every
// activation and on every caption change of the active window it calls
// org.corvale.FrontWindow.FrontWindow(app id, title, window key, process id)
// on the session bus. Loaded by the tracker through org.kde.KWin /Scripting.
// Works with KWin 5 (clientActivated) and KWin 6 (windowActivated).

var service = "org.corvale.FrontWindow";
var path = "/org/corvale/FrontWindow";
var iface = "org.corvale.FrontWindow";

function appIdOf(w) {
    var desktop = w.desktopFileName ? String(w.desktopFileName) : "";
    return desktop !== "" ? desktop : String(w.resourceClass);
}

function report(w) {
    if (!w) {
        callDBus(service, path, iface, "FrontWindow", "", "", "", "0");
        return;
    }
    callDBus(service, path, iface, "FrontWindow", appIdOf(w), String(w.caption),
             String(w.internalId), String(w.pid));
}

function activeWindow() {
    return workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;
}

function follow(w) {
    if (!w || w.corvaleFollowed)
        return;
    w.corvaleFollowed = true;
    w.captionChanged.connect(function () {
        if (activeWindow() === w)
            report(w);
    });
}

var activated = workspace.windowActivated !== undefined ? workspace.windowActivated : workspace.clientActivated;
activated.connect(function (w) {
    follow(w);
    report(w);
});
var initial = activeWindow();
follow(initial);
report(initial);
