#include "mainwindow/Renderings.h"

#include "mainwindow/RtfWriter.h"

#include <algorithm>

namespace corvale::Renderings {

namespace {

bool breaksLine(QChar c)
{
    switch (c.unicode()) {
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

void appendEscapedHtml(QString& out, const QString& text)
{
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
}

void appendHtmlCells(QString& out, std::initializer_list<const QString*> cells)
{
    out += QLatin1String("<tr>");
    for (const QString* cell : cells) {
        out += QLatin1String("<td>");
        appendEscapedHtml(out, *cell);
        out += QLatin1String("</td>");
    }
    out += QLatin1String("</tr>\n");
}

void appendTabbed(QString& out, std::initializer_list<const QString*> fields)
{
    bool first = true;
    for (const QString* field : fields) {
        if (!first)
            out += u'\t';
        first = false;
        out += singleLine(*field);
    }
    out += u'\n';
}

std::size_t rowCount(const RenderedEntries& entries)
{
    std::size_t rows = entries.size();
    for (const RenderedEntry& entry : entries)
        rows += entry.children.size();
    return rows;
}

} // namespace

QString singleLine(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), breaksLine))
        return text;
    QString line = text;
    for (QChar& c : line) {
        if (breaksLine(c))
            c = u' ';
    }
    return line;
}

QString html(const RenderedEntries& entries)
{
    static const QString empty;
    QString out;
    out.reserve(qsizetype(160 + rowCount(entries) * 96));
    out += QLatin1String("<html><body><style>body { font-family: helvetica; }</style><table>");
    out += QLatin1String("<tr><th>Application</th><th>Window</th><th>Original Name</th><th>Time</th></tr>\n");
    for (const RenderedEntry& entry : entries) {
        const RenderedNode& n = entry.node;
        appendHtmlCells(out, {&n.name, &empty, &n.renamedName, &n.activeTimeString});
        for (const RenderedNode& c : entry.children)
            appendHtmlCells(out, {&n.name, &c.name, &c.renamedName, &c.activeTimeString});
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
    out.reserve(qsizetype(rowCount(entries) * 64));
    for (const RenderedEntry& entry : entries) {
        const RenderedNode& n = entry.node;
        appendTabbed(out, {&n.name, &empty, &n.renamedName, &n.activeTimeString});
        if (entry.isApplication) {
            for (const RenderedNode& c : entry.children)
                appendTabbed(out, {&n.name, &c.name, &c.renamedName, &c.activeTimeString});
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
        out += singleLine(n.renamedName);
        out += QLatin1String(", ");
        out += singleLine(n.activeTimeString);
        if (n.renamedName != n.name) {
            out += QLatin1String(" - ");
            out += singleLine(n.name);
        }
        out += u'\n';
    }
    return out;
}

} // namespace corvale::Renderings
