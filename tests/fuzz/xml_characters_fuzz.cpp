// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// libFuzzer target: whatever text reaches the XML writer, what it writes holds
// only XML 1.0 characters (strict readers refuse a whole file over one), is
// valid UTF-8, and reads back. The input is read as a property list when it
// is one, and its bytes are also taken as UTF-8 and as UTF-16 text for a key
// and a value, which is how window titles and imported names arrive.

#include "plist/PropertyList.h"
#include "plist/XmlCharacters.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace corvale;

namespace {

[[noreturn]] void fail(const char* what, const QByteArray& xml)
{
    std::fprintf(stderr, "%s\n%.*s\n", what, static_cast<int>(xml.size()), xml.constData());
    std::abort();
}

// Decodes strict UTF-8 and checks every character, and that the only
// character reference is the carriage return's.
void checkWritten(const QByteArray& xml)
{
    const auto* p = reinterpret_cast<const unsigned char*>(xml.constData());
    const auto* end = p + xml.size();
    while (p < end) {
        char32_t c = *p;
        int more = 0;
        if (c < 0x80) {
            more = 0;
        } else if ((c & 0xE0) == 0xC0) {
            c &= 0x1F;
            more = 1;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F;
            more = 2;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07;
            more = 3;
        } else {
            fail("not UTF-8", xml);
        }
        if (end - p <= more)
            fail("truncated UTF-8", xml);
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                fail("not UTF-8", xml);
            c = (c << 6) | (p[i] & 0x3F);
        }
        static constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
        if (c < shortest[more] || (c >= 0xD800 && c <= 0xDFFF))
            fail("overlong or surrogate UTF-8", xml);
        if (!XmlCharacters::isAllowed(c))
            fail("a character XML cannot hold", xml);
        if (c == '&' && end - p >= 2 && p[1] == '#' && (end - p < 5 || std::memcmp(p, "&#13;", 5) != 0))
            fail("a character reference other than &#13;", xml);
        p += more + 1;
    }
}

void writeAndCheck(const PlistValue& value)
{
    const QByteArray xml = Plist::toXml(value);
    checkWritten(xml);
    if (!Plist::parse(xml).ok())
        fail("what we wrote does not read back", xml);
}

void checkText(const QString& text)
{
    const QString clean = XmlCharacters::cleaned(text);
    if (clean.size() != text.size())
        std::abort();
    PlistDictionary dictionary;
    dictionary.insert(text, PlistValue(text));
    dictionary.insert(QStringLiteral("Cleaned"), PlistValue(clean));
    writeAndCheck(PlistValue(PlistArray{PlistValue(std::move(dictionary))}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (auto parsed = Plist::parse(bytes); parsed.ok())
        writeAndCheck(parsed.value());
    checkText(QString::fromUtf8(bytes));
    // Raw code units, lone surrogates and all (copied: the input may be unaligned).
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    checkText(QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size())));
    return 0;
}
