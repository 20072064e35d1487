// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Stands in for gi://Shell: the window tracker names a window's application
// from what the test's fake window carries (its desktop-file id, or none).
const tracker = {
    get_window_app(window) {
        return window.appId === undefined ? null : {get_id: () => window.appId};
    },
};

export default {WindowTracker: {get_default: () => tracker}};
