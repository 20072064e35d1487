// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/HistoryView.h"

#include "mainwindow/DayBarsChart.h"
#include "mainwindow/DayTimeline.h"
#include "mainwindow/ElidedLabel.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace corvale {

namespace {

QTreeView* makeList(const QString& objectName, const QString& accessibleName)
{
    auto* list = new QTreeView;
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    return list;
}

} // namespace

HistoryView::HistoryView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("historyView"));
    setAccessibleName(tr("History"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    layout->addWidget(buildPeriodBar());

    m_charts = new QStackedWidget;
    m_charts->setObjectName(QStringLiteral("historyCharts"));
    m_timeline = new DayTimeline;
    m_timeline->setObjectName(QStringLiteral("dayTimeline"));
    m_bars = new DayBarsChart;
    m_bars->setObjectName(QStringLiteral("dayBars"));
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("historyMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setMargin(16);
    m_charts->addWidget(m_timeline);
    m_charts->addWidget(m_bars);
    m_charts->addWidget(m_message);

    // Under the chart: the totals, the colour choice and the export, then the lists.
    m_details = new QWidget;
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(4);
    m_totalsRow = new QBoxLayout(QBoxLayout::LeftToRight);
    // Its text changes once a second while the page follows the tracker:
    // a label that never asks for a new layout.
    m_totals = new ElidedLabel;
    m_totals->setObjectName(QStringLiteral("historyTotals"));
    m_totalsControls = new QWidget;
    auto* controls = new QHBoxLayout(m_totalsControls);
    controls->setContentsMargins(0, 0, 0, 0);
    m_allMachines = new QCheckBox(tr("All machines"));
    m_allMachines->setObjectName(QStringLiteral("allMachines"));
    m_allMachines->setToolTip(tr("Sum the histories of your other machines, from the shared folder, with "
                                 "this one's"));
    // Offered once other machines' histories are found.
    m_allMachines->hide();
    m_colorBySet = new QCheckBox(tr("Colour by timer set"));
    m_colorBySet->setObjectName(QStringLiteral("colorBySet"));
    m_export = new QToolButton;
    m_export->setObjectName(QStringLiteral("historyExport"));
    m_export->setText(tr("Export…"));
    m_export->setToolTip(tr("Save what is shown as an HTML page or as CSV"));
    m_export->setPopupMode(QToolButton::MenuButtonPopup);
    auto* exportMenu = new QMenu(m_export);
    QAction* asHtml = exportMenu->addAction(tr("HTML Page…"));
    QAction* asCsv = exportMenu->addAction(tr("CSV…"));
    m_export->setMenu(exportMenu);
    connect(m_export, &QToolButton::clicked, this,
            [this] { Q_EMIT exportRequested(QStringLiteral("html")); });
    connect(asHtml, &QAction::triggered, this, [this] { Q_EMIT exportRequested(QStringLiteral("html")); });
    connect(asCsv, &QAction::triggered, this, [this] { Q_EMIT exportRequested(QStringLiteral("csv")); });
    controls->addStretch(1);
    controls->addWidget(m_allMachines);
    controls->addWidget(m_colorBySet);
    controls->addWidget(m_export);
    m_totalsRow->addWidget(m_totals, 1);
    m_totalsRow->addWidget(m_totalsControls);
    details->addLayout(m_totalsRow);

    m_apps = makeList(QStringLiteral("historyApps"), tr("Applications and windows"));
    m_apps->setAccessibleDescription(tr("The time of each application and its windows in the period shown"));
    auto* setsPane = new QWidget;
    auto* setsLayout = new QVBoxLayout(setsPane);
    setsLayout->setContentsMargins(0, 0, 0, 0);
    setsLayout->setSpacing(2);
    m_setsTitle = new QLabel(tr("Timer sets"));
    m_sets = makeList(QStringLiteral("historySets"), tr("Timer sets"));
    m_sets->setAccessibleDescription(tr("The time of each timer set in the period shown"));
    m_sets->setRootIsDecorated(false);
    m_setsTitle->setBuddy(m_sets);
    setsLayout->addWidget(m_setsTitle);
    setsLayout->addWidget(m_sets);
    auto* lists = new QSplitter(Qt::Vertical);
    lists->setObjectName(QStringLiteral("historyLists"));
    lists->setChildrenCollapsible(false);
    lists->addWidget(m_apps);
    lists->addWidget(setsPane);
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 1);
    details->addWidget(lists, 1);

    layout->addWidget(m_charts);
    layout->addWidget(m_details, 1);

    // Alt+Left and Alt+Right move by a period wherever the keyboard is in the page.
    for (const auto& [key, steps] : {std::pair{Qt::Key_Left, -1}, std::pair{Qt::Key_Right, 1}}) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(Qt::ALT | key));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, [this, step = steps] { Q_EMIT stepRequested(step); });
        addAction(action);
    }
    connect(m_timeline, &DayTimeline::stepRequested, this, &HistoryView::stepRequested);
    connect(m_bars, &DayBarsChart::stepRequested, this, &HistoryView::stepRequested);
    showTimeline();
}

HistoryView::~HistoryView() = default;

