// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the main window's quit command asks of the application: whether it may
// end now, given the question to put to the user while the timer counts. The
// application delegate answers it.

#include <QString>
#include <functional>

namespace corvale {

// The question asked before quitting while the timer counts. Its texts are
// shown as they stand, never translated.
struct QuitAlert
{
    static inline const QString kMessage = QStringLiteral("Timer still running.");
    static inline const QString kDefaultButton = QStringLiteral("Remain Open");
    static inline const QString kAlternateButton = QStringLiteral("Quit");
    static inline const QString kInformativeText =
        QStringLiteral("There is a timer currently running. Corvale must remain open in order to keep "
                       "track of time. Are you sure you wish to quit?");
};

class QuitHost
{
public:
    enum class TerminateReply
    {
        TerminateNow,
        TerminateCancel,
    };
    // Shows the alert (activating the application first) and answers true
    // for "Quit", false for "Remain Open".
    using QuitQuestion = std::function<bool()>;

    virtual ~QuitHost() = default;

    // Paused: quits at once. Counting: asks; on "Quit" the application gets
    // ready to end before answering.
    virtual TerminateReply applicationShouldTerminate(const QuitQuestion& askToQuit) = 0;
};

} // namespace corvale
