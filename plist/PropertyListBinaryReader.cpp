// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/PropertyListBinaryReader.h"

#include "base/Localized.h"
#include "plist/PropertyListLimits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace corvale {

namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kTrailerSize = 32;
// Binary dates count seconds from 2001-01-01T00:00:00Z.
constexpr std::int64_t kReferenceDateMSecs = 978307200000LL;
// About 300,000 years either way: far past any date of ours, and well
// inside what QDateTime and the millisecond arithmetic can hold.
constexpr double kDateLimitSeconds = 1e13;

} // namespace

bool PropertyListBinaryReader::isBinary(const QByteArray& bytes)
{
    return bytes.startsWith("bplist");
}

Result<PlistValue> PropertyListBinaryReader::parse(const QByteArray& bytes)
{
    PropertyListBinaryReader reader(bytes);
    PlistValue value;
    if (!reader.readTrailer() || !reader.readObject(reader.m_topObject, 1, value))
        return Result<PlistValue>::failure(
            localized("malformed binary property list: %1").arg(reader.m_error));
    return value;
}

bool PropertyListBinaryReader::fail(QString message)
{
    if (m_error.isEmpty())
        m_error = std::move(message);
    return false;
}

std::uint64_t PropertyListBinaryReader::readBigEndian(std::uint64_t at, unsigned width) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.constData()) + at;
    std::uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i)
        value = value << 8 | p[i];
    return value;
}

bool PropertyListBinaryReader::fits(std::uint64_t at, std::uint64_t count, std::uint64_t width) const
{
    return at <= m_objectsEnd && count <= (m_objectsEnd - at) / width;
}

bool PropertyListBinaryReader::readTrailer()
{
    const std::uint64_t size = static_cast<std::uint64_t>(m_bytes.size());
    if (!m_bytes.startsWith("bplist00"))
        return fail(localized("unsupported format version"));
    if (size < kHeaderSize + 1 + kTrailerSize)
        return fail(localized("the file is too short"));
    const std::uint64_t trailer = size - kTrailerSize;
    const auto* t = reinterpret_cast<const unsigned char*>(m_bytes.constData()) + trailer;
    m_offsetSize = t[6];
    m_refSize = t[7];
    m_objectCount = readBigEndian(trailer + 8, 8);
    m_topObject = readBigEndian(trailer + 16, 8);
    m_offsetTable = readBigEndian(trailer + 24, 8);
    m_objectsEnd = trailer;
    if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
        return fail(localized("bad integer sizes in the trailer"));
    if (m_objectCount == 0 || m_topObject >= m_objectCount)
        return fail(localized("bad object count or top object"));
    if (m_offsetTable < kHeaderSize + 1 || m_offsetTable >= trailer ||
        m_objectCount > (trailer - m_offsetTable) / m_offsetSize)
        return fail(localized("the offset table lies outside the file"));
    m_slots.resize(m_objectCount);
    m_treeBudget = std::max<std::uint64_t>(8 * m_objectCount, std::uint64_t(1) << 20);
    return true;
}

bool PropertyListBinaryReader::readLength(std::uint8_t marker, std::uint64_t& at, std::uint64_t& count)
{
    count = marker & 0x0F;
    if (count != 0x0F)
        return true;
    // Fifteen or more: an integer object follows the marker.
    if (!fits(at, 1, 1))
        return fail(localized("truncated length"));
    const std::uint8_t lengthMarker = static_cast<std::uint8_t>(m_bytes[static_cast<qsizetype>(at)]);
    const unsigned width = 1u << (lengthMarker & 0x0F);
    if ((lengthMarker & 0xF0) != 0x10 || width > 8 || !fits(at + 1, 1, width))
        return fail(localized("malformed length"));
    count = readBigEndian(at + 1, width);
    at += 1 + width;
    return true;
}

