// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryColors.h"

#include <algorithm>
#include <cmath>

namespace corvale {

namespace {

double channel(std::uint32_t color, int shift)
{
    const double c = double((color >> shift) & 0xff) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The colour moved toward `target` by the fraction.
std::uint32_t mix(std::uint32_t color, std::uint32_t target, double fraction)
{
    std::uint32_t mixed = 0;
    for (int shift : {16, 8, 0}) {
        const double from = double((color >> shift) & 0xff);
        const double to = double((target >> shift) & 0xff);
        mixed |= std::uint32_t(std::lround(from + (to - from) * fraction)) << shift;
    }
    return mixed;
}

} // namespace

const std::vector<std::uint32_t>& HistoryColors::palette()
{
    static const std::vector<std::uint32_t> kPalette = {0x4e79a7, 0xf28e2b, 0xe15759, 0x76b7b2, 0x59a14f,
                                                        0xedc948, 0xb07aa1, 0xff9da7, 0x9c755f};
    return kPalette;
}

std::size_t HistoryColors::preferredIndex(const QString& name)
{
    // FNV-1a over the UTF-16 text: Qt's own hash is seeded anew in each process.
    std::uint32_t hash = 2166136261u;
    for (const QChar c : name) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash % palette().size();
}

std::vector<std::uint32_t> HistoryColors::forRanked(const std::vector<QString>& names)
{
    const std::vector<std::uint32_t>& hues = palette();
    std::vector<bool> taken(hues.size(), false);
    std::vector<std::uint32_t> colors;
    colors.reserve(names.size());
    for (std::size_t rank = 0; rank < names.size(); ++rank) {
        std::size_t index = preferredIndex(names[rank]);
        if (rank < hues.size()) {
            while (taken[index])
                index = (index + 1) % hues.size();
            taken[index] = true;
        }
        colors.push_back(hues[index]);
    }
    return colors;
}

double HistoryColors::luminance(std::uint32_t color)
{
    return 0.2126 * channel(color, 16) + 0.7152 * channel(color, 8) + 0.0722 * channel(color, 0);
}

double HistoryColors::contrast(std::uint32_t a, std::uint32_t b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t HistoryColors::contrastingOn(std::uint32_t color, std::uint32_t background, double ratio)
{
    const std::uint32_t target = luminance(background) > 0.18 ? 0x000000 : 0xffffff;
    for (int step = 0; step <= 20; ++step) {
        const std::uint32_t candidate = mix(color, target, step / 20.0);
        if (contrast(candidate, background) >= ratio)
            return candidate;
    }
    return target;
}

QString HistoryColors::css(std::uint32_t color)
{
    return QStringLiteral("#%1").arg(color & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace corvale
