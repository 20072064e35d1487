// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Writes the binary property-list format ("bplist00") as Apple's and
// Python's writers do: equal scalars are stored once, every container is its
// own object, references and offsets take as few bytes as the file allows.
// Written directly: libplist 2.2 needs seconds for a tree of our database's
// size, and holds dates as 32-bit seconds.

#include "plist/PropertyList.h"

#include <QByteArray>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvale {

class PropertyListBinaryWriter
{
public:
    static QByteArray write(const PlistValue& value);

private:
    struct Object
    {
        const PlistValue* value = nullptr; // nullptr: a dictionary key,
        const QString* key = nullptr;      // written from here
        std::size_t firstRef = 0;          // containers: their references in m_refs
        std::size_t refCount = 0;
    };

    struct Census
    {
        std::size_t values = 0, strings = 0, data = 0, integers = 0, reals = 0, dates = 0;
        void count(const PlistValue& value);
    };
    void reserve(const Census& census);
    std::uint64_t flatten(const PlistValue& value);
    std::uint64_t flattenString(const QString& text, const PlistValue* value);
    std::uint64_t addObject(Object object);

    void writeObject(const Object& object);
    void writeMarker(unsigned kind, std::uint64_t count);
    void writeInteger(std::int64_t value);
    void writeString(const QString& text);
    void writeBigEndian(std::uint64_t value, unsigned width);

    std::vector<Object> m_objects;
    std::vector<std::uint64_t> m_refs;
    // Views into the tree being written, which outlives the writer.
    std::unordered_map<std::u16string_view, std::uint64_t> m_strings;
    std::unordered_map<std::string_view, std::uint64_t> m_data;
    std::unordered_map<std::int64_t, std::uint64_t> m_integers;
    std::unordered_map<std::uint64_t, std::uint64_t> m_reals; // by bit pattern
    std::unordered_map<std::int64_t, std::uint64_t> m_dates;  // by milliseconds
    std::uint64_t m_booleans[2] = {~std::uint64_t(0), ~std::uint64_t(0)};
    unsigned m_refSize = 1;
    std::string m_out;
};

} // namespace corvale
