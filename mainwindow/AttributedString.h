// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Styled text for menus and cells, kept free of any widget toolkit: a list of
// runs, each a piece of text with the attributes it carries. An attribute that
// a run leaves unset falls back to whatever the drawing side uses by default.

#include <QString>
#include <optional>
#include <vector>

namespace corvale {

struct TextFont
{
    QString family; // empty: the system's font for the place it is drawn in
    double pointSize = 13.0;
    bool bold = false;

    bool operator==(const TextFont&) const = default;
};

struct TextColor
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    static TextColor black() { return {0.0, 0.0, 0.0, 1.0}; }
    // Two thirds white, the usual light grey of secondary text.
    static TextColor lightGray() { return {2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1.0}; }

    bool operator==(const TextColor&) const = default;
};

struct TextAttributes
{
    std::optional<TextFont> font;
    std::optional<TextColor> foregroundColor;

    bool operator==(const TextAttributes&) const = default;
};

struct TextRun
{
    QString text;
    TextAttributes attributes;

    bool operator==(const TextRun&) const = default;
};

class AttributedString
{
public:
    AttributedString() = default;
    AttributedString(QString text, TextAttributes attributes)
    {
        append(std::move(text), std::move(attributes));
    }

    // Empty pieces are dropped, so that equal texts compare equal.
    void append(QString text, TextAttributes attributes)
    {
        if (!text.isEmpty())
            m_runs.push_back({std::move(text), std::move(attributes)});
    }
    void append(const AttributedString& other)
    {
        m_runs.insert(m_runs.end(), other.m_runs.begin(), other.m_runs.end());
    }

    const std::vector<TextRun>& runs() const { return m_runs; }
    bool isEmpty() const { return m_runs.empty(); }
    QString string() const
    {
        QString all;
        for (const TextRun& run : m_runs)
            all += run.text;
        return all;
    }

    bool operator==(const AttributedString&) const = default;

private:
    std::vector<TextRun> m_runs;
};

} // namespace corvale
