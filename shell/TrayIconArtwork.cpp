// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/TrayIconArtwork.h"

#include "mainwindow/ArtworkImages.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStandardPaths>
#include <cmath>

namespace corvale {

namespace {

// The sizes panels ask for, and send the pixmaps of.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64};

QColor contrasting(const QColor& color)
{
    return color.lightness() < 128 ? QColor(255, 255, 255, 235) : QColor(0, 0, 0, 235);
}

// The image at the pixel size: the glyph over its outline, a ring of copies
// of it in the contrasting colour one pixel (at 22 px) around.
QPixmap outlined(const QString& imageName, const QSize& pixels, bool disabled)
{
    const QSizeF dips = ArtworkImages::size(imageName);
    if (dips.isEmpty() || pixels.isEmpty())
        return {};
    const qreal ratio = qreal(pixels.height()) / dips.height();
    const QPalette palette = QGuiApplication::palette();
    const QColor glyphColor =
        palette.color(disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
    const QPixmap glyph = ArtworkImages::pixmap(imageName, ratio, glyphColor);
    const QPixmap shape = ArtworkImages::pixmap(imageName, ratio, contrasting(glyphColor));
    const QRect area(QPoint(0, 0), glyph.size());

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const int reach = std::max(1, int(std::lround(ratio * 0.75)));
    for (int dx = -reach; dx <= reach; ++dx) {
        for (int dy = -reach; dy <= reach; ++dy) {
            if ((dx || dy) && dx * dx + dy * dy <= reach * reach + 1)
                painter.drawPixmap(area.translated(dx, dy), shape);
        }
    }
    painter.drawPixmap(area, glyph);
    painter.end();
    return QPixmap::fromImage(image);
}

class TrayIconEngine final : public QIconEngine
{
public:
    TrayIconEngine(QString imageName, QString iconName)
        : m_imageName(std::move(imageName)), m_iconName(std::move(iconName))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->drawPixmap(rect, outlined(m_imageName, rect.size(), mode == QIcon::Disabled));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        QPixmap pixmap = outlined(m_imageName, size * scale, mode == QIcon::Disabled);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : kSizes)
            sizes << QSize(side, side);
        return sizes;
    }
    // What the tray item offers as its icon name (QIcon::name()).
    QString iconName() override { return m_iconName; }
    QIconEngine* clone() const override { return new TrayIconEngine(m_imageName, m_iconName); }
    QString key() const override { return QStringLiteral("CorvaleTrayIcon"); }

private:
    QString m_imageName;
    QString m_iconName;
};

} // namespace

QString TrayIconArtwork::installedIconName(const QString& imageName)
{
    const QString name = imageName == QLatin1String("MenuBar-Active") ? kRunningIconName : kIdleIconName;
    // Only a name the panel can find in the theme: else it would show a blank.
    const QString file = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("icons/hicolor/symbolic/apps/%1.svg").arg(name));
    return file.isEmpty() ? QString() : name;
}

QIcon TrayIconArtwork::icon(const QString& imageName)
{
    return QIcon(new TrayIconEngine(imageName, installedIconName(imageName)));
}

} // namespace corvale
