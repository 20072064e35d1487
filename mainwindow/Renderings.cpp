// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/Renderings.h"

#include "base/Localized.h"
#include "mainwindow/RtfWriter.h"

#include <algorithm>
#include <string_view>

namespace corvale::Renderings {

namespace {

bool breaksLine(char16_t c)
{
    switch (c) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// Writes one row straight into the output: room for the worst case is made
// first and the string is cut to what was written when the row is done, which
// keeps the many short appends of a large copy out of the string's bookkeeping.
class RowWriter
{
public:
    RowWriter(QString& out, qsizetype room) : m_out(out)
    {
        const qsizetype start = out.size();
        out.resize(start + room);
        m_p = reinterpret_cast<char16_t*>(out.data()) + start;
    }
    ~RowWriter() { m_out.resize(m_p - reinterpret_cast<const char16_t*>(m_out.constData())); }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void literal(std::u16string_view text) { m_p = std::copy(text.begin(), text.end(), m_p); }
    void character(char16_t c) { *m_p++ = c; }

    // &, <, > and " as entities: names are outside input (any web page sets
    // its own window title).
    void htmlEscaped(const QString& text)
    {
        for (const char16_t c : units(text)) {
            switch (c) {
            case u'&':
                literal(u"&amp;");
                break;
            case u'<':
                literal(u"&lt;");
                break;
            case u'>':
                literal(u"&gt;");
                break;
            case u'"':
                literal(u"&quot;");
                break;
            default:
                *m_p++ = c;
            }
        }
    }
    // Tabs and line breaks as blanks.
    void singleLine(const QString& text)
    {
        for (const char16_t c : units(text))
            *m_p++ = breaksLine(c) ? u' ' : c;
    }

    static constexpr qsizetype kMostHtmlUnitsPerUnit = 6; // "&quot;"

private:
    static std::u16string_view units(const QString& text)
    {
        return {QStringView(text).utf16(), std::size_t(text.size())};
    }

    QString& m_out;
    char16_t* m_p = nullptr;
};

qsizetype totalSize(std::initializer_list<const QString*> fields)
{
    qsizetype size = 0;
    for (const QString* field : fields)
        size += field->size();
    return size;
}

void appendHtmlRow(QString& out, std::initializer_list<const QString*> cells)
{
    RowWriter row(out, totalSize(cells) * RowWriter::kMostHtmlUnitsPerUnit + 48);
    row.literal(u"<tr>");
    for (const QString* cell : cells) {
        row.literal(u"<td>");
        row.htmlEscaped(*cell);
        row.literal(u"</td>");
    }
    row.literal(u"</tr>\n");
}

void appendTabbedRow(QString& out, std::initializer_list<const QString*> fields)
{
    RowWriter row(out, totalSize(fields) + qsizetype(fields.size()) + 1);
    bool first = true;
    for (const QString* field : fields) {
        if (!first)
            row.character(u'\t');
        first = false;
        row.singleLine(*field);
    }
    row.character(u'\n');
}

} // namespace

std::size_t rowCount(const RenderedEntries& entries)
{
    std::size_t rows = entries.size();
    for (const RenderedEntry& entry : entries)
        rows += entry.children.size();
    return rows;
}

std::size_t textLength(const RenderedEntries& entries)
{
    std::size_t length = 0;
    for (const RenderedEntry& entry : entries) {
        const RenderedNode& n = entry.node;
        length += std::size_t(n.name.size() + n.renamedName.size() + n.activeTimeString.size());
        for (const RenderedNode& c : entry.children)
            length +=
                std::size_t(n.name.size() + c.name.size() + c.renamedName.size() + c.activeTimeString.size());
    }
    return length;
}

QString singleLine(const QString& text)
{
    const char16_t* units = QStringView(text).utf16();
    if (std::none_of(units, units + text.size(), breaksLine))
        return text;
    QString line;
    {
        RowWriter writer(line, text.size());
        writer.singleLine(text);
    }
    return line;
}

QString html(const RenderedEntries& entries)
{
    static const QString empty;
    QString out;
    // Escapes make names longer; an eighth more covers the usual titles.
    const std::size_t length = textLength(entries);
    out.reserve(qsizetype(160 + length + length / 8 + rowCount(entries) * 40));
    out += QLatin1String("<html><body><style>body { font-family: helvetica; }</style><table>");
    out += QLatin1String("<tr>");
    for (const QString& heading : columnHeadings())
        out += QLatin1String("<th>") + heading.toHtmlEscaped() + QLatin1String("</th>");
    out += QLatin1String("</tr>\n");
    for (const RenderedEntry& entry : entries) {
        const RenderedNode& n = entry.node;
        appendHtmlRow(out, {&n.name, &empty, &n.renamedName, &n.activeTimeString});
        for (const RenderedNode& c : entry.children)
            appendHtmlRow(out, {&n.name, &c.name, &c.renamedName, &c.activeTimeString});
        out += u'\n';
    }
    out += QLatin1String("</table></body></html>");
    return out;
}

QByteArray rtf(const RenderedEntries& entries)
{
    return RtfWriter::table(entries);
}

QString tabSeparated(const RenderedEntries& entries)
{
    static const QString empty;
    QString out;
    out.reserve(qsizetype(textLength(entries) + rowCount(entries) * 5 + entries.size()));
    for (const RenderedEntry& entry : entries) {
        const RenderedNode& n = entry.node;
        appendTabbedRow(out, {&n.name, &empty, &n.renamedName, &n.activeTimeString});
        if (entry.isApplication) {
            for (const RenderedNode& c : entry.children)
                appendTabbedRow(out, {&n.name, &c.name, &c.renamedName, &c.activeTimeString});
        }
        out += u'\n';
    }
    return out;
}

QString plainText(const RenderedEntries& entries)
{
    QString out;
    out.reserve(qsizetype(entries.size() * 48));
    for (const RenderedEntry& entry : entries) {
        const RenderedNode& n = entry.node;
        const bool renamed = n.renamedName != n.name;
        RowWriter row(out,
                      n.renamedName.size() + n.activeTimeString.size() + (renamed ? n.name.size() : 0) + 6);
        row.singleLine(n.renamedName);
        row.literal(u", ");
        row.singleLine(n.activeTimeString);
        if (renamed) {
            row.literal(u" - ");
            row.singleLine(n.name);
        }
        row.character(u'\n');
    }
    return out;
}

std::array<QString, 4> columnHeadings()
{
    // Qualified: lupdate takes the namespace of the call for its context.
    return {corvale::localized("Application", "a column of copied timers"),
            corvale::localized("Window", "a column of copied timers"),
            corvale::localized("Original Name", "a column of copied timers: the name before a rename"),
            corvale::localized("Time", "a column of copied timers")};
}

} // namespace corvale::Renderings
