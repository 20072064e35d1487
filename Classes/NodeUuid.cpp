// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/NodeUuid.h"

#include <cstring>
#include <utility>

namespace corvale {

NodeUuid::NodeUuid(const QByteArray& bytes)
{
    if (bytes.isNull())
        return;
    if (bytes.size() == kInlineSize) {
        std::memcpy(m_inline, bytes.constData(), kInlineSize);
        m_kind = Kind::Inline;
    } else {
        // A copy of its own, never a share of a parsed file's memory.
        m_other = new QByteArray(bytes.isEmpty() ? bytes : QByteArray(bytes.constData(), bytes.size()));
        m_kind = Kind::Other;
    }
}

NodeUuid::NodeUuid(const NodeUuid& other) : m_kind(other.m_kind)
{
    if (m_kind == Kind::Inline)
        std::memcpy(m_inline, other.m_inline, kInlineSize);
    else if (m_kind == Kind::Other)
        m_other = new QByteArray(*other.m_other);
}

NodeUuid::NodeUuid(NodeUuid&& other) noexcept : m_kind(other.m_kind)
{
    if (m_kind == Kind::Inline)
        std::memcpy(m_inline, other.m_inline, kInlineSize);
    else if (m_kind == Kind::Other)
        m_other = std::exchange(other.m_other, nullptr);
    other.m_kind = Kind::Null;
}

NodeUuid& NodeUuid::operator=(const NodeUuid& other)
{
    if (this != &other)
        *this = NodeUuid(other);
    return *this;
}

NodeUuid& NodeUuid::operator=(NodeUuid&& other) noexcept
{
    if (this == &other)
        return *this;
    release();
    m_kind = other.m_kind;
    if (m_kind == Kind::Inline)
        std::memcpy(m_inline, other.m_inline, kInlineSize);
    else if (m_kind == Kind::Other)
        m_other = std::exchange(other.m_other, nullptr);
    other.m_kind = Kind::Null;
    return *this;
}

NodeUuid::~NodeUuid()
{
    release();
}

void NodeUuid::release()
{
    if (m_kind == Kind::Other)
        delete m_other;
    m_kind = Kind::Null;
}

QByteArray NodeUuid::toByteArray() const
{
    if (m_kind == Kind::Other)
        return *m_other; // shared, not copied
    return isNull() ? QByteArray() : view().toByteArray();
}

QByteArrayView NodeUuid::view() const
{
    switch (m_kind) {
    case Kind::Null:
        break;
    case Kind::Inline:
        return QByteArrayView(m_inline, kInlineSize);
    case Kind::Other:
        return QByteArrayView(*m_other);
    }
    return QByteArrayView();
}

bool operator==(const NodeUuid& a, const NodeUuid& b)
{
    return a.m_kind == b.m_kind && (a.isNull() || a.view() == b.view());
}

bool operator==(const NodeUuid& a, const QByteArray& b)
{
    return a.isNull() ? b.isNull() : (!b.isNull() && a.view() == QByteArrayView(b));
}

} // namespace corvale
