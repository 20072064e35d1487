// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/PropertyList.h"

#include "base/AtomicFileWriter.h"
#include "base/ReadableFile.h"
#include "plist/PlistXmlWriter.h"
#include "plist/PropertyListBinaryReader.h"
#include "plist/PropertyListBinaryWriter.h"
#include "plist/PropertyListXmlReader.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace corvale {

PlistDictionary PlistDictionary::fromEntries(std::vector<Entry> entries)
{
    PlistDictionary dictionary;
    // Our records hold a handful of keys: comparing pairs is cheapest there.
    // Large dictionaries (hostile input, mostly) use a hash to stay linear.
    constexpr std::size_t kPairwiseLimit = 16;
    bool repeated = false;
    if (entries.size() <= kPairwiseLimit) {
        for (std::size_t i = 1; i < entries.size() && !repeated; ++i) {
            for (std::size_t j = 0; j < i && !repeated; ++j)
                repeated = entries[i].first == entries[j].first;
        }
        if (!repeated) {
            dictionary.m_entries = std::move(entries);
            return dictionary;
        }
    }
    QHash<QString, std::size_t> placeOfKey;
    placeOfKey.reserve(static_cast<qsizetype>(entries.size()));
    dictionary.m_entries.reserve(entries.size());
    for (Entry& entry : entries) {
        const auto found = placeOfKey.constFind(entry.first);
        if (found != placeOfKey.constEnd()) {
            dictionary.m_entries[*found].second = std::move(entry.second);
        } else {
            placeOfKey.insert(entry.first, dictionary.m_entries.size());
            dictionary.m_entries.push_back(std::move(entry));
        }
    }
    return dictionary;
}

bool PlistDictionary::contains(const QString& key) const
{
    return find(key) != nullptr;
}

const PlistValue* PlistDictionary::find(const QString& key) const
{
    for (const Entry& entry : m_entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

PlistValue* PlistDictionary::find(const QString& key)
{
    for (Entry& entry : m_entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

void PlistDictionary::insert(const QString& key, PlistValue value)
{
    if (PlistValue* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    m_entries.emplace_back(key, std::move(value));
}

bool PlistDictionary::remove(const QString& key)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->first == key) {
            m_entries.erase(it);
            return true;
        }
    }
    return false;
}

bool PlistDictionary::operator==(const PlistDictionary& other) const
{
    return m_entries == other.m_entries;
}

PlistValue::Type PlistValue::type() const
{
    switch (m_v.index()) {
    case 1:
        return Type::String;
    case 2:
        return Type::Real;
    case 3:
        return Type::Integer;
    case 4:
        return Type::Boolean;
    case 5:
        return Type::Date;
    case 6:
        return Type::Data;
    case 7:
        return Type::Array;
    case 8:
        return Type::Dictionary;
    default:
        return Type::None;
    }
}

QString PlistValue::toString() const
{
    if (const QString* s = std::get_if<QString>(&m_v))
        return *s;
    return {};
}

double PlistValue::toReal() const
{
    if (const double* d = std::get_if<double>(&m_v))
        return *d;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&m_v))
        return static_cast<double>(*i);
    return 0.0;
}

std::int64_t PlistValue::toInteger() const
{
    if (const std::int64_t* i = std::get_if<std::int64_t>(&m_v))
        return *i;
    if (const double* d = std::get_if<double>(&m_v)) {
        // Converting a NaN or an out-of-range double is undefined: saturate.
        if (std::isnan(*d))
            return 0;
        if (*d >= 9223372036854775808.0)
            return std::numeric_limits<std::int64_t>::max();
        if (*d < -9223372036854775808.0)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*d);
    }
    return 0;
}

bool PlistValue::toBool() const
{
    if (const bool* b = std::get_if<bool>(&m_v))
        return *b;
    return false;
}

QDateTime PlistValue::toDate() const
{
    if (const Date* d = std::get_if<Date>(&m_v))
        return d->value.toUTC();
    return {};
}

QByteArray PlistValue::toData() const
{
    if (const QByteArray* data = std::get_if<QByteArray>(&m_v))
        return *data;
    return {};
}

const PlistArray& PlistValue::toArray() const
{
    static const PlistArray empty;
    if (const auto* a = std::get_if<std::shared_ptr<PlistArray>>(&m_v))
        return **a;
    return empty;
}

const PlistDictionary& PlistValue::toDictionary() const
{
    static const PlistDictionary empty;
    if (const auto* d = std::get_if<std::shared_ptr<PlistDictionary>>(&m_v))
        return **d;
    return empty;
}

// A value of another type becomes an empty container rather than undefined
// behaviour: callers building a tree can write `value.array().push_back(...)`.
PlistArray& PlistValue::array()
{
    auto* a = std::get_if<std::shared_ptr<PlistArray>>(&m_v);
    if (!a) {
        m_v = std::make_shared<PlistArray>();
        a = std::get_if<std::shared_ptr<PlistArray>>(&m_v);
    } else if (a->use_count() > 1) {
        *a = std::make_shared<PlistArray>(**a);
    }
    return **a;
}

PlistDictionary& PlistValue::dictionary()
{
    auto* d = std::get_if<std::shared_ptr<PlistDictionary>>(&m_v);
    if (!d) {
        m_v = std::make_shared<PlistDictionary>();
        d = std::get_if<std::shared_ptr<PlistDictionary>>(&m_v);
    } else if (d->use_count() > 1) {
        *d = std::make_shared<PlistDictionary>(**d);
    }
    return **d;
}

bool PlistValue::operator==(const PlistValue& other) const
{
    if (m_v.index() != other.m_v.index())
        return false;
    // Containers compare by content, not by the shared pointer.
    if (const auto* a = std::get_if<std::shared_ptr<PlistArray>>(&m_v))
        return *a == std::get<std::shared_ptr<PlistArray>>(other.m_v) ||
               **a == *std::get<std::shared_ptr<PlistArray>>(other.m_v);
    if (const auto* d = std::get_if<std::shared_ptr<PlistDictionary>>(&m_v))
        return *d == std::get<std::shared_ptr<PlistDictionary>>(other.m_v) ||
               **d == *std::get<std::shared_ptr<PlistDictionary>>(other.m_v);
    return m_v == other.m_v;
}

namespace Plist {

Result<PlistValue> parse(const QByteArray& bytes)
{
    if (PropertyListBinaryReader::isBinary(bytes))
        return PropertyListBinaryReader::parse(bytes);
    return PropertyListXmlReader::parse(bytes);
}

Result<PlistValue> readFile(const QString& path)
{
    const Result<QByteArray> bytes = ReadableFile::read(path);
    if (!bytes)
        return Error{bytes.error()};
    Result<PlistValue> result = parse(*bytes);
    if (!result)
        return Result<PlistValue>::failure(QStringLiteral("%1: %2").arg(path, result.error()));
    return result;
}

QByteArray toXml(const PlistValue& value)
{
    return PlistXmlWriter::write(value);
}

QByteArray toBinary(const PlistValue& value)
{
    return PropertyListBinaryWriter::write(value);
}

Status writeFile(const QString& path, const PlistValue& value, Format format)
{
    return AtomicFileWriter::writeFile(path, format == Format::Binary ? toBinary(value) : toXml(value));
}

} // namespace Plist
} // namespace corvale
