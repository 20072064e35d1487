// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/RuleTableModel.h"

#include "base/Localized.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

namespace corvale {

RuleTableModel::RuleTableModel(UserDefaults& defaults, QObject* parent)
    : QAbstractTableModel(parent), m_defaults(defaults), m_rules(RuleSet::fromSettings(defaults))
{
    m_changeHandler = m_defaults.addChangeHandler([this](const QString& key) {
        if (key == SettingsKeys::ruleset)
            reload();
    });
}

RuleTableModel::~RuleTableModel()
{
    m_defaults.removeChangeHandler(m_changeHandler);
}

void RuleTableModel::reload()
{
    // Rules change by a user's hand, a few at a time: the whole table is read
    // again. While the keys stay the same (a rule switched on or off, a record
    // saved in place) the rows stay, and with them the selection.
    RuleSet rules = RuleSet::fromSettings(m_defaults);
    if (rules.sortedKeys() == m_rules.sortedKeys()) {
        m_rules = std::move(rules);
        if (m_rules.count() > 0)
            Q_EMIT dataChanged(index(0, 0), index(m_rules.count() - 1, ColumnCount - 1));
        return;
    }
    beginResetModel();
    m_rules = std::move(rules);
    endResetModel();
}

QString RuleTableModel::columnIdentifier(int column)
{
    switch (column) {
    case ActiveColumn:
        return kActiveIdentifier;
    case DescriptionColumn:
        return kDescriptionIdentifier;
    default:
        return {};
    }
}

QString RuleTableModel::keyForRow(int row) const
{
    return row >= 0 && row < m_rules.count() ? m_rules.sortedKeys().at(row) : QString();
}

int RuleTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rules.count();
}

int RuleTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RuleTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString key = keyForRow(index.row());
    const PlistDictionary record = m_rules.record(key);
    if (index.column() == ActiveColumn && role == Qt::CheckStateRole)
        return RuleSet::isActive(record) ? Qt::Checked : Qt::Unchecked;
    if (index.column() == DescriptionColumn && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return RuleSet::description(key, record);
    return {};
}

bool RuleTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        index.column() != ActiveColumn || role != Qt::CheckStateRole)
        return false;
    RuleSet changed = m_rules;
    changed.setActive(keyForRow(index.row()), value.toInt() == Qt::Checked);
    changed.writeTo(m_defaults); // the notice reloads the table
    return true;
}

Qt::ItemFlags RuleTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == ActiveColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant RuleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ActiveColumn:
        return localized("Active", "the rule editor's column: whether a rule applies");
    case DescriptionColumn:
        return localized("Description", "the rule editor's column: what a rule does");
    default:
        return {};
    }
}

} // namespace corvale
