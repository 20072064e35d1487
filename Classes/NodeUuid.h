// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A node's UUID, held inline: every UUID this program makes is 16 bytes, and
// a database holds one per node, so a separate heap block for each would cost
// more than the bytes themselves. A file from elsewhere may hold another
// length (or an empty UUID); such a value is kept whole on the heap.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace corvale {

class NodeUuid
{
public:
    // No UUID: toByteArray() is a null byte array.
    NodeUuid() = default;
    // A null byte array is no UUID; any other value is kept with its length.
    explicit NodeUuid(const QByteArray& bytes);
    NodeUuid(const NodeUuid& other);
    NodeUuid(NodeUuid&& other) noexcept;
    NodeUuid& operator=(const NodeUuid& other);
    NodeUuid& operator=(NodeUuid&& other) noexcept;
    ~NodeUuid();

    bool isNull() const { return m_kind == Kind::Null; }
    QByteArray toByteArray() const;
    // The bytes without a copy, valid while this value lives unchanged.
    QByteArrayView view() const;

    friend bool operator==(const NodeUuid& a, const NodeUuid& b);
    friend bool operator==(const NodeUuid& a, const QByteArray& b);

private:
    static constexpr qsizetype kInlineSize = 16;
    enum class Kind : std::uint8_t
    {
        Null,
        Inline,
        Other,
    };
    void release();

    union {
        char m_inline[kInlineSize];
        QByteArray* m_other;
    };
    Kind m_kind = Kind::Null;
};

} // namespace corvale
