// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The width of clock text ("01:02:03", "total 00:00:07") without laying it
// out: the times on screen change every second, and measuring each new text
// shapes it anew. Fonts whose digits are all one width (nearly all) give a
// text whose digits changed the width it had; for other fonts, or text with
// other characters than before, the answer is "measure it".

#include <QFont>
#include <QString>
#include <optional>

namespace corvale {

class ClockTextMetrics
{
public:
    // Whether the two texts take the same room in the font: the same text but
    // for digits, in a font whose digits are all one width.
    bool sameWidth(const QFont& font, const QString& a, const QString& b);

private:
    bool digitsAreOneWidth(const QFont& font);

    QFont m_font;
    std::optional<bool> m_oneWidth;
};

} // namespace corvale
