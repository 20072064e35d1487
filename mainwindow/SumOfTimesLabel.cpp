// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/SumOfTimesLabel.h"

#include "mainwindow/ArtworkImages.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace corvale {

namespace {

constexpr int kIconSide = 16;
constexpr int kSpacing = 4;
// Room for the focus frame around the icon and the text.
constexpr int kMargin = 3;

// One button to a screen reader: pressing it sums the whole view, its menu
// copies the sum.
class SumOfTimesAccessible : public QAccessibleWidget
{
public:
    explicit SumOfTimesAccessible(SumOfTimesLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& name) override
    {
        auto* label = static_cast<SumOfTimesLabel*>(widget());
        if (name == pressAction())
            label->activate();
        else if (name == showMenuAction())
            label->showMenu(label->mapToGlobal(label->rect().center()));
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction())
            return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        return {};
    }

    static QAccessibleInterface* create(const QString& className, QObject* object)
    {
        if (className == QLatin1StringView("corvale::SumOfTimesLabel") && object->isWidgetType())
            return new SumOfTimesAccessible(static_cast<SumOfTimesLabel*>(object));
        return nullptr;
    }
};

} // namespace

SumOfTimesLabel::SumOfTimesLabel(QWidget* parent) : QWidget(parent)
{
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(&SumOfTimesAccessible::create);
        return true;
    }();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(tr("Sum of times"));
    setAccessibleDescription(tr("Press to sum the whole view again; its menu copies the sum"));
    setToolTip(tr("Click to sum the whole view; right-click to copy the sum"));
}

void SumOfTimesLabel::setSumText(const QString& text)
{
    // The label format puts the kind of sum on a line of its own; one line here.
    const QString oneLine = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (oneLine == m_text)
        return;
    const QString old = std::exchange(m_text, oneLine);
    // A second on needs no other room: measuring the text costs as much as
    // drawing it, and a new size would lay the whole window out again, once a
    // second while the timer counts.
    if (!m_textWidths.sameWidth(font(), old, m_text)) {
        const int width = fontMetrics().horizontalAdvance(m_text);
        if (width != m_textWidth) {
            m_textWidth = width;
            updateGeometry();
        }
    }
    update(textRect());
}

void SumOfTimesLabel::setSpokenSum(const QString& text)
{
    setAccessibleName(tr("Sum of times: %1").arg(text));
}

void SumOfTimesLabel::setSumIcon(const QString& imageName)
{
    m_iconName = imageName;
    m_icon = m_iconName.isEmpty() ? QPixmap()
                                  : ArtworkImages::pixmap(m_iconName, devicePixelRatioF(),
                                                          palette().color(QPalette::WindowText));
    update();
}

void SumOfTimesLabel::activate()
{
    Q_EMIT clicked();
}

void SumOfTimesLabel::showMenu(const QPoint& globalPosition)
{
    QMenu menu(this);
    menu.addAction(tr("Copy Sum of Times"), this, &SumOfTimesLabel::copyRequested);
    menu.exec(globalPosition);
}

QSize SumOfTimesLabel::sizeHint() const
{
    const int height = std::max(kIconSide, fontMetrics().height()) + 2 * kMargin;
    return {kMargin + kIconSide + kSpacing + m_textWidth + kMargin, height};
}

QRect SumOfTimesLabel::textRect() const
{
    return rect().adjusted(kMargin + kIconSide + kSpacing, kMargin, -kMargin, -kMargin);
}

void SumOfTimesLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_icon.isNull()) {
        const QRect icon(kMargin, (height() - kIconSide) / 2, kIconSide, kIconSide);
        painter.drawPixmap(icon, m_icon);
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        focus.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

bool SumOfTimesLabel::event(QEvent* event)
{
    // Ctrl+C copies the sum while it has the keyboard, not the outline's rows.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void SumOfTimesLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Q_EMIT copyRequested();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate();
        return;
    case Qt::Key_F10:
        if (event->modifiers() == Qt::ShiftModifier) {
            showMenu(mapToGlobal(rect().center()));
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void SumOfTimesLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
    QWidget::mouseReleaseEvent(event);
}

void SumOfTimesLabel::contextMenuEvent(QContextMenuEvent* event)
{
    showMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center()));
}

void SumOfTimesLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        setSumIcon(m_iconName);
    // Another font or style needs another size.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_textWidth = fontMetrics().horizontalAdvance(m_text);
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace corvale
