// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/CategoriesField.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStringListModel>

namespace corvale {

CategoriesField::CategoriesField(QWidget* parent)
    : QLineEdit(parent), m_names(new QStringListModel(this)), m_completer(new QCompleter(m_names, this))
{
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    // Not QLineEdit::setCompleter: that would complete the whole text.
    m_completer->setWidget(this);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { offerCompletions(text); });
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& name) { setText(withLastNameReplaced(text(), name)); });
}

void CategoriesField::setCompletionNames(const QStringList& names)
{
    QStringList sorted = names;
    sorted.removeDuplicates();
    sorted.sort(Qt::CaseInsensitive);
    m_names->setStringList(sorted);
}

QString CategoriesField::withLastNameReplaced(const QString& text, const QString& name)
{
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return name;
    return text.left(comma + 1) + QLatin1Char(' ') + name;
}

void CategoriesField::offerCompletions(const QString& text)
{
    const QString typed = text.mid(text.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
    if (typed.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->setCompletionPrefix(typed);
    if (m_completer->completionCount() == 0) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->complete();
}

} // namespace corvale
