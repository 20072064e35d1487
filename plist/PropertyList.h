// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Our own property-list value: string, real, integer, boolean, date, data,
// array, and a dictionary that keeps its key order, with readers and writers
// of Apple's XML and binary formats (PropertyList*, PlistXmlWriter).

#include "base/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace corvale {

class PlistValue;

using PlistArray = std::vector<PlistValue>;

// A dictionary that keeps insertion order. Lookups are linear: the
// dictionaries of our files hold a handful of keys each.
class PlistDictionary
{
public:
    using Entry = std::pair<QString, PlistValue>;

    PlistDictionary() = default;
    // As the readers of the formats do, a repeated key keeps the place of its
    // first entry and the value of its last. Linear in the number of entries.
    static PlistDictionary fromEntries(std::vector<Entry> entries);

    // Defined below PlistValue, which they need complete.
    bool isEmpty() const;
    std::size_t size() const;

    bool contains(const QString& key) const;
    // The value under the key, or nullptr.
    const PlistValue* find(const QString& key) const;
    PlistValue* find(const QString& key);
    // Replaces the value in place when the key exists, else appends it.
    void insert(const QString& key, PlistValue value);
    bool remove(const QString& key);

    const std::vector<Entry>& entries() const { return m_entries; }
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;
    void reserve(std::size_t n);

    bool operator==(const PlistDictionary& other) const;

private:
    std::vector<Entry> m_entries;
};

class PlistValue
{
public:
    enum class Type
    {
        None,
        String,
        Real,
        Integer,
        Boolean,
        Date,
        Data,
        Array,
        Dictionary
    };

    PlistValue() = default;           // None: "absent"
    PlistValue(const char*) = delete; // say QStringLiteral or QString explicitly
    PlistValue(QString s) : m_v(std::move(s)) {}
    PlistValue(double d) : m_v(d) {}
    PlistValue(std::int64_t i) : m_v(i) {}
    PlistValue(int i) : m_v(static_cast<std::int64_t>(i)) {}
    PlistValue(bool b) : m_v(b) {}
    PlistValue(QDateTime d) : m_v(Date{std::move(d)}) {}
    PlistValue(QByteArray data) : m_v(std::move(data)) {}
    PlistValue(PlistArray a) : m_v(std::make_shared<PlistArray>(std::move(a))) {}
    PlistValue(PlistDictionary d) : m_v(std::make_shared<PlistDictionary>(std::move(d))) {}

    Type type() const;
    bool isNone() const { return type() == Type::None; }
    bool isString() const { return type() == Type::String; }
    bool isReal() const { return type() == Type::Real; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isNumber() const { return isReal() || isInteger(); }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isDate() const { return type() == Type::Date; }
    bool isData() const { return type() == Type::Data; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Typed reads. A value of another type yields the empty/zero value.
    QString toString() const;
    double toReal() const;          // integers convert; booleans do not
    std::int64_t toInteger() const; // reals truncate; booleans do not
    bool toBool() const;
    QDateTime toDate() const; // UTC
    QByteArray toData() const;
    const PlistArray& toArray() const;
    const PlistDictionary& toDictionary() const;
    // Mutable access; the value must be of that type. Containers are shared
    // between copies until written (copy on write).
    PlistArray& array();
    PlistDictionary& dictionary();

    bool operator==(const PlistValue& other) const;

private:
    struct Date
    {
        QDateTime value;
        bool operator==(const Date&) const = default;
    };
    std::variant<std::monostate, QString, double, std::int64_t, bool, Date, QByteArray,
                 std::shared_ptr<PlistArray>, std::shared_ptr<PlistDictionary>>
        m_v;
};

inline bool PlistDictionary::isEmpty() const
{
    return m_entries.empty();
}
inline std::size_t PlistDictionary::size() const
{
    return m_entries.size();
}
inline std::vector<PlistDictionary::Entry>::const_iterator PlistDictionary::begin() const
{
    return m_entries.begin();
}
inline std::vector<PlistDictionary::Entry>::const_iterator PlistDictionary::end() const
{
    return m_entries.end();
}
inline void PlistDictionary::reserve(std::size_t n)
{
    m_entries.reserve(n);
}

namespace Plist {

// Reads XML or binary property lists, whichever the bytes are. Malformed input
// gives an error, never a crash or an exception; so do nesting deeper than 512
// levels and reference cycles. Integers above INT64_MAX (up to UINT64_MAX, as
// the format allows) read as the nearest real; larger ones are errors. An
// empty <plist/> reads as None. A repeated dictionary key keeps its first
// place and its last value.
Result<PlistValue> parse(const QByteArray& bytes);
Result<PlistValue> readFile(const QString& path);

// Apple's published XML format: the header and DOCTYPE, tab indentation,
// dictionaries in key order, <real>, <data> in base64, <date> in ISO 8601 UTC
// to the second. None values inside containers are left out; a None root
// writes an empty <plist>. Reals are written in their shortest exact form.
QByteArray toXml(const PlistValue& value);
// The "bplist00" format; dates keep milliseconds.
QByteArray toBinary(const PlistValue& value);

enum class Format
{
    Xml,
    Binary
};
// Replaces the file as a whole or not at all: the old file stays whole if writing fails.
Status writeFile(const QString& path, const PlistValue& value, Format format = Format::Xml);

} // namespace Plist
} // namespace corvale
