// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/ReturnBanner.h"

#include "history/ReturnQuestion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace corvale {

ReturnBanner::ReturnBanner(ReturnQuestion& question, QWidget* parent)
    : QFrame(parent), m_question(question), m_text(new QLabel(this)),
      m_keep(new QPushButton(tr("Keep as Idle"), this)), m_count(new QPushButton(this)),
      m_choose(new QPushButton(tr("Choose…"), this))
{
    setObjectName(QStringLiteral("returnBanner"));
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(tr("Time away"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::RichText);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_keep);
    layout->addWidget(m_count);
    layout->addWidget(m_choose);
    // Keep is the answer Enter gives, as the notification's default is.
    m_keep->setDefault(true);
    connect(m_keep, &QPushButton::clicked, this, [this] { m_question.keepAsIdle(); });
    connect(m_count, &QPushButton::clicked, this, [this] {
        if (const Status counted = m_question.countForBefore(); !counted.ok())
            QMessageBox::warning(window(), tr("The time away was not counted"), counted.error());
    });
    connect(m_choose, &QPushButton::clicked, this, [this] { m_question.choose(); });
    m_question.setChanged([this] { refresh(); });
    refresh();
}

ReturnBanner::~ReturnBanner()
{
    m_question.setChanged({});
}

void ReturnBanner::refresh()
{
    setVisible(m_question.isOpen());
    Q_EMIT wanted(m_question.isOpen());
    if (!m_question.isOpen())
        return;
    m_text->setText(QStringLiteral("<b>%1</b> — %2")
                        .arg(m_question.summary().toHtmlEscaped(), m_question.body().toHtmlEscaped()));
    m_count->setVisible(m_question.canCount());
    m_count->setText(m_question.countLabel());
    m_choose->setVisible(m_question.canChoose());
}

void ReturnBanner::paintEvent(QPaintEvent* event)
{
    // A note tinted with the palette's highlight over the window's colour,
    // framed in the highlight: it stands apart from the content in light and
    // dark palettes alike, and the words keep the window's text colour.
    const QPalette& colours = palette();
    const QColor window = colours.color(QPalette::Window);
    const QColor highlight = colours.color(QPalette::Highlight);
    const auto mix = [&](double share) {
        return QColor::fromRgbF(float(window.redF() * (1 - share) + highlight.redF() * share),
                                float(window.greenF() * (1 - share) + highlight.greenF() * share),
                                float(window.blueF() * (1 - share) + highlight.blueF() * share));
    };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(highlight, 1));
    painter.setBrush(mix(0.18));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    QFrame::paintEvent(event);
}

} // namespace corvale
