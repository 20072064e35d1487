// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the database operations need of a user interface: save and open panels,
// confirmations, alerts and the file viewer. The window layer implements it
// with dialogs; the command line implements it on the terminal. Panels and
// confirmations answer through a callback, so an implementation may show them
// as sheets and answer later, or answer at once.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace corvale {

struct SavePanelRequest
{
    QString message;             // shown above the panel; may be empty
    QString startPath;           // the file the panel starts on; may be empty
    QStringList allowedSuffixes; // without the dot, e.g. "cvd"; empty allows every type
};

struct OpenPanelRequest
{
    QString startDirectory;
    bool chooseDirectories = false;
    bool canCreateDirectories = false;
};

// A question before a destructive action. The default button is the safe one:
// only the destructive button answers true.
struct Confirmation
{
    QString title;
    QString informativeText;
    QString safeButton;        // the default, e.g. "Cancel"
    QString destructiveButton; // e.g. "Replace" or "Clear Timers"
};

class DocumentUI
{
public:
    virtual ~DocumentUI() = default;

    // The chosen path, or nothing when the user cancelled.
    using PathHandler = std::function<void(const std::optional<QString>& path)>;
    virtual void runSavePanel(const SavePanelRequest& request, PathHandler done) = 0;
    virtual void runOpenPanel(const OpenPanelRequest& request, PathHandler done) = 0;

    // True when the user chose the destructive button.
    using ConfirmationHandler = std::function<void(bool confirmed)>;
    virtual void confirm(const Confirmation& question, ConfirmationHandler done) = 0;

    // An error the user should see (a failed copy, an unreadable file).
    virtual void showError(const QString& message, const QString& detail) = 0;

    // Opens the desktop's file manager with the file selected.
    virtual void revealInFileViewer(const QString& path) = 0;

    // Runs the work where it does not hold up the user interface (reading a
    // large file), then `then` where the user interface runs. `then` is not
    // run when the interface is gone by then. The command line, which waits
    // anyway, runs both at once.
    using Work = std::function<void()>;
    // NOLINTNEXTLINE(performance-unnecessary-value-param): an override moves them to the other thread
    virtual void runInBackground(Work work, Work then)
    {
        work();
        then();
    }
};

} // namespace corvale
