// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/CountAsDialog.h"

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"
#include "Classes/TimeTracker.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace corvale {

namespace {

enum Role
{
    KindRole = Qt::UserRole + 1, // "idle", "node" or nothing (a heading)
    AppRole,
    WindowRole,
};

QStandardItem* targetItem(const QString& text, const QString& app, const QString& window)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(QStringLiteral("node"), KindRole);
    item->setData(app, AppRole);
    item->setData(window, WindowRole);
    return item;
}

QStandardItem* heading(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setSelectable(false);
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    return item;
}

} // namespace

CountAsDialog::CountAsDialog(TimeTracker& tracker, const std::vector<TimerSet>& timerSets,
                             const QString& spanText, QWidget* parent)
    : QDialog(parent), m_tracker(tracker), m_search(new QLineEdit(this)), m_list(new QTreeView(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(tr("Count as"));
    auto* layout = new QVBoxLayout(this);
    auto* said = new QLabel(tr("Count %1 for:").arg(spanText), this);
    said->setWordWrap(true);
    layout->addWidget(said);
    m_search->setPlaceholderText(tr("Search applications, windows and timer sets"));
    m_search->setClearButtonEnabled(true);
    m_search->setAccessibleName(tr("Search"));
    layout->addWidget(m_search);
    fill(timerSets);
    m_filtered.setSourceModel(&m_targets);
    m_filtered.setRecursiveFilteringEnabled(true);
    m_filtered.setAutoAcceptChildRows(true);
    m_filtered.setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_list->setModel(&m_filtered);
    m_list->setHeaderHidden(true);
    m_list->setUniformRowHeights(true);
    m_list->setAccessibleName(tr("Where the time goes"));
    m_list->expandToDepth(0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_buttons);
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("Count"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filtered.setFilterFixedString(text);
        m_list->expandAll();
        // The first row found is chosen, so that Enter counts it: a target
        // whose name holds the text, else the first member of a set whose does.
        std::function<QModelIndex(const QModelIndex&, bool)> first = [&](const QModelIndex& parent,
                                                                         bool anyTarget) {
            for (int row = 0; row < m_filtered.rowCount(parent); ++row) {
                const QModelIndex index = m_filtered.index(row, 0, parent);
                const bool named = anyTarget || index.data().toString().contains(text, Qt::CaseInsensitive);
                if (named && index.data(KindRole).isValid())
                    return index;
                if (const QModelIndex inside = first(index, named); inside.isValid())
                    return inside;
            }
            return QModelIndex();
        };
        if (!text.isEmpty())
            m_list->setCurrentIndex(first(QModelIndex(), false));
        updateButtons();
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CountAsDialog::updateButtons);
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.data(KindRole).isValid())
            accept();
    });
    updateButtons();
    resize(420, 460);
    m_search->setFocus();
}

CountAsDialog::~CountAsDialog() = default;

void CountAsDialog::fill(const std::vector<TimerSet>& timerSets)
{
    auto* idle = new QStandardItem(TimeTracker::kIdleAppName);
    idle->setEditable(false);
    idle->setData(QStringLiteral("idle"), KindRole);
    m_targets.appendRow(idle);

    // The applications by the name the outline shows, each with its windows.
    std::vector<const TimeStoreApp*> apps;
    for (const auto& app : m_tracker.fullTimeSet()) {
        if (app->name() != TimeTracker::kIdleAppName)
            apps.push_back(app.get());
    }
    std::sort(apps.begin(), apps.end(), [](const TimeStoreApp* a, const TimeStoreApp* b) {
        return a->renamedName().localeAwareCompare(b->renamedName()) < 0;
    });
    QStandardItem* applications = heading(tr("Applications"));
    for (const TimeStoreApp* app : apps) {
        QStandardItem* item = targetItem(app->renamedName(), app->name(), QString());
        for (const auto& window : app->windows())
            item->appendRow(targetItem(window->renamedName(), app->name(), window->name()));
        applications->appendRow(item);
    }
    m_targets.appendRow(applications);

    if (timerSets.empty())
        return;
    // A set's name finds its members: a row that matches shows its children.
    QStandardItem* sets = heading(tr("Timer sets"));
    for (const TimerSet& set : timerSets) {
        QStandardItem* setItem = heading(set.name);
        setItem->setFont(QStandardItem().font());
        for (const QByteArray& uuid : set.members) {
            for (const TimeStoreApp* app : apps) {
                if (app->uuid() == uuid)
                    setItem->appendRow(targetItem(app->renamedName(), app->name(), QString()));
                for (const auto& window : app->windows()) {
                    if (window->uuid() == uuid)
                        setItem->appendRow(targetItem(
                            QStringLiteral("%1 — %2").arg(app->renamedName(), window->renamedName()),
                            app->name(), window->name()));
                }
            }
        }
        sets->appendRow(setItem);
    }
    m_targets.appendRow(sets);
}

std::optional<CountAsDialog::Choice> CountAsDialog::choice() const
{
    const QModelIndex current = m_list->currentIndex();
    const QString kind = current.data(KindRole).toString();
    if (kind == QLatin1String("idle"))
        return Choice{true, {}, {}};
    if (kind == QLatin1String("node"))
        return Choice{false, current.data(AppRole).toString(), current.data(WindowRole).toString()};
    return std::nullopt;
}

std::optional<TimeAmender::Target> CountAsDialog::target() const
{
    const std::optional<Choice> chosen = choice();
    if (!chosen)
        return std::nullopt;
    if (chosen->idle)
        return TimeAmender::idleTarget(m_tracker);
    return TimeAmender::applicationTarget(m_tracker, chosen->app,
                                          chosen->window.isEmpty() ? std::nullopt
                                                                   : std::optional<QString>(chosen->window));
}

void CountAsDialog::updateButtons()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(choice().has_value());
}

} // namespace corvale