QWidget* HistoryView::buildPeriodBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("historyPeriodBar"));
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);

    auto* first = new QHBoxLayout;
    first->setSpacing(0);
    m_kinds = new QButtonGroup(this);
    m_kinds->setExclusive(true);
    struct KindButton
    {
        HistoryPeriod::Kind kind;
        const char* objectName;
        QString text;
        QString accessibleName;
    };
    const KindButton kinds[] = {
        {HistoryPeriod::Kind::Day, "periodDay", tr("Day"), tr("Show a day")},
        {HistoryPeriod::Kind::Week, "periodWeek", tr("Week"), tr("Show a week")},
        {HistoryPeriod::Kind::Month, "periodMonth", tr("Month"), tr("Show a month")},
        {HistoryPeriod::Kind::Range, "periodRange", tr("Range"), tr("Show a range of days")},
    };
    for (const KindButton& kind : kinds) {
        auto* button = new QToolButton;
        button->setText(kind.text);
        button->setCheckable(true);
        button->setObjectName(QLatin1String(kind.objectName));
        button->setAccessibleName(kind.accessibleName);
        m_kinds->addButton(button, int(kind.kind));
        first->addWidget(button);
    }
    connect(m_kinds, &QButtonGroup::idClicked, this,
            [this](int id) { Q_EMIT kindChosen(HistoryPeriod::Kind(id)); });
    first->addStretch(1);
    first->setSpacing(2);
    m_previous = new QToolButton;
    m_previous->setArrowType(Qt::LeftArrow);
    m_previous->setObjectName(QStringLiteral("periodPrevious"));
    m_previous->setAccessibleName(tr("Previous"));
    m_previous->setToolTip(tr("The period before (Alt+Left)"));
    m_today = new QToolButton;
    m_today->setText(tr("Today"));
    m_today->setObjectName(QStringLiteral("periodToday"));
    m_today->setToolTip(tr("The period of today"));
    m_next = new QToolButton;
    m_next->setArrowType(Qt::RightArrow);
    m_next->setObjectName(QStringLiteral("periodNext"));
    m_next->setAccessibleName(tr("Next"));
    m_next->setToolTip(tr("The period after (Alt+Right)"));
    connect(m_previous, &QToolButton::clicked, this, [this] { Q_EMIT stepRequested(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { Q_EMIT stepRequested(1); });
    connect(m_today, &QToolButton::clicked, this, &HistoryView::todayRequested);
    first->addWidget(m_previous);
    first->addWidget(m_today);
    first->addWidget(m_next);
    rows->addLayout(first);

    auto* second = new QHBoxLayout;
    m_title = new ElidedLabel;
    m_title->setObjectName(QStringLiteral("historyTitle"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_title->setFont(titleFont);
    m_date = new QDateEdit;
    m_date->setObjectName(QStringLiteral("historyDate"));
    m_date->setCalendarPopup(true);
    m_date->setAccessibleName(tr("Date"));
    m_rangeEnd = new QDateEdit;
    m_rangeEnd->setObjectName(QStringLiteral("historyRangeEnd"));
    m_rangeEnd->setCalendarPopup(true);
    m_rangeEnd->setAccessibleName(tr("Last day of the range"));
    connect(m_date, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (!m_showingPeriod)
            Q_EMIT dateChosen(date);
    });
    connect(m_rangeEnd, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (!m_showingPeriod)
            Q_EMIT rangeEndChosen(date);
    });
    second->addWidget(m_title, 1);
    second->addWidget(m_date);
    second->addWidget(m_rangeEnd);
    rows->addLayout(second);
    return bar;
}

void HistoryView::showPeriod(const HistoryPeriod& period, bool isToday)
{
    m_showingPeriod = true;
    if (QAbstractButton* button = m_kinds->button(int(period.kind)))
        button->setChecked(true);
    m_date->setDate(period.kind == HistoryPeriod::Kind::Day || period.kind == HistoryPeriod::Kind::Range
                        ? period.first
                    : m_date->date().isValid() && period.contains(m_date->date()) ? m_date->date()
                                                                                  : period.first);
    m_rangeEnd->setVisible(period.kind == HistoryPeriod::Kind::Range);
    m_rangeEnd->setDate(period.last);
    m_date->setToolTip(period.kind == HistoryPeriod::Kind::Range ? tr("First day of the range")
                                                                 : tr("A day of the period"));
    m_today->setEnabled(!isToday);
    m_title->setText(period.title());
    m_showingPeriod = false;
}

void HistoryView::setTotals(const QString& text)
{
    if (text == m_totals->text())
        return;
    // A second on keeps the length: only a longer text may need the other arrangement.
    const bool longer = text.size() > m_totals->text().size();
    m_totals->setText(text);
    if (longer)
        arrangeTotals();
}

void HistoryView::offerAllMachines(bool offered)
{
    if (offered == !m_allMachines->isHidden())
        return;
    m_allMachines->setVisible(offered);
    arrangeTotals();
}

void HistoryView::arrangeTotals()
{
    const QMargins margins = layout()->contentsMargins();
    const int needed = m_totals->fontMetrics().horizontalAdvance(m_totals->text()) +
                       m_totalsControls->sizeHint().width() + m_totalsRow->spacing() + margins.left() +
                       margins.right();
    const QBoxLayout::Direction direction =
        width() < needed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_totalsRow->direction() != direction)
        m_totalsRow->setDirection(direction);
}

void HistoryView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeTotals();
}

QString HistoryView::title() const
{
    return m_title->text();
}

void HistoryView::showTimeline()
{
    m_charts->setCurrentWidget(m_timeline);
    m_charts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_charts->setFixedHeight(m_timeline->sizeHint().height());
    m_details->show();
}

void HistoryView::showBars()
{
    m_charts->setCurrentWidget(m_bars);
    m_charts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_charts->setFixedHeight(m_bars->sizeHint().height());
    m_details->show();
}

void HistoryView::showMessage(const QString& text)
{
    m_message->setText(text);
    m_charts->setCurrentWidget(m_message);
    m_charts->setMinimumHeight(0);
    m_charts->setMaximumHeight(QWIDGETSIZE_MAX);
    m_charts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_details->hide();
}

bool HistoryView::showsMessage() const
{
    return m_charts->currentWidget() == m_message;
}

QString HistoryView::message() const
{
    return showsMessage() ? m_message->text() : QString();
}

} // namespace corvale
