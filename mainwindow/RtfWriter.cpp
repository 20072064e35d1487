#include "mainwindow/RtfWriter.h"

#include <cstdint>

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

void appendUnicodeEscape(QByteArray& out, char16_t unit)
{
    out += "\\u";
    out += QByteArray::number(static_cast<std::int16_t>(unit));
    out += '?';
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
    // Runs of escapes go into a group of their own: some readers otherwise
    // drop the letters that follow an escape up to the next blank.
    bool inEscapeGroup = false;
    const auto leaveEscapeGroup = [&] {
        if (inEscapeGroup)
            out += '}';
        inEscapeGroup = false;
    };
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        const bool lineBreak = c < 0x20 || c == 0x85 || c == 0x2028 || c == 0x2029;
        if (c >= 0x7F && !lineBreak) {
            if (!inEscapeGroup)
                out += '{';
            inEscapeGroup = true;
            appendUnicodeEscape(out, c);
            continue;
        }
        leaveEscapeGroup();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (lineBreak) {
            out += ' ';
        } else {
            out += char(c);
        }
    }
    leaveEscapeGroup();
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
    std::size_t rows = entries.size() + 1;
    for (const RenderedEntry& entry : entries)
        rows += entry.children.size();
    out.reserve(qsizetype(sizeof kDocumentStart + rows * 160));

    out += kDocumentStart;
    out += kRowStart;
    for (const char* heading : {"Application", "Window", "Original Name", "Time"}) {
        out += "{\\b ";
        out += heading;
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
