// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The database operations' dialogs on the main window: save and open panels,
// confirmations and errors, each modal to the window only. The default button
// of every question is the safe one, and Escape answers it.

#include "files/DocumentUI.h"

#include <QPointer>
#include <QWidget>

namespace corvale {

class WidgetDocumentUI : public DocumentUI
{
public:
    // Without a window the dialogs are modal to the application.
    explicit WidgetDocumentUI(QWidget* window = nullptr) : m_window(window) {}
    void setWindow(QWidget* window) { m_window = window; }

    void runSavePanel(const SavePanelRequest& request, PathHandler done) override;
    void runOpenPanel(const OpenPanelRequest& request, PathHandler done) override;
    void confirm(const Confirmation& question, ConfirmationHandler done) override;
    void showError(const QString& message, const QString& detail) override;
    void revealInFileViewer(const QString& path) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace corvale
