// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/PropertyListBinaryWriter.h"

#include <cstring>

namespace corvale {

namespace {

constexpr std::int64_t kReferenceDateMSecs = 978307200000LL;

unsigned bytesFor(std::uint64_t value)
{
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFFFFULL)
        return 4;
    return 8;
}

std::int64_t dateKey(const QDateTime& date)
{
    return date.isValid() ? date.toMSecsSinceEpoch() : kReferenceDateMSecs;
}

std::uint64_t realBits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

QByteArray PropertyListBinaryWriter::write(const PlistValue& value)
{
    PropertyListBinaryWriter writer;
    Census census;
    census.count(value);
    writer.reserve(census);
    writer.flatten(value);
    writer.m_refSize = bytesFor(writer.m_objects.size() - 1);
    writer.m_out.reserve(writer.m_objects.size() * 16 + 64);
    writer.m_out.append("bplist00");
    std::vector<std::uint64_t> offsets;
    offsets.reserve(writer.m_objects.size());
    for (const Object& object : writer.m_objects) {
        offsets.push_back(writer.m_out.size());
        writer.writeObject(object);
    }
    const std::uint64_t offsetTable = writer.m_out.size();
    const unsigned offsetSize = bytesFor(offsets.back());
    for (const std::uint64_t offset : offsets)
        writer.writeBigEndian(offset, offsetSize);
    writer.m_out.append(6, '\0');
    writer.m_out.push_back(static_cast<char>(offsetSize));
    writer.m_out.push_back(static_cast<char>(writer.m_refSize));
    writer.writeBigEndian(writer.m_objects.size(), 8);
    writer.writeBigEndian(0, 8); // the top object
    writer.writeBigEndian(offsetTable, 8);
    return QByteArray(writer.m_out.data(), static_cast<qsizetype>(writer.m_out.size()));
}

// Sizing the tables once saves rehashing them as a large tree is flattened.
void PropertyListBinaryWriter::Census::count(const PlistValue& value)
{
    ++values;
    switch (value.type()) {
    case PlistValue::Type::String:
        ++strings;
        break;
    case PlistValue::Type::Data:
        ++data;
        break;
    case PlistValue::Type::Integer:
        ++integers;
        break;
    case PlistValue::Type::Real:
        ++reals;
        break;
    case PlistValue::Type::Date:
        ++dates;
        break;
    case PlistValue::Type::Array:
        for (const PlistValue& item : value.toArray())
            count(item);
        break;
    case PlistValue::Type::Dictionary:
        strings += value.toDictionary().size();
        values += value.toDictionary().size();
        for (const auto& entry : value.toDictionary())
            count(entry.second);
        break;
    default:
        break;
    }
}

void PropertyListBinaryWriter::reserve(const Census& census)
{
    m_objects.reserve(census.values);
    m_refs.reserve(census.values);
    m_strings.reserve(census.strings);
    m_data.reserve(census.data);
    m_integers.reserve(census.integers);
    m_reals.reserve(census.reals);
    m_dates.reserve(census.dates);
}

std::uint64_t PropertyListBinaryWriter::addObject(Object object)
{
    m_objects.push_back(object);
    return m_objects.size() - 1;
}

// Keys and string values share their objects, as in Apple's writer.
std::uint64_t PropertyListBinaryWriter::flattenString(const QString& text, const PlistValue* value)
{
    // QStringView: QString::utf16() copies a literal's text into the string
    // itself, and the text may be a temporary copy of the tree's own.
    const std::u16string_view view(QStringView(text).utf16(), static_cast<std::size_t>(text.size()));
    const auto [it, inserted] = m_strings.try_emplace(view, m_objects.size());
    if (inserted)
        addObject({value, value ? nullptr : &text});
    return it->second;
}

// Numbers objects depth first, a dictionary's keys before its values, and
// stores equal scalars once.
std::uint64_t PropertyListBinaryWriter::flatten(const PlistValue& value)
{
    auto unique = [&](auto& table, const auto& key) {
        const auto [it, inserted] = table.try_emplace(key, m_objects.size());
        if (inserted)
            addObject({&value});
        return it->second;
    };
    switch (value.type()) {
    case PlistValue::Type::String:
        // The tree owns the text: the view into this copy stays valid.
        return flattenString(value.toString(), &value);
    case PlistValue::Type::Integer:
        return unique(m_integers, value.toInteger());
    case PlistValue::Type::Real:
        return unique(m_reals, realBits(value.toReal()));
    case PlistValue::Type::Date:
        return unique(m_dates, dateKey(value.toDate()));
    case PlistValue::Type::Data: {
        const QByteArray data = value.toData();
        return unique(m_data, std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    }
    case PlistValue::Type::Boolean: {
        std::uint64_t& id = m_booleans[value.toBool() ? 1 : 0];
        if (id == ~std::uint64_t(0))
            id = addObject({&value});
        return id;
    }
    case PlistValue::Type::None:
        return addObject({&value});
    case PlistValue::Type::Array: {
        const std::uint64_t id = addObject({&value});
        std::vector<std::uint64_t> refs;
        refs.reserve(value.toArray().size());
        for (const PlistValue& item : value.toArray()) {
            if (!item.isNone()) // None stands for "absent"
                refs.push_back(flatten(item));
        }
        m_objects[id].firstRef = m_refs.size();
        m_objects[id].refCount = refs.size();
        m_refs.insert(m_refs.end(), refs.begin(), refs.end());
        return id;
    }
    case PlistValue::Type::Dictionary: {
        const std::uint64_t id = addObject({&value});
        const PlistDictionary& dictionary = value.toDictionary();
        std::vector<std::uint64_t> refs;
        refs.reserve(2 * dictionary.size());
        for (const auto& [key, item] : dictionary) {
            if (!item.isNone())
                refs.push_back(flattenString(key, nullptr));
        }
        const std::size_t keyCount = refs.size();
        for (const auto& [key, item] : dictionary) {
            if (!item.isNone())
                refs.push_back(flatten(item));
        }
        m_objects[id].firstRef = m_refs.size();
        m_objects[id].refCount = keyCount;
        m_refs.insert(m_refs.end(), refs.begin(), refs.end());
        return id;
    }
    }
    return addObject({&value});
}

void PropertyListBinaryWriter::writeBigEndian(std::uint64_t value, unsigned width)
{
    char bytes[8];
    for (unsigned i = 0; i < width; ++i)
        bytes[i] = static_cast<char>(value >> (8 * (width - 1 - i)));
    m_out.append(bytes, width);
}

void PropertyListBinaryWriter::writeMarker(unsigned kind, std::uint64_t count)
{
    if (count < 15) {
        m_out.push_back(static_cast<char>(kind << 4 | count));
        return;
    }
    m_out.push_back(static_cast<char>(kind << 4 | 0x0F));
    writeInteger(static_cast<std::int64_t>(count));
}

// One, two and four bytes are read as unsigned, eight as signed.
void PropertyListBinaryWriter::writeInteger(std::int64_t value)
{
    const unsigned width = value < 0 ? 8 : bytesFor(static_cast<std::uint64_t>(value));
    const unsigned exponent = width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
    m_out.push_back(static_cast<char>(0x10 | exponent));
    writeBigEndian(static_cast<std::uint64_t>(value), width);
}

// ASCII text as bytes, anything else as UTF-16 big-endian; unpaired
// surrogates become U+FFFD, as in the XML writer.
void PropertyListBinaryWriter::writeString(const QString& text)
{
    const char16_t* units = QStringView(text).utf16();
    const std::size_t size = static_cast<std::size_t>(text.size());
    bool ascii = true;
    for (std::size_t i = 0; i < size && ascii; ++i)
        ascii = units[i] < 0x80;
    writeMarker(ascii ? 0x5 : 0x6, size);
    const std::size_t start = m_out.size();
    m_out.resize(start + (ascii ? size : 2 * size));
    char* out = m_out.data() + start;
    if (ascii) {
        for (std::size_t i = 0; i < size; ++i)
            out[i] = static_cast<char>(units[i]);
        return;
    }
    for (std::size_t i = 0; i < size; ++i) {
        char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            const bool paired = unit <= 0xDBFF
                                    ? i + 1 < size && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF
                                    : i > 0 && units[i - 1] >= 0xD800 && units[i - 1] <= 0xDBFF;
            if (!paired)
                unit = 0xFFFD;
        }
        out[2 * i] = static_cast<char>(unit >> 8);
        out[2 * i + 1] = static_cast<char>(unit);
    }
}

void PropertyListBinaryWriter::writeObject(const Object& object)
{
    if (!object.value) {
        writeString(*object.key);
        return;
    }
    const PlistValue& value = *object.value;
    switch (value.type()) {
    case PlistValue::Type::None:
        m_out.push_back('\0');
        break;
    case PlistValue::Type::Boolean:
        m_out.push_back(value.toBool() ? '\x09' : '\x08');
        break;
    case PlistValue::Type::Integer:
        writeInteger(value.toInteger());
        break;
    case PlistValue::Type::Real:
        m_out.push_back('\x23');
        writeBigEndian(realBits(value.toReal()), 8);
        break;
    case PlistValue::Type::Date:
        m_out.push_back('\x33');
        writeBigEndian(realBits(static_cast<double>(dateKey(value.toDate()) - kReferenceDateMSecs) / 1000.0),
                       8);
        break;
    case PlistValue::Type::Data: {
        const QByteArray data = value.toData();
        writeMarker(0x4, static_cast<std::uint64_t>(data.size()));
        m_out.append(data.constData(), static_cast<std::size_t>(data.size()));
        break;
    }
    case PlistValue::Type::String:
        writeString(value.toString());
        break;
    case PlistValue::Type::Array:
        writeMarker(0xA, object.refCount);
        for (std::size_t i = 0; i < object.refCount; ++i)
            writeBigEndian(m_refs[object.firstRef + i], m_refSize);
        break;
    case PlistValue::Type::Dictionary:
        writeMarker(0xD, object.refCount);
        for (std::size_t i = 0; i < 2 * object.refCount; ++i)
            writeBigEndian(m_refs[object.firstRef + i], m_refSize);
        break;
    }
}

} // namespace corvale