bool PropertyListBinaryReader::readObject(std::uint64_t index, int depth, PlistValue& out)
{
    if (index >= m_objectCount)
        return fail(localized("reference to object %1 of %2").arg(index).arg(m_objectCount));
    // Objects are read once and shared wherever they are referenced again.
    Slot& slot = m_slots[index];
    if (slot.state == State::Reading)
        return fail(localized("reference cycle at object %1").arg(index));
    const int deepestLevel = depth + (slot.state == State::Read ? slot.shape.height - 1 : 0);
    if (deepestLevel > PropertyListLimits::kMaxDepth)
        return fail(localized("nesting deeper than %1 levels").arg(PropertyListLimits::kMaxDepth));
    if (slot.state == State::Read) {
        out = slot.value;
        m_last = slot.shape;
        return true;
    }
    slot.state = State::Reading;
    const std::uint64_t offset = readBigEndian(m_offsetTable + index * m_offsetSize, m_offsetSize);
    if (offset < kHeaderSize || offset >= m_objectsEnd)
        return fail(localized("object %1 lies outside the file").arg(index));
    const std::uint8_t marker = static_cast<std::uint8_t>(m_bytes[static_cast<qsizetype>(offset)]);
    std::uint64_t at = offset + 1;
    std::uint64_t count = 0;
    PlistValue value;
    m_last = Shape();
    switch (marker >> 4) {
    case 0xA:
        if (!readLength(marker, at, count) || !readArray(at, count, depth, value))
            return false;
        break;
    case 0xD:
        if (!readLength(marker, at, count) || !readDictionary(at, count, depth, value))
            return false;
        break;
    default:
        if (!readScalar(marker, at, value))
            return false;
    }
    // m_slots is never resized while reading, so `slot` is still valid.
    slot.value = value;
    slot.shape = m_last;
    slot.state = State::Read;
    out = std::move(value);
    return true;
}

// A file that shares objects can describe a tree far bigger than itself
// (each level referring twice to the next): count shared objects in full
// and refuse such trees.
bool PropertyListBinaryReader::addLastRead(Shape& container)
{
    container.treeSize += m_last.treeSize;
    container.height = std::max(container.height, m_last.height + 1);
    if (container.treeSize > m_treeBudget)
        return fail(localized("objects are shared too often"));
    return true;
}

bool PropertyListBinaryReader::readArray(std::uint64_t at, std::uint64_t count, int depth, PlistValue& out)
{
    if (!fits(at, count, m_refSize))
        return fail(localized("an array runs past the end of the file"));
    PlistArray array(count);
    Shape shape;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!readObject(readRef(at + i * m_refSize), depth + 1, array[i]) || !addLastRead(shape))
            return false;
    }
    m_last = shape;
    out = PlistValue(std::move(array));
    return true;
}

bool PropertyListBinaryReader::readDictionary(std::uint64_t at, std::uint64_t count, int depth,
                                              PlistValue& out)
{
    if (count > std::numeric_limits<std::uint64_t>::max() / 2 || !fits(at, 2 * count, m_refSize))
        return fail(localized("a dictionary runs past the end of the file"));
    std::vector<PlistDictionary::Entry> entries(count);
    Shape shape;
    for (std::uint64_t i = 0; i < count; ++i) {
        PlistValue key;
        if (!readObject(readRef(at + i * m_refSize), depth + 1, key) || !addLastRead(shape))
            return false;
        if (!key.isString())
            return fail(localized("a dictionary key is not a string"));
        entries[i].first = key.toString();
        if (!readObject(readRef(at + (count + i) * m_refSize), depth + 1, entries[i].second) ||
            !addLastRead(shape))
            return false;
    }
    m_last = shape;
    out = PlistValue(PlistDictionary::fromEntries(std::move(entries)));
    return true;
}

