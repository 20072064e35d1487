// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Timers the window tests start from.

#include "../core/document_test_support.h"

#include <QPalette>

namespace corvale::testing {

// Writer with the documents Report and Letter, Viewer with Photo, the timer
// stopped again. Writer is in front before the timer starts, so that nothing
// goes to the desktop itself.
inline void recordWriterAndViewer(DocumentRig& rig)
{
    rig.bringToFront(kWriter, QStringLiteral("Report"));
    rig.controller().runControl().startTimer();
    rig.clock.advance(2.0);
    rig.desktop.windows().insert(
        rig.desktop.windows().begin(),
        FakeDesktop::window(kWriter.processId, 1002, QStringLiteral("Letter"), kWriter.name));
    rig.clock.advance(3.0);
    rig.bringToFront(kViewer, QStringLiteral("Photo"));
    rig.clock.advance(1.0);
    rig.controller().runControl().stopTimer();
}

// A dark palette as desktops give it.
inline QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xb8));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    return dark;
}

} // namespace corvale::testing
