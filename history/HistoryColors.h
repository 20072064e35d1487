// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The colours of the history's charts: a qualitative palette safe for
// colour-blind eyes (the Tableau 10 hues without their grey), given to
// applications by name so that an application keeps its colour from one day
// to the next, and greys for idle time and for what is left beyond the parts
// shown. Colours are 0xRRGGBB; contrastingOn() makes any of them stand out
// (3:1, as graphics need) from a light or a dark background.

#include <QString>
#include <cstdint>
#include <vector>

namespace corvale {

class HistoryColors
{
public:
    static const std::vector<std::uint32_t>& palette();
    static constexpr std::uint32_t kIdle = 0x9e9e9e;
    static constexpr std::uint32_t kOther = 0x7f7f7f;
    static constexpr std::uint32_t kNoSet = 0xb8b8b8;

    // The hue an application's name asks for: the same in every run.
    static std::size_t preferredIndex(const QString& name);
    // Colours for names ranked largest first: each takes the hue its name
    // asks for, or, when a larger one holds it already, the next free hue;
    // past the palette's size the hues repeat.
    static std::vector<std::uint32_t> forRanked(const std::vector<QString>& names);

    // The colour made darker on a light background, or lighter on a dark one,
    // until it contrasts by at least `ratio` with it.
    static std::uint32_t contrastingOn(std::uint32_t color, std::uint32_t background, double ratio = 3.0);
    // WCAG's relative luminance and contrast ratio.
    static double luminance(std::uint32_t color);
    static double contrast(std::uint32_t a, std::uint32_t b);
    // "#rrggbb"
    static QString css(std::uint32_t color);
};

} // namespace corvale
