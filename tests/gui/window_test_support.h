#pragma once

// Timers the window tests start from.

#include "../core/document_test_support.h"

namespace corvale::testing {

// Writer with the documents Report and Letter, Viewer with Photo, the timer
// stopped again.
inline void recordWriterAndViewer(DocumentRig& rig)
{
    rig.controller().runControl().startTimer();
    rig.bringToFront(kWriter, QStringLiteral("Report"));
    rig.clock.advance(2.0);
    rig.desktop.windows().insert(
        rig.desktop.windows().begin(),
        FakeDesktop::window(kWriter.processId, 1002, QStringLiteral("Letter"), kWriter.name));
    rig.clock.advance(3.0);
    rig.bringToFront(kViewer, QStringLiteral("Photo"));
    rig.clock.advance(1.0);
    rig.controller().runControl().stopTimer();
}

} // namespace corvale::testing
