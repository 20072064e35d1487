// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/PrivateTitlesField.h"

#include "base/NameList.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

namespace corvale {

namespace {

QStringList storedPatterns(const UserDefaults& defaults)
{
    QStringList patterns;
    const PlistValue stored = defaults.objectForKey(SettingsKeys::privateTitlePatterns);
    if (stored.isArray()) {
        for (const PlistValue& pattern : stored.toArray()) {
            if (pattern.isString())
                patterns << pattern.toString();
        }
    }
    return patterns;
}

} // namespace

PrivateTitlesField::PrivateTitlesField(UserDefaults& defaults, QWidget* parent)
    : QLineEdit(parent), m_defaults(defaults)
{
    setAccessibleName(tr("Private window titles"));
    setPlaceholderText(tr("Texts separated by commas"));
    setToolTip(tr("A window whose title holds one of these texts, in any case, is booked as its "
                  "application's \u201CPrivate window\u201D, and its title is kept nowhere."));
    showSetting();
    m_changeHandler = m_defaults.addChangeHandler([this](const QString& key) {
        if (key == SettingsKeys::privateTitlePatterns)
            showSetting();
    });
    connect(this, &QLineEdit::editingFinished, this, [this] { store(); });
}

PrivateTitlesField::~PrivateTitlesField()
{
    m_defaults.removeChangeHandler(m_changeHandler);
}

void PrivateTitlesField::showSetting()
{
    const QString shown = listOfNames(storedPatterns(m_defaults));
    // What the user typed and the setting agree: the text stays as typed.
    if (namesOfList(text()) != namesOfList(shown)) {
        setText(shown);
        setCursorPosition(0);
    }
}

void PrivateTitlesField::store()
{
    const QStringList patterns = namesOfList(text());
    if (patterns != storedPatterns(m_defaults)) {
        PlistArray values;
        for (const QString& pattern : patterns)
            values.emplace_back(pattern);
        m_defaults.setObject(SettingsKeys::privateTitlePatterns, PlistValue(std::move(values)));
    }
    setText(listOfNames(patterns));
}

} // namespace corvale
