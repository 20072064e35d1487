// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The database operations' dialogs on the main window: save and open panels,
// confirmations and errors, each modal to the window only. The default button
// of every question is the safe one, and Escape answers it. Work handed to
// the background runs on a thread of its own, its end back on the window's.

#include "files/DocumentUI.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <list>
#include <memory>
#include <thread>

namespace corvale {

class WidgetDocumentUI : public DocumentUI
{
public:
    // Without a window the dialogs are modal to the application.
    explicit WidgetDocumentUI(QWidget* window = nullptr) : m_window(window) {}
    // Waits for the work still running; what would follow it is not run.
    ~WidgetDocumentUI() override;
    void setWindow(QWidget* window) { m_window = window; }

    void runSavePanel(const SavePanelRequest& request, PathHandler done) override;
    void runOpenPanel(const OpenPanelRequest& request, PathHandler done) override;
    void confirm(const Confirmation& question, ConfirmationHandler done) override;
    void showError(const QString& message, const QString& detail) override;
    void revealInFileViewer(const QString& path) override;
    void runInBackground(Work work, Work then) override;

private:
    QPointer<QWidget> m_window;
    struct Background
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Background> m_background;
    // The ends of the work are delivered through it; gone with this object,
    // after the threads.
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};

} // namespace corvale
