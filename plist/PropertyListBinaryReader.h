// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Reads the binary property-list format ("bplist00"). Every offset, length
// and reference is checked against the file; a reference cycle, nesting past
// the depth limit, or objects shared so often that the tree would grow far
// beyond the file are errors.

#include "plist/PropertyList.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <vector>

namespace corvale {

class PropertyListBinaryReader
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static bool isBinary(const QByteArray& bytes);
    static Result<PlistValue> parse(const QByteArray& bytes);

private:
    explicit PropertyListBinaryReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool readTrailer();
    bool readObject(std::uint64_t index, int depth, PlistValue& out);
    bool readScalar(std::uint8_t marker, std::uint64_t at, PlistValue& out);
    bool readArray(std::uint64_t at, std::uint64_t count, int depth, PlistValue& out);
    bool readDictionary(std::uint64_t at, std::uint64_t count, int depth, PlistValue& out);
    bool readString(std::uint8_t marker, std::uint64_t at, std::uint64_t count, QString& out);
    bool readInteger(std::uint64_t at, unsigned width, PlistValue& out);
    bool readLength(std::uint8_t marker, std::uint64_t& at, std::uint64_t& count);
    std::uint64_t readRef(std::uint64_t at) const { return readBigEndian(at, m_refSize); }
    bool fits(std::uint64_t at, std::uint64_t count, std::uint64_t width) const;
    std::uint64_t readBigEndian(std::uint64_t at, unsigned width) const;
    bool fail(QString message);

    // The values in the tree an object stands for, itself included, and the
    // levels of nesting it spans.
    struct Shape
    {
        std::uint64_t treeSize = 1;
        int height = 1;
    };
    enum class State : std::uint8_t
    {
        Unread,
        Reading,
        Read
    };
    struct Slot
    {
        State state = State::Unread;
        Shape shape;
        PlistValue value;
    };
    bool addLastRead(Shape& container);

    const QByteArray& m_bytes;
    unsigned m_offsetSize = 0;
    unsigned m_refSize = 0;
    std::uint64_t m_objectCount = 0;
    std::uint64_t m_topObject = 0;
    std::uint64_t m_offsetTable = 0;
    std::uint64_t m_objectsEnd = 0;
    std::uint64_t m_treeBudget = 0;
    Shape m_last; // of the object read last
    std::vector<Slot> m_slots;
    QString m_error;
};

} // namespace corvale
