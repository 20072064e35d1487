// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/ArtworkImages.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <cmath>

// The artwork is compiled into the GUI library, which is static: its
// resources are registered by hand before the first image is read.
static void registerArtworkResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(corvale);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace corvale {

namespace {

QString pathForName(const QString& name)
{
    return QStringLiteral(":/images/%1.svg").arg(name);
}

QByteArray svgSource(const QString& name)
{
    registerArtworkResources();
    static QHash<QString, QByteArray> sources;
    auto found = sources.find(name);
    if (found == sources.end()) {
        QFile file(pathForName(name));
        found = sources.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return *found;
}

QPixmap render(const QByteArray& source, const QSize& pixelSize, qreal ratio, const QColor& color)
{
    QByteArray coloured = source;
    coloured.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(coloured);
    QPixmap pixmap(pixelSize);
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QColor paletteTextColor()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

// Renders the named image at whatever size the icon is asked for.
class ArtworkIconEngine : public QIconEngine
{
public:
    explicit ArtworkIconEngine(QString name) : m_name(std::move(name)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        QByteArray source = svgSource(m_name);
        QColor color = paletteTextColor();
        if (mode == QIcon::Disabled)
            color = QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
        source.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
        QSvgRenderer renderer(source);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.5);
        renderer.render(painter, QRectF(rect));
        painter->setOpacity(1.0);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    QIconEngine* clone() const override { return new ArtworkIconEngine(m_name); }
    QString key() const override { return QStringLiteral("CorvaleArtwork"); }

private:
    QString m_name;
};

} // namespace

QSizeF ArtworkImages::size(const QString& name)
{
    static QHash<QString, QSizeF> sizes;
    auto found = sizes.find(name);
    if (found == sizes.end()) {
        QSvgRenderer renderer(svgSource(name));
        found = sizes.insert(name, renderer.isValid() ? QSizeF(renderer.defaultSize()) : QSizeF());
    }
    return *found;
}

QPixmap ArtworkImages::pixmap(const QString& name, qreal devicePixelRatio, const QColor& color)
{
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1@%2/%3").arg(name).arg(devicePixelRatio).arg(color.rgba());
    auto found = cache.find(key);
    if (found == cache.end()) {
        const QSizeF dips = size(name);
        const QSize pixels(int(std::ceil(dips.width() * devicePixelRatio)),
                           int(std::ceil(dips.height() * devicePixelRatio)));
        found = cache.insert(
            key, pixels.isEmpty() ? QPixmap() : render(svgSource(name), pixels, devicePixelRatio, color));
    }
    return *found;
}

QIcon ArtworkImages::icon(const QString& name)
{
    return QIcon(new ArtworkIconEngine(name));
}

QIcon ArtworkImages::applicationIcon()
{
    registerArtworkResources();
    QIcon icon;
    const QByteArray source = [] {
        QFile file(QStringLiteral(":/corvale.svg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(render(source, QSize(side, side), 1.0, Qt::black));
    return icon;
}

} // namespace corvale
