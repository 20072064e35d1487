// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/ItemMimeData.h"

namespace corvale {

ItemMimeData::ItemMimeData(PasteboardItem item, Renderer renderer)
    : m_item(std::move(item)), m_renderer(std::move(renderer))
{}

QStringList ItemMimeData::formats() const
{
    QStringList formats{PasteboardTypes::mimeType(m_item.privateType)};
    for (const PasteboardType type : PasteboardItem::promisedTypes())
        formats.append(PasteboardTypes::mimeType(type));
    return formats;
}

bool ItemMimeData::hasFormat(const QString& mimeType) const
{
    const std::optional<PasteboardType> type = PasteboardTypes::typeForMimeType(mimeType);
    if (!type)
        return false;
    if (*type == m_item.privateType)
        return true;
    const auto promised = PasteboardItem::promisedTypes();
    return std::find(promised.begin(), promised.end(), *type) != promised.end();
}

QVariant ItemMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    const std::optional<PasteboardType> asked = PasteboardTypes::typeForMimeType(mimeType);
    if (!asked || !hasFormat(mimeType))
        return {};
    if (*asked == m_item.privateType)
        return m_item.privateData;
    if (!m_renderer)
        return {};
    ++m_renderCount;
    const std::optional<QByteArray> bytes = m_renderer(m_item, *asked);
    if (!bytes)
        return {};
    if (type.id() == QMetaType::QString)
        return QString::fromUtf8(*bytes);
    return *bytes;
}

} // namespace corvale
