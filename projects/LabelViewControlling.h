// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The row of colour-label buttons as the project controller drives it.

namespace corvale {

class CVProjectController;

class LabelViewControlling
{
public:
    virtual ~LabelViewControlling() = default;

    // Not owned; the buttons report the chosen colour to it.
    virtual void setProjectController(CVProjectController* controller) = 0;
    // The tag of the shown project; ColorTags::kNoProject (-1) while "All
    // Timers" is shown, which disables the buttons.
    virtual void setSelectedTag(int tag) = 0;
};

} // namespace corvale
