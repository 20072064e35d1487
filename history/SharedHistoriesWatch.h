// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The other machines' histories, kept open for a window that shows them
// beside this machine's, and followed as new snapshots come. The shared
// folder is looked at on a thread of its own: taking in a new snapshot
// reads all of it, and a network share may hang. A look is made when asked,
// when the folder changes and every minute while watched; what it found is
// handed on, with the stores opened on the window's thread, only when it
// differs from what was found before (a machine, its name or its reading),
// so that a look that finds nothing new costs the window nothing.

#include "base/FileIdentity.h"
#include "history/SharedHistories.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class HistoryStore;

class SharedHistoriesWatch
{
public:
    static constexpr int kPollMs = 60 * 1000;
    // Changes in the folder come in bursts (a sync engine's temporary, then the rename).
    static constexpr int kSettleMs = 1000;

    struct Other
    {
        QString id;
        QString name;
        std::shared_ptr<HistoryStore> store;
    };
    // Where to look, asked before each look: no sync folder, no look (and
    // no other machine).
    using OptionsSource = std::function<SharedHistories::Options()>;
    // Called on the window's thread when others() changed.
    using Changed = std::function<void()>;

    SharedHistoriesWatch(OptionsSource options, Changed changed, int pollMs = kPollMs);
    // A look under way is left to end on its own; what it finds is dropped.
    ~SharedHistoriesWatch();
    SharedHistoriesWatch(const SharedHistoriesWatch&) = delete;
    SharedHistoriesWatch& operator=(const SharedHistoriesWatch&) = delete;

    // While watched, the folder's changes and the minutes bring looks.
    void setWatching(bool watching);
    bool isWatching() const { return m_watching; }
    // A look now, or after the one under way.
    void lookNow();
    // The other machines whose history can be read, by name; this machine's
    // name as the folder knows it.
    const std::vector<Other>& others() const { return m_others; }
    const QString& thisName() const { return m_thisName; }
    // Whether a look is under way (for tests).
    bool isLooking() const;

private:
    // What a look found of a machine.
    struct Found
    {
        QString id;
        QString name;
        QString historyPath;
        std::optional<FileIdentity> stamp;
        bool operator==(const Found&) const = default;
    };
    struct Look;
    // What the look asked for as `asked` found, and the folder to watch
    // for changes (the machines' folder, else the shared folder; none).
    void took(std::uint64_t asked, const QString& thisName, const QString& watched, std::vector<Found> found);

    OptionsSource m_options;
    Changed m_changed;
    std::shared_ptr<Look> m_look;
    QObject m_context; // what the look's answer is posted to
    QTimer m_poll;
    QTimer m_settle;
    QFileSystemWatcher m_folderWatch;
    bool m_watching = false;
    // Each look asked for is numbered; what a look asked for before the
    // folder was turned off finds nothing.
    std::uint64_t m_asked = 0;
    std::uint64_t m_turnedOff = 0;
    std::vector<Found> m_found;
    std::vector<Other> m_others;
    QString m_thisName;
};

} // namespace corvale
