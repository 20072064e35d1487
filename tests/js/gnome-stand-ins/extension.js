// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Stands in for GNOME Shell's resource:///org/gnome/shell/extensions/extension.js:
// the base class of an extension, which the shell makes with its metadata.
export class Extension {
    constructor(metadata) {
        this.metadata = metadata;
    }
}
