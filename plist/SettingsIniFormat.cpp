// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/SettingsIniFormat.h"

#include <QList>
#include <algorithm>
#include <cstring>
#include <vector>

namespace corvale {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Letters, digits and "_-." as they are, a slash as a backslash, every other
// character as %XX (up to U+00FF) or %UXXXX.
void appendEscapedKey(QByteArray& out, const QString& key)
{
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if (isAsciiLetterOrDigit(c) || c == '_' || c == '-' || c == '.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHexDigits[c / 16];
            out += kHexDigits[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHexDigits[(c >> shift) & 0xF];
        }
    }
}

QString unescapedKey(QByteArrayView text)
{
    QString key;
    QByteArray pending; // bytes as they stand, read as UTF-8
    const auto flush = [&] {
        key += QString::fromUtf8(pending);
        pending.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            pending += '/';
            continue;
        }
        const bool wide = c == '%' && i + 5 < text.size() && text[i + 1] == 'U';
        const int width = wide ? 4 : 2;
        const qsizetype first = i + (wide ? 2 : 1);
        int code = c == '%' && first + width <= text.size() ? 0 : -1;
        for (qsizetype j = first; code >= 0 && j < first + width; ++j)
            code = hexValue(text[j]) < 0 ? -1 : code * 16 + hexValue(text[j]);
        if (code < 0) {
            pending += c;
            continue;
        }
        flush();
        key += QChar(char16_t(code));
        i = first + width - 1;
    }
    flush();
    return key;
}

// "[General]" holds the keys without a section; a section of that name is "[%General]".
QByteArray sectionLine(const QString& section)
{
    if (section.isEmpty())
        return QByteArrayLiteral("[General]\n");
    QByteArray line = "[";
    if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        line += '%';
    appendEscapedKey(line, section);
    return line + "]\n";
}

} // namespace

SettingsIniFormat::Entries SettingsIniFormat::parse(const QByteArray& text)
{
    Entries entries;
    QString section;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (line.endsWith('\r'))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            QByteArray name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = unescapedKey(name.mid(1));
            else
                section = unescapedKey(name);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QString key = unescapedKey(line.left(equals).trimmed());
        QByteArray value = line.mid(equals + 1).trimmed();
        // A backslash at the end of a line goes on on the next one.
        while (value.endsWith('\\') && n + 1 < lines.size()) {
            qsizetype backslashes = 0;
            while (backslashes < value.size() && value[value.size() - 1 - backslashes] == '\\')
                ++backslashes;
            if (backslashes % 2 == 0)
                break;
            value.chop(1);
            QByteArray next = lines[++n];
            if (next.endsWith('\r'))
                next.chop(1);
            value += next;
            value = value.trimmed();
        }
        if (!key.isEmpty())
            entries[section.isEmpty() ? key : section + QLatin1Char('/') + key] = value;
    }
    return entries;
}

QByteArray SettingsIniFormat::serialise(const Entries& entries)
{
    // Sections in order, "General" (the keys without one) first; keys in order within each.
    std::map<QString, std::vector<Entries::const_iterator>> sections;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        const qsizetype slash = entry->first.indexOf(QLatin1Char('/'));
        sections[slash < 0 ? QString() : entry->first.left(slash)].push_back(entry);
    }
    QByteArray out;
    for (const auto& [section, keys] : sections) {
        if (!out.isEmpty())
            out += '\n';
        out += sectionLine(section);
        for (const Entries::const_iterator& entry : keys) {
            appendEscapedKey(out, section.isEmpty() ? entry->first : entry->first.mid(section.size() + 1));
            out += '=';
            out += entry->second;
            out += '\n';
        }
    }
    return out;
}

QByteArray SettingsIniFormat::escapedValue(const QString& value)
{
    // What QSettings makes of a string before it escapes it: one that holds
    // a NUL is wrapped, one that begins with "@" gets a second one.
    QString text = value;
    if (text.contains(QChar(0)))
        text = QStringLiteral("@String(") + text + QLatin1Char(')');
    else if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));

    QByteArray out;
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    // Characters beyond ASCII go out as UTF-8, a run at a time (surrogate pairs whole).
    qsizetype wideFrom = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i].unicode() : 0;
        if (i < text.size() && c >= 0x80) {
            if (wideFrom < 0)
                wideFrom = i;
            escapeNextIfHexDigit = false;
            continue;
        }
        if (wideFrom >= 0) {
            out += QStringView(text).sliced(wideFrom, i - wideFrom).toUtf8();
            wideFrom = -1;
        }
        if (i == text.size())
            break;
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // "\x1" followed by "a" would read as "\x1a": the digit is escaped too.
        if (escapeNextIfHexDigit && isHexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (c) {
        case 0:
            out += "\\0";
            escapeNextIfHexDigit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfHexDigit = true;
            } else {
                out += char(c);
            }
        }
    }
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

std::optional<QString> SettingsIniFormat::unescapedValue(const QByteArray& text)
{
    // Collected as UTF-8 bytes; escapes add characters.
    QString value;
    QByteArray pending;
    const auto flush = [&] {
        value += QString::fromUtf8(pending);
        pending.clear();
    };
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            inQuotes = !inQuotes;
            if (!inQuotes) {
                while (i + 1 < text.size() && isSpace(text[i + 1]))
                    ++i;
            }
            continue;
        }
        if (c != '\\' || i + 1 == text.size()) {
            pending += c;
            continue;
        }
        const char next = text[++i];
        const char* const simple = "a\ab\bf\fn\nr\rt\tv\v\"\"''??\\\\";
        if (const char* found = std::strchr(simple, next); found && next && (found - simple) % 2 == 0) {
            pending += found[1];
        } else if (next == 'x') {
            char32_t code = 0;
            while (i + 1 < text.size() && hexValue(text[i + 1]) >= 0 && code <= 0x10FFFF)
                code = code * 16 + char32_t(hexValue(text[++i]));
            flush();
            value += QString::fromUcs4(&code, 1);
        } else if (next >= '0' && next <= '7') {
            char32_t code = char32_t(next - '0');
            for (int digits = 1;
                 digits < 3 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++digits)
                code = code * 8 + char32_t(text[++i] - '0');
            flush();
            value += QString::fromUcs4(&code, 1);
        }
        // Any other escaped character is dropped, as QSettings drops it.
    }
    flush();
    if (value.startsWith(QLatin1Char('@'))) {
        if (value.startsWith(QLatin1String("@@")))
            return value.mid(1);
        for (const QLatin1String wrapper : {QLatin1String("@String("), QLatin1String("@ByteArray(")}) {
            if (value.startsWith(wrapper) && value.endsWith(QLatin1Char(')')))
                return value.mid(wrapper.size(), value.size() - wrapper.size() - 1);
        }
        if (value.startsWith(QLatin1String("@Invalid(")) || value.startsWith(QLatin1String("@Variant(")))
            return std::nullopt;
    }
    return value;
}

} // namespace corvale
