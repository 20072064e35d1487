// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

/* Tells the Corvale time tracker which window is in front: the signal
 * org.corvale.FrontWindow.FrontWindow(app id, title, window key, process id)
 * at /org/corvale/FrontWindow on every focus change and on every title
 * change of the focused window, Current() for the tracker's start, and Gone
 * when the extension is disabled (the lock screen disables extensions).
 * GNOME 42 to 44 (imports); GNOME 45 and later load the ES-module build in
 * ../../45, which does the same. */

const { Gio, GLib, Shell } = imports.gi;

const PATH = '/org/corvale/FrontWindow';
const IFACE = `<node><interface name="org.corvale.FrontWindow">
  <method name="Current"><arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/><arg type="x" direction="out"/></method>
  <signal name="FrontWindow"><arg type="s"/><arg type="s"/><arg type="s"/><arg type="x"/></signal>
  <signal name="Gone"/>
</interface></node>`;

class FrontWindowReporter {
    constructor() {
        this._dbus = null;
        this._focusId = 0;
        this._window = null;
        this._titleId = 0;
    }

    _describe() {
        const w = global.display.focus_window;
        if (!w)
            return ['', '', '', 0];
        // The desktop file's name where the shell knows one; for others it
        // makes up "window:N", and the app id (X11 class) names them better.
        const app = Shell.WindowTracker.get_default().get_window_app(w);
        const id = app ? app.get_id() || '' : '';
        let appId = id && !id.startsWith('window:') ? id.replace(/\.desktop$/, '') : '';
        if (!appId)
            appId = w.get_wm_class() || w.get_gtk_application_id() || '';
        return [appId, w.get_title() || '', String(w.get_id()), w.get_pid()];
    }

    Current() {
        return this._describe();
    }

    _emit() {
        this._dbus.emit_signal('FrontWindow', new GLib.Variant('(sssx)', this._describe()));
    }

    _focusChanged() {
        if (this._window && this._titleId)
            this._window.disconnect(this._titleId);
        this._window = global.display.focus_window;
        this._titleId = this._window ? this._window.connect('notify::title', () => this._emit()) : 0;
        this._emit();
    }

    enable() {
        this._dbus = Gio.DBusExportedObject.wrapJSObject(IFACE, this);
        this._dbus.export(Gio.DBus.session, PATH);
        this._focusId = global.display.connect('notify::focus-window', () => this._focusChanged());
        this._focusChanged();
    }

    disable() {
        if (this._window && this._titleId)
            this._window.disconnect(this._titleId);
        this._window = null;
        this._titleId = 0;
        global.display.disconnect(this._focusId);
        this._focusId = 0;
        this._dbus.emit_signal('Gone', null);
        this._dbus.unexport();
        this._dbus = null;
    }
}

function init() {
    return new FrontWindowReporter();
}
