// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The user interface of the database operations on a terminal: questions are
// asked on standard error and answered on standard input, unless --yes
// answered them beforehand. Without standard input nothing is confirmed.
// Panels are never shown: commands take their paths as arguments.

#include "files/DocumentUI.h"

namespace corvale {

class CliDocumentUI : public DocumentUI
{
public:
    explicit CliDocumentUI(bool assumeYes) : m_assumeYes(assumeYes) {}

    void runSavePanel(const SavePanelRequest& request, PathHandler done) override;
    void runOpenPanel(const OpenPanelRequest& request, PathHandler done) override;
    void confirm(const Confirmation& question, ConfirmationHandler done) override;
    void showError(const QString& message, const QString& detail) override;
    void revealInFileViewer(const QString& path) override;

    // The last question could not be asked: standard input gave no answer.
    bool lastQuestionUnanswered() const { return m_unanswered; }
    // True for "y", "yes" and the destructive button's own text, in any case.
    static bool isConfirmation(const QString& answer, const Confirmation& question);

private:
    bool m_assumeYes;
    bool m_unanswered = false;
};

} // namespace corvale
