// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The GNOME Shell 45+ extension under gjs -m on a private session bus, with
// stand-ins for the shell's own modules and fake display and window objects:
// a client on a connection of its own (as the tracker is) reads Current(),
// receives FrontWindow on focus and title changes and Gone on disable, and
// nothing of the extension stays connected after disable.
// Usage: dbus-run-session -- gjs -m gnome_extension_test.js EXTENSION-FOLDER

import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

const here = GLib.path_get_dirname(GLib.filename_from_uri(import.meta.url)[0]);
const PATH = '/org/corvale/FrontWindow';
const IFACE = 'org.corvale.FrontWindow';
let failures = 0;

function check(ok, what) {
    if (!ok) {
        failures++;
        printerr(`FAIL: ${what}`);
    }
}

// Signals as GObject has them: connect, disconnect by id, and a count of what is connected.
class FakeObject {
    constructor() {
        this._handlers = new Map();
        this._next = 1;
    }

    connect(name, callback) {
        const id = this._next++;
        this._handlers.set(id, [name, callback]);
        return id;
    }

    disconnect(id) {
        if (!this._handlers.delete(id))
            throw new Error(`no handler ${id} to disconnect`);
    }

    emit(name) {
        for (const [signal, callback] of [...this._handlers.values()]) {
            if (signal === name)
                callback(this);
        }
    }

    get connected() {
        return this._handlers.size;
    }
}

class FakeWindow extends FakeObject {
    constructor(id, wmClass, title, appId) {
        super();
        this._id = id;
        this._wmClass = wmClass;
        this._title = title;
        this.appId = appId;
    }

    get_id() { return this._id; }
    get_title() { return this._title; }
    get_wm_class() { return this._wmClass; }
    get_gtk_application_id() { return null; }
    get_pid() { return 4000 + this._id; }

    setTitle(title) {
        this._title = title;
        this.emit('notify::title');
    }
}

class FakeDisplay extends FakeObject {
    constructor() {
        super();
        this.focus_window = null;
    }

    focus(window) {
        this.focus_window = window;
        this.emit('notify::focus-window');
    }
}

// The extension with the shell's own imports pointed at the stand-ins.
function loadableCopy(folder) {
    const [, bytes] = GLib.file_get_contents(`${folder}/extension.js`);
    let source = new TextDecoder().decode(bytes);
    const standIn = name => GLib.filename_to_uri(`${here}/gnome-stand-ins/${name}`, null);
    for (const [from, to] of [['gi://Shell', standIn('Shell.js')],
        ['resource:///org/gnome/shell/extensions/extension.js', standIn('extension.js')]]) {
        check(source.includes(`'${from}'`), `the extension imports ${from}`);
        source = source.replace(`'${from}'`, `'${to}'`);
    }
    check(!/\bimports\.(gi|misc|ui)\b|^function init\(/m.test(source), 'no imports.* and no init() in an ES module');
    const copy = GLib.dir_make_tmp('corvale-extension-XXXXXX');
    GLib.file_set_contents(`${copy}/extension.js`, source);
    return `${copy}/extension.js`;
}

function sleep(ms) {
    return new Promise(resolve => GLib.timeout_add(GLib.PRIORITY_DEFAULT, ms, () => {
        resolve();
        return GLib.SOURCE_REMOVE;
    }));
}

async function waitFor(predicate, what) {
    for (let i = 0; i < 200 && !predicate(); i++)
        await sleep(10);
    check(predicate(), what);
}

function call(bus, method) {
    return new Promise((resolve, reject) => {
        bus.call('org.gnome.Shell', PATH, IFACE, method, null, null, Gio.DBusCallFlags.NONE, 2000, null,
            (connection, result) => {
                try {
                    resolve(connection.call_finish(result).deepUnpack());
                } catch (error) {
                    reject(error);
                }
            });
    });
}

async function main() {
    const folder = ARGV[0];
    const [, metadataBytes] = GLib.file_get_contents(`${folder}/metadata.json`);
    const metadata = JSON.parse(new TextDecoder().decode(metadataBytes));
    check(['45', '46', '47', '48'].every(v => metadata['shell-version'].includes(v)) &&
          !metadata['shell-version'].includes('44'), 'made for GNOME 45 to 48');

    // The shell's connection owns its name; the tracker has a connection of its own.
    await new Promise(resolve => Gio.bus_own_name_on_connection(Gio.DBus.session, 'org.gnome.Shell',
        Gio.BusNameOwnerFlags.NONE, resolve, null));
    const tracker = Gio.DBusConnection.new_for_address_sync(
        Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, null),
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        null, null);
    const received = [];
    tracker.signal_subscribe('org.gnome.Shell', IFACE, null, PATH, null, Gio.DBusSignalFlags.NONE,
        (connection, sender, path, iface, signal, parameters) => received.push([signal, parameters.deepUnpack()]));

    const display = new FakeDisplay();
    globalThis.global = {display};
    const editor = new FakeWindow(7, 'gnome-text-editor', 'notes.txt', 'org.gnome.TextEditor.desktop');
    const xterm = new FakeWindow(8, 'CorvaleA', 'Alpha doc', 'window:3'); // no desktop file: the class
    display.focus_window = editor;

    const {default: FrontWindowExtension} = await import(GLib.filename_to_uri(loadableCopy(folder), null));
    const extension = new FrontWindowExtension(metadata);
    check(display.connected === 0, 'the constructor connects nothing');
    for (let round = 1; round <= 2; round++) { // the second round: unlocked again
        received.length = 0;
        xterm._title = 'Alpha doc';
        extension.enable();
        const current = await call(tracker, 'Current');
        check(JSON.stringify(current) === JSON.stringify(['org.gnome.TextEditor', 'notes.txt', '7', 4007]),
            `Current() names the focused window: ${JSON.stringify(current)}`);

        display.focus(xterm);
        await waitFor(() => received.some(([s, a]) => s === 'FrontWindow' && a[0] === 'CorvaleA'),
            'a focus change is signalled');
        check(JSON.stringify(received.at(-1)[1]) === JSON.stringify(['CorvaleA', 'Alpha doc', '8', 4008]),
            `the class names a window without a desktop file: ${JSON.stringify(received.at(-1))}`);
        xterm.setTitle('Alpha renamed');
        await waitFor(() => received.some(([, a]) => a[1] === 'Alpha renamed'), 'a title change is signalled');
        editor.setTitle('unseen.txt');
        await sleep(50);
        check(!received.some(([, a]) => a[1] === 'unseen.txt'), 'a window behind is not followed');
        check(editor.connected === 0 && xterm.connected === 1, 'only the focused window is followed');

        display.focus(null);
        await waitFor(() => received.some(([, a]) => a[0] === '' && a[2] === ''), 'nothing in front is signalled');
        display.focus(editor);
        editor.setTitle('notes.txt');
        await sleep(20);

        extension.disable();
        await waitFor(() => received.at(-1)[0] === 'Gone', 'Gone on disable');
        check(display.connected === 0 && editor.connected === 0 && xterm.connected === 0,
            'nothing stays connected after disable');
        const afterwards = await call(tracker, 'Current').then(() => 'answered', () => 'refused');
        check(afterwards === 'refused', 'the object is gone after disable');
    }
}

const loop = new GLib.MainLoop(null, false);
let status = 1;
main().then(() => {
    status = failures ? 1 : 0;
}, error => {
    logError(error);
}).finally(() => loop.quit());
loop.run();
print(failures ? `${failures} checks failed` : 'GNOME 45+ extension: all checks passed');
System.exit(status);
