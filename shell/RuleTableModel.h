// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The rule table: one row per key of "Ruleset", sorted case-insensitively,
// with the columns "Active" (a checkbox) and "Description". It follows the
// settings-changed notice of "Ruleset", so a row always means the key at that
// place of the stored set, whoever changed it.

#include "shell/RuleSet.h"

#include <QAbstractTableModel>
#include <QCoreApplication>

namespace corvale {

class UserDefaults;

class RuleTableModel final : public QAbstractTableModel
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    enum Column
    {
        ActiveColumn,
        DescriptionColumn,
        ColumnCount
    };
    static inline const QString kActiveIdentifier = QStringLiteral("Active");
    static inline const QString kDescriptionIdentifier = QStringLiteral("Description");

    explicit RuleTableModel(UserDefaults& defaults, QObject* parent = nullptr);
    ~RuleTableModel() override;

    static QString columnIdentifier(int column);
    const RuleSet& ruleSet() const { return m_rules; }
    // The key of the row; empty outside the table.
    QString keyForRow(int row) const;
    int rowForKey(const QString& key) const { return int(m_rules.sortedKeys().indexOf(key)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Only "Active" is editable: the record gets "Active" = the new state and
    // the whole set is written back.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void reload();

    UserDefaults& m_defaults;
    RuleSet m_rules;
    int m_changeHandler = 0;
};

} // namespace corvale