bool PropertyListBinaryReader::readScalar(std::uint8_t marker, std::uint64_t at, PlistValue& out)
{
    const unsigned low = marker & 0x0F;
    std::uint64_t count = 0;
    switch (marker >> 4) {
    case 0x0:
        if (marker == 0x08 || marker == 0x09) {
            out = PlistValue(marker == 0x09);
            return true;
        }
        if (marker == 0x00) {
            out = PlistValue();
            return true;
        }
        break;
    case 0x1:
        if (low > 4)
            break;
        return readInteger(at, 1u << low, out);
    case 0x2:
        if (low == 2 && fits(at, 1, 4)) {
            const std::uint32_t bits = static_cast<std::uint32_t>(readBigEndian(at, 4));
            float f;
            std::memcpy(&f, &bits, 4);
            out = PlistValue(static_cast<double>(f));
            return true;
        }
        if (low == 3 && fits(at, 1, 8)) {
            const std::uint64_t bits = readBigEndian(at, 8);
            double d;
            std::memcpy(&d, &bits, 8);
            out = PlistValue(d);
            return true;
        }
        return fail(localized("malformed real"));
    case 0x3: {
        if (marker != 0x33 || !fits(at, 1, 8))
            return fail(localized("malformed date"));
        const std::uint64_t bits = readBigEndian(at, 8);
        double seconds;
        std::memcpy(&seconds, &bits, 8);
        if (!(std::fabs(seconds) < kDateLimitSeconds))
            return fail(localized("date out of range"));
        const std::int64_t ms = kReferenceDateMSecs + std::llround(seconds * 1000.0);
        out = PlistValue(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
        return true;
    }
    case 0x4:
        if (!readLength(marker, at, count))
            return false;
        if (!fits(at, count, 1))
            return fail(localized("data runs past the end of the file"));
        out = PlistValue(QByteArray(m_bytes.constData() + at, static_cast<qsizetype>(count)));
        return true;
    case 0x5:
    case 0x6: {
        QString text;
        if (!readLength(marker, at, count) || !readString(marker, at, count, text))
            return false;
        out = PlistValue(std::move(text));
        return true;
    }
    case 0x8:
        return fail(localized("keyed-archive references (UID) are not supported"));
    case 0xC:
        return fail(localized("sets are not supported"));
    default:
        break;
    }
    return fail(localized("unknown object type 0x%1").arg(marker, 2, 16, QLatin1Char('0')));
}

bool PropertyListBinaryReader::readInteger(std::uint64_t at, unsigned width, PlistValue& out)
{
    if (!fits(at, 1, width))
        return fail(localized("truncated integer"));
    if (width < 8) {
        // One, two and four bytes are unsigned.
        out = PlistValue(static_cast<std::int64_t>(readBigEndian(at, width)));
        return true;
    }
    if (width == 8) {
        out = PlistValue(static_cast<std::int64_t>(readBigEndian(at, 8)));
        return true;
    }
    // Sixteen bytes, signed: what Apple writes for unsigned values above
    // INT64_MAX. Those become the nearest real, as in the XML reader.
    const std::uint64_t high = readBigEndian(at, 8);
    const std::uint64_t low = readBigEndian(at + 8, 8);
    const auto signedLow = static_cast<std::int64_t>(low);
    // The high half only extends the sign of the low one, or the value is a
    // positive one beyond the signed range, kept as a real.
    if ((high == 0 && signedLow >= 0) || (high == ~std::uint64_t(0) && signedLow < 0))
        out = PlistValue(signedLow);
    else if (high == 0)
        out = PlistValue(static_cast<double>(low));
    else
        return fail(localized("integer beyond 64 bits"));
    return true;
}

bool PropertyListBinaryReader::readString(std::uint8_t marker, std::uint64_t at, std::uint64_t count,
                                          QString& out)
{
    const char* p = m_bytes.constData() + at;
    if (marker >> 4 == 0x5) {
        if (!fits(at, count, 1))
            return fail(localized("a string runs past the end of the file"));
        for (std::uint64_t i = 0; i < count; ++i) {
            if (static_cast<unsigned char>(p[i]) >= 0x80)
                return fail(localized("an ASCII string holds a non-ASCII byte"));
        }
        out = QString::fromLatin1(p, static_cast<qsizetype>(count));
        return true;
    }
    if (!fits(at, count, 2))
        return fail(localized("a string runs past the end of the file"));
    out.resize(static_cast<qsizetype>(count));
    char16_t* units = reinterpret_cast<char16_t*>(out.data());
    for (std::uint64_t i = 0; i < count; ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(p[2 * i]) << 8 |
                                         static_cast<unsigned char>(p[2 * i + 1]));
    for (std::uint64_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            ++i;
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            return fail(localized("a string holds an unpaired surrogate"));
    }
    return true;
}

} // namespace corvale
