// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A question put to the user beside the application, on the desktop: a
// notification, with its answers as buttons where the desktop's notification
// server shows them. One question at a time: showing another replaces it.
// What the user does with it comes back through the handlers; a question
// that expires or is closed without an answer is dismissed.

#include <QString>
#include <functional>
#include <vector>

namespace corvale {

class QuestionNotifier
{
public:
    struct Answer
    {
        QString key; // "default" is the one a click on the notification itself gives
        QString label;
    };
    struct Question
    {
        QString summary;
        QString body;
        std::vector<Answer> answers;
    };
    enum class Shown
    {
        WithAnswers,    // the server shows the buttons
        WithoutAnswers, // shown, but the server has no buttons ("actions")
        NoServer,       // nobody shows notifications on this desktop
    };
    struct Handlers
    {
        std::function<void(Shown)> shown;
        std::function<void(const QString& key)> answered;
        std::function<void()> dismissed;
    };

    virtual ~QuestionNotifier() = default;
    virtual void setHandlers(Handlers handlers) = 0;
    // Shows the question, or puts it in place of the one shown; `shown` tells
    // how, once the server has said (asynchronously).
    virtual void show(const Question& question) = 0;
    // Takes the question shown away; no handler is called for it.
    virtual void withdraw() = 0;
};

} // namespace corvale
