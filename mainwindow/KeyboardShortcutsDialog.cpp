// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/KeyboardShortcutsDialog.h"

#include "base/Localized.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace corvale {

namespace {

// The keys of the window that are no menu command, named as the desktop
// names keys (in the user's language).
struct WindowKey
{
    const char* command;
    std::initializer_list<QKeyCombination> keys;
};
const WindowKey kWindowKeys[] = {
    {QT_TRANSLATE_NOOP("corvale", "Back to the outline from the search field"), {Qt::Key_Escape}},
    {QT_TRANSLATE_NOOP("corvale", "Clear the selection, or abort a rename"), {Qt::Key_Escape}},
    {QT_TRANSLATE_NOOP("corvale", "Open or close a row"), {Qt::Key_Right, Qt::Key_Left}},
    {QT_TRANSLATE_NOOP("corvale", "The next control, the one before"),
     {Qt::Key_Tab, Qt::SHIFT | Qt::Key_Tab}},
    {QT_TRANSLATE_NOOP("corvale", "On the sum: sum the whole view again"), {Qt::Key_Space}},
    {QT_TRANSLATE_NOOP("corvale", "On the sum: copy it"), {Qt::CTRL | Qt::Key_C}},
};
// The History page's own keys.
const WindowKey kHistoryKeys[] = {
    {QT_TRANSLATE_NOOP("corvale", "The period before or after"),
     {Qt::ALT | Qt::Key_Left, Qt::ALT | Qt::Key_Right}},
    {QT_TRANSLATE_NOOP("corvale", "The period before or after, on the chart"), {Qt::Key_Left, Qt::Key_Right}},
    {QT_TRANSLATE_NOOP("corvale", "Clear the timeline's selection"), {Qt::Key_Escape}},
};

QString withoutMnemonic(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

KeyboardShortcutsDialog::KeyboardShortcutsDialog(const QMenuBar& menus, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Keyboard Shortcuts"));
    m_table = new QTableWidget(0, 2, this);
    m_table->setHorizontalHeaderLabels({tr("Command"), tr("Keys")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + fontMetrics().height() / 2);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setAccessibleName(tr("Keyboard shortcuts"));

    const auto addRow = [this](const QString& command, const QString& keys, bool heading) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        auto* name = new QTableWidgetItem(command);
        auto* shortcut = new QTableWidgetItem(keys);
        if (heading) {
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
        }
        m_table->setItem(row, 0, name);
        m_table->setItem(row, 1, shortcut);
    };
    for (const QAction* menuAction : menus.actions()) {
        const QMenu* menu = menuAction->menu();
        if (!menu)
            continue;
        bool headed = false;
        for (const QAction* action : menu->actions()) {
            if (action->shortcuts().isEmpty())
                continue;
            if (!headed) {
                addRow(withoutMnemonic(menu->title()), QString(), true);
                headed = true;
            }
            QStringList keys;
            for (const QKeySequence& key : action->shortcuts())
                keys << key.toString(QKeySequence::NativeText);
            addRow(withoutMnemonic(action->text()), keys.join(QStringLiteral(", ")), false);
        }
    }
    const auto addKeys = [&addRow](const QString& heading, const auto& table) {
        addRow(heading, QString(), true);
        for (const WindowKey& key : table) {
            QStringList keys;
            for (const QKeyCombination combination : key.keys)
                keys << QKeySequence(combination).toString(QKeySequence::NativeText);
            addRow(localized(key.command), keys.join(QStringLiteral(", ")), false);
        }
    };
    addKeys(tr("Window"), kWindowKeys);
    addKeys(tr("History"), kHistoryKeys);

    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    // Every row in view where the screen allows.
    const int rows = m_table->verticalHeader()->length() + m_table->horizontalHeader()->height();
    resize(std::max(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60,
                    m_table->horizontalHeader()->length() + fontMetrics().height() * 3),
           rows + fontMetrics().height() * 5);
}

} // namespace corvale
