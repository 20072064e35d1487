// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The KWin script against stand-in KWin 5 and KWin 6 workspaces: the same
// activations and caption changes give the same reports from both; a window
// activated again, handed out under a new wrapper object each time as KWin
// may do, is followed once; a removed window is forgotten.
// Usage: gjs -m kwin_script_test.js SCRIPT

import GLib from 'gi://GLib';
import System from 'system';

let failures = 0;

function check(ok, what) {
    if (!ok) {
        failures++;
        printerr(`FAIL: ${what}`);
    }
}

class Signal {
    constructor() {
        this.handlers = [];
    }

    connect(callback) {
        this.handlers.push(callback);
    }

    fire(...args) {
        for (const callback of [...this.handlers])
            callback(...args);
    }
}

// One window of the compositor; the script sees it only through wrappers.
class Window {
    constructor(internalId, resourceClass, desktopFileName, caption, pid) {
        Object.assign(this, {internalId, resourceClass, desktopFileName, caption, pid});
        this.captionChanged = new Signal();
    }

    // A new wrapper object each time, over the same window and signal.
    wrapper() {
        const window = this;
        return {
            get internalId() { return `{${window.internalId}}`; },
            get resourceClass() { return window.resourceClass; },
            get desktopFileName() { return window.desktopFileName; },
            get caption() { return window.caption; },
            get pid() { return window.pid; },
            captionChanged: window.captionChanged,
        };
    }

    setCaption(caption) {
        this.caption = caption;
        this.captionChanged.fire();
    }
}

// KWin 5 names the active window a client, KWin 6 a window.
function workspaceOf(version) {
    const activated = new Signal();
    const removed = new Signal();
    let active = null;
    const names = version === 5 ? ['clientActivated', 'clientRemoved', 'activeClient']
        : ['windowActivated', 'windowRemoved', 'activeWindow'];
    const workspace = {[names[0]]: activated, [names[1]]: removed};
    Object.defineProperty(workspace, names[2], {get: () => (active ? active.wrapper() : null)});
    return {
        workspace,
        activate(window) {
            active = window;
            activated.fire(window ? window.wrapper() : null);
        },
        remove(window) {
            if (active === window)
                active = null;
            removed.fire(window.wrapper());
        },
    };
}

function run(source, version) {
    const reports = [];
    const callDBus = (service, path, iface, method, ...args) => reports.push([service, path, iface, method, ...args]);
    const session = workspaceOf(version);
    const konsole = new Window(1, 'konsole', 'org.kde.konsole', '~ : bash', 4001);
    const xterm = new Window(2, 'xterm', '', 'Alpha doc', 4002); // an Xwayland window: its class
    session.activate(konsole);
    new Function('workspace', 'callDBus', source)(session.workspace, callDBus);
    session.activate(xterm);
    session.activate(konsole);
    session.activate(xterm); // activated twice more: still one caption handler
    check(xterm.captionChanged.handlers.length === 1 && konsole.captionChanged.handlers.length === 1,
        `KWin ${version}: one caption handler per window, not ${xterm.captionChanged.handlers.length}`);
    xterm.setCaption('Alpha renamed');
    konsole.setCaption('~ : vim'); // behind: not reported
    session.remove(xterm);
    session.activate(null);
    const again = new Window(2, 'xterm', '', 'Alpha again', 4002); // the same id, a new window
    session.activate(again);
    check(again.captionChanged.handlers.length === 1, `KWin ${version}: a window with a removed one's id is followed`);
    again.setCaption('Alpha again 2');
    return reports;
}

const [, bytes] = GLib.file_get_contents(ARGV[0]);
const source = new TextDecoder().decode(bytes);
const five = run(source, 5);
const six = run(source, 6);
check(JSON.stringify(five) === JSON.stringify(six), `KWin 5 and 6 give the same reports:\n${JSON.stringify(five)}\n${JSON.stringify(six)}`);
const call = (app, title, key, pid) => ['org.corvale.FrontWindow', '/org/corvale/FrontWindow', 'org.corvale.FrontWindow',
    'FrontWindow', app, title, key, pid];
const expected = [
    call('org.kde.konsole', '~ : bash', '{1}', '4001'), // the window in front at the start
    call('xterm', 'Alpha doc', '{2}', '4002'),
    call('org.kde.konsole', '~ : bash', '{1}', '4001'),
    call('xterm', 'Alpha doc', '{2}', '4002'),
    call('xterm', 'Alpha renamed', '{2}', '4002'),
    call('', '', '', '0'),
    call('xterm', 'Alpha again', '{2}', '4002'),
    call('xterm', 'Alpha again 2', '{2}', '4002'),
];
check(JSON.stringify(six) === JSON.stringify(expected), `the reports:\n${JSON.stringify(six)}`);
print(failures ? `${failures} checks failed` : 'KWin script: all checks passed');
System.exit(failures ? 1 : 0);
