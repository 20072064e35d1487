// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

/* Tells the Corvale time tracker which window is in front: the signal
 * org.corvale.FrontWindow.FrontWindow(app id, title, window key, process id)
 * at /org/corvale/FrontWindow on every focus change and on every title
 * change of the focused window, Current() for the tracker's start, and Gone
 * when the extension is disabled (the lock screen disables extensions).
 * GNOME 45 and later, which load extensions as ES modules; the build for
 * GNOME 42 to 44 in ../../42 does the same with imports. Everything lives
 * between enable() and disable(). */

import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Shell from 'gi://Shell';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

const PATH = '/org/corvale/FrontWindow';
const IFACE = `<node><interface name="org.corvale.FrontWindow">
  <method name="Current"><arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/><arg type="x" direction="out"/></method>
  <signal name="FrontWindow"><arg type="s"/><arg type="s"/><arg type="s"/><arg type="x"/></signal>
  <signal name="Gone"/>
</interface></node>`;

class FrontWindowReporter {
    constructor(display) {
        this._display = display;
        this._window = null;
        this._titleId = 0;
        this._dbus = Gio.DBusExportedObject.wrapJSObject(IFACE, this);
        this._dbus.export(Gio.DBus.session, PATH);
        this._focusId = display.connect('notify::focus-window', () => this._focusChanged());
        this._focusChanged();
    }

    _describe() {
        const w = this._display.focus_window;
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

    _forgetWindow() {
        if (this._window && this._titleId)
            this._window.disconnect(this._titleId);
        this._window = null;
        this._titleId = 0;
    }

    _focusChanged() {
        this._forgetWindow();
        this._window = this._display.focus_window;
        this._titleId = this._window ? this._window.connect('notify::title', () => this._emit()) : 0;
        this._emit();
    }

    destroy() {
        this._forgetWindow();
        this._display.disconnect(this._focusId);
        this._focusId = 0;
        this._dbus.emit_signal('Gone', null);
        this._dbus.unexport();
        this._dbus = null;
    }
}

export default class FrontWindowExtension extends Extension {
    enable() {
        this._reporter = new FrontWindowReporter(global.display);
    }

    disable() {
        this._reporter.destroy();
        this._reporter = null;
    }
}
