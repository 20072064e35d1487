// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The selection of an item view that does not have the keyboard is drawn in
// a muted colour, with the ordinary text colour: the project list and the
// outline both keep a selection, and in the style's one colour nobody could
// tell which of them the keys act on.

class QStyleOptionViewItem;

namespace corvale {

class FocusedSelection
{
public:
    // Mutes the option's selection colours unless its view (or the editor
    // in it) has the keyboard.
    static void apply(QStyleOptionViewItem& option);
};

} // namespace corvale
