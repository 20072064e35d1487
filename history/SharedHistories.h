// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The histories of the user's machines as one machine reads them: its own
// History.sqlite, and the latest snapshot each other machine published into
// the shared folder, opened read-only. Each of them is a history store, so
// anything that sums a store sums all of them; each machine is one source,
// so that a view can show them apart.
//
// A sync engine may leave a snapshot half-copied, replace it while it is
// read, or bring a file of a newer Corvale. A snapshot is therefore checked
// once when a new one comes (its header, its layout's version, every page)
// and copied into a folder of this user's: that copy, the last good reading,
// is what is read until a newer one passes the check. A snapshot that does
// not pass is skipped this time and said so once; its machine keeps its last
// good reading. Conflict copies are never read, only named. The times are
// kept as each machine recorded them; a machine whose latest interval lies
// beyond five minutes ahead of this machine's clock is flagged.

#include "base/FileIdentity.h"
#include "base/Result.h"
#include "history/HistoryStore.h"
#include "history/MachineIdentity.h"
#include "history/SharedHistoryFolder.h"
#include "history/SnapshotDescription.h"

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class SharedHistories
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    static constexpr std::int64_t kClockSlackMs = 5 * 60 * 1000;

    struct Options
    {
        QString syncFolder;
        // This machine; its id is empty while it has published nothing.
        MachineIdentity thisMachine;
        // This machine's History.sqlite (missing: nothing tracked yet).
        QString localHistory;
        // Where the last good reading of each machine is kept; empty: none is
        // kept, and each snapshot is checked where it lies at every reading.
        QString lastGoodFolder;
        std::int64_t nowMs = 0;
    };

    struct Machine
    {
        QString id;
        QString name;
        bool thisMachine = false;
        // As the machine published it, with what was read; for this machine
        // its own in the folder.
        std::optional<SnapshotDescription> description;
        // The file read for the machine: this machine's history, else the last
        // good reading of the machine's snapshot. Empty: nothing to read.
        QString historyPath;
        // That file, opened by refresh() for the thread that called it.
        std::shared_ptr<HistoryStore> store;
        std::optional<std::int64_t> latestEndMs;
        // Why the snapshot in the folder was not taken this time; with a
        // historyPath the machine's last good reading stands in.
        QString skipped;
        bool clockAhead = false;
        // (This machine) another machine publishes under its id.
        bool sharesId = false;
        QStringList conflictCopies; // file names
    };

    explicit SharedHistories(Options options);

    // Looks at the folder again. Fails only when the folder cannot be read.
    Status refresh();
    void setNow(std::int64_t nowMs) { m_options.nowMs = nowMs; }
    const Options& options() const { return m_options; }
    // This machine first, the others by name.
    const std::vector<Machine>& machines() const { return m_machines; }
    // What the user should be told since the last call: each skipped snapshot,
    // clock and shared id once for as long as it lasts.
    QStringList takeMessages();

    // The machine of that name (ignoring case) or id (or the start of one);
    // nothing, with the reason, when none or several are.
    Result<const Machine*> find(const QString& nameOrId) const;
    // The machine's history, opened (again) for reading; nothing when it has none.
    static Result<std::unique_ptr<HistoryStore>> open(const Machine& machine);

    // Where the user's last good readings are kept: "$XDG_CACHE_HOME/Corvale/Machines".
    static QString userLastGoodFolder();
    // The kept reading of a machine, and where it is.
    static QString lastGoodPath(const QString& lastGoodFolder, const QString& id);
    // Removes the files the machine has in the shared folder, and the last
    // good reading kept of it. Answers the files removed.
    Result<QStringList> forget(const Machine& machine);

    // A look at the folder that reads no snapshot, for the preferences: the
    // other machines' names (from their descriptions), and whether this
    // machine's files have conflict copies (two machines under its id).
    struct Glance
    {
        QStringList others;
        bool conflictCopiesOfThis = false;
    };
    static Glance glance(const QString& syncFolder, const QString& thisId);

    // Why the file is not a whole history of a layout this Corvale reads;
    // empty when it is one (its header, its length, its version, every page).
    static QString problemWith(const QString& snapshotPath);

private:
    struct Found
    {
        QString snapshot;
        QString description;
        QStringList conflictCopies;
    };
    Machine thisMachine(const Found& found);
    Machine otherMachine(const QString& id, const Found& found);
    // Checks the snapshot and keeps a copy as the last good reading.
    QString takeIn(const QString& id, const QString& snapshot, const FileIdentity& stamp,
                   const std::optional<SnapshotDescription>& description);
    void tell(const QString& key, const QString& message);

    Options m_options;
    std::vector<Machine> m_machines;
    QStringList m_messages;
    QSet<QString> m_told; // the keys of what was said and still holds
    // The snapshot of each machine that last failed the check, and why.
    std::map<QString, std::pair<FileIdentity, QString>> m_rejected;
    QSet<QString> m_holding;
};

} // namespace corvale
