// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The one-document logic: the application has exactly one document with one
// store, so opening a database file imports it into that store, after the
// user has agreed that the current timers will be replaced, and after a
// backup of them has been written beside the main database file. The file is
// read first, away from the user interface: one that is no database is
// refused at once, without a question.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace corvale {

class DatabaseController;
class DocumentUI;
struct DatabaseReadResult;

class CVDocumentController
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    enum class ImportResult
    {
        Cancelled,    // the user kept the current timers
        Imported,     // the store (and the projects, when the file has them) replaced
        Unreadable,   // the file is no database; nothing changed
        BackupFailed, // no backup could be written; nothing changed
    };
    // Called once the open has ended, whatever the outcome.
    using OpenCompletion = std::function<void(ImportResult result)>;

    CVDocumentController(DatabaseController& mainController, DocumentUI& ui);

    // Asking for a document, new or for a window, always yields the one document.
    DatabaseController& mainController() const { return m_mainController; }
    DatabaseController& currentDocument() const { return m_mainController; }
    DatabaseController& makeUntitledDocumentOfType(const QString& type) const;

    // Every database file handed to the application comes here: asks before
    // replacing the timers. The display flag is not used.
    void openDocumentWithContentsOfURL(const QString& path, bool display, OpenCompletion completion);
    // Several at once: importing one after the other would leave only the
    // last one's timers (and a backup each), so the last is imported, after
    // one question that says so.
    void openDocumentsWithContentsOfURLs(const QStringList& paths, OpenCompletion completion);
    // The end of the question about a file read and found a database: true
    // when the user chose "Replace".
    ImportResult windowAlertDidEnd(bool replace, const DatabaseReadResult& read);
    // Where the last import kept the timers it replaced; empty before one.
    const QString& lastBackupPath() const { return m_lastBackupPath; }

private:
    DatabaseController& m_mainController;
    DocumentUI& m_ui;
    QString m_lastBackupPath;
    // Gone with the controller: a read that ends later asks nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace corvale
