// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The private window titles on the rules page: the texts of
// "privateTitlePatterns", separated by commas. Written when the user is done
// typing (Return, or leaving the field), shown again whenever the setting
// changes, here or in another process.

#include <QLineEdit>

namespace corvale {

class UserDefaults;

class PrivateTitlesField final : public QLineEdit
{
    Q_OBJECT

public:
    // The settings outlive the field.
    explicit PrivateTitlesField(UserDefaults& defaults, QWidget* parent = nullptr);
    ~PrivateTitlesField() override;

private:
    void showSetting();
    void store();

    UserDefaults& m_defaults;
    int m_changeHandler = 0;
};

} // namespace corvale
