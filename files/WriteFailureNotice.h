// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Tells the user when a file written in the background (the database at its
// regular saves, the registry beside it, the projects file) could not be
// written: once, and not again for that file until a write of it has
// succeeded, so that saves every few minutes on a full disk do not pile up
// dialogs. Outcomes may come from any thread; the message is shown on the
// thread that made the notice, from its event loop.

#include "base/Result.h"

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <set>

class QObject;

namespace corvale {

class DocumentUI;

class WriteFailureNotice
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    explicit WriteFailureNotice(DocumentUI& ui);
    ~WriteFailureNotice();
    WriteFailureNotice(const WriteFailureNotice&) = delete;
    WriteFailureNotice& operator=(const WriteFailureNotice&) = delete;

    // The outcome of a write of the file (what the user knows it as: "the
    // database", "the projects file").
    void written(const QString& file, const Status& outcome);

private:
    void shownOnOwnThread(const QString& file, const Status& outcome);

    DocumentUI& m_ui;
    std::set<QString> m_failing;
    std::unique_ptr<QObject> m_context;
};

} // namespace corvale
