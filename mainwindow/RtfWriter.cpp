// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/RtfWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace corvale::RtfWriter {

namespace {

constexpr char kDocumentStart[] = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0"
                                  "{\\fonttbl{\\f0\\fswiss\\fcharset0 Helvetica;}}\n"
                                  "\\f0\\fs24\n";
// Four columns, 1.75 inches each except the time; row properties are repeated
// on every row because readers do not agree on inheriting them.
constexpr char kRowStart[] = "\\trowd\\trgaph108\\trleft0\\cellx2520\\cellx5040\\cellx7560\\cellx9000\n"
                             "\\pard\\intbl ";
constexpr char kCellEnd[] = "\\cell ";
constexpr char kRowEnd[] = "\\row\n";

// The longest form of one UTF-16 unit: "{\u-32768?}".
constexpr qsizetype kMostBytesPerUnit = 11;

char* writeLiteral(char* p, std::string_view text)
{
    return std::copy(text.begin(), text.end(), p);
}

char* writeUnicodeEscape(char* p, char16_t unit)
{
    p = writeLiteral(p, "\\u");
    p = std::to_chars(p, p + 6, static_cast<std::int16_t>(unit)).ptr;
    *p++ = '?';
    return p;
}

void appendRow(QByteArray& out, std::initializer_list<const QString*> cells)
{
    out += kRowStart;
    for (const QString* cell : cells) {
        appendEscaped(out, *cell);
        out += kCellEnd;
    }
    out += kRowEnd;
}

} // namespace

void appendEscaped(QByteArray& out, const QString& text)
{
    // Written through a pointer into room made for the worst case, then cut
    // to the length used: names are many and mostly short.
    const qsizetype start = out.size();
    out.resize(start + text.size() * kMostBytesPerUnit);
    char* p = out.data() + start;

    // Runs of escapes go into a group of their own: some readers otherwise
    // drop the letters that follow an escape up to the next blank.
    bool inEscapeGroup = false;
    const std::u16string_view units(QStringView(text).utf16(), std::size_t(text.size()));
    for (const char16_t c : units) {
        const bool lineBreak = c < 0x20 || c == 0x85 || c == 0x2028 || c == 0x2029;
        if (c >= 0x7F && !lineBreak) {
            if (!inEscapeGroup)
                *p++ = '{';
            inEscapeGroup = true;
            p = writeUnicodeEscape(p, c);
            continue;
        }
        if (inEscapeGroup)
            *p++ = '}';
        inEscapeGroup = false;
        if (c == u'\\' || c == u'{' || c == u'}') {
            *p++ = '\\';
            *p++ = char(c);
        } else if (c == u'\t') {
            p = writeLiteral(p, "\\tab ");
        } else if (lineBreak) {
            *p++ = ' ';
        } else {
            *p++ = char(c);
        }
    }
    if (inEscapeGroup)
        *p++ = '}';
    out.resize(p - out.constData());
}

QByteArray escaped(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

QByteArray table(const RenderedEntries& entries)
{
    static const QString empty;
    QByteArray out;
    const std::size_t rows = Renderings::rowCount(entries) + 1;
    const std::size_t length = Renderings::textLength(entries);
    // Room for the row markup and for some escaping; the last name may need
    // the worst case while it is written.
    out.reserve(qsizetype(sizeof kDocumentStart + rows * 120 + length + length / 2) + 4096);

    out += kDocumentStart;
    out += kRowStart;
    for (const QString& heading : Renderings::columnHeadings()) {
        out += "{\\b ";
        appendEscaped(out, heading);
        out += '}';
        out += kCellEnd;
    }
    out += kRowEnd;
    for (const RenderedEntry& entry : entries) {
        const RenderedNode& n = entry.node;
        appendRow(out, {&n.name, &empty, &n.renamedName, &n.activeTimeString});
        for (const RenderedNode& c : entry.children)
            appendRow(out, {&n.name, &c.name, &c.renamedName, &c.activeTimeString});
    }
    out += "\\pard\n}\n";
    return out;
}

} // namespace corvale::RtfWriter
