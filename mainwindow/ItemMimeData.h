// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The clipboard and drag data of copied or dragged rows: the private item
// (node UUIDs, or a project row) at once, and HTML, RTF, tab-separated and
// plain text rendered only when a receiver asks for them, from the store as
// it is at that moment.

#include "mainwindow/PasteboardPayloads.h"

#include <QMimeData>
#include <functional>

namespace corvale {

class ItemMimeData : public QMimeData
{
    Q_OBJECT

public:
    // Renders a promised type, or nothing; called on the main thread each
    // time a receiver asks. An empty renderer (the window is gone) gives
    // nothing.
    using Renderer = std::function<std::optional<QByteArray>(const PasteboardItem&, PasteboardType)>;

    ItemMimeData(PasteboardItem item, Renderer renderer);

    const PasteboardItem& item() const { return m_item; }
    // Whether a rendering was asked for (the lazy promise is kept).
    int renderCount() const { return m_renderCount; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    PasteboardItem m_item;
    Renderer m_renderer;
    mutable int m_renderCount = 0;
};

} // namespace corvale
