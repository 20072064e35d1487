// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The categories of a rule: names separated by commas, any text accepted.
// While the user types a name, the existing project names that begin with it
// are offered; taking one replaces only the name being typed.

#include <QLineEdit>
#include <QStringList>

class QCompleter;
class QStringListModel;

namespace corvale {

class CategoriesField final : public QLineEdit
{
public:
    explicit CategoriesField(QWidget* parent = nullptr);

    void setCompletionNames(const QStringList& names);
    QCompleter* completer() const { return m_completer; }
    // The text with the name being typed (after the last comma) replaced.
    static QString withLastNameReplaced(const QString& text, const QString& name);

private:
    void offerCompletions(const QString& text);

    QStringListModel* m_names;
    QCompleter* m_completer;
};

} // namespace corvale
