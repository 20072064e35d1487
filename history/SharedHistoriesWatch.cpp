// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/SharedHistoriesWatch.h"

#include "history/HistoryStore.h"
#include "history/SharedHistoryFolder.h"

#include <QFileInfo>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>

namespace corvale {

namespace {

bool sameFolderAndMachine(const SharedHistories::Options& a, const SharedHistories::Options& b)
{
    return a.syncFolder == b.syncFolder && a.thisMachine == b.thisMachine &&
           a.localHistory == b.localHistory && a.lastGoodFolder == b.lastGoodFolder;
}

} // namespace

struct SharedHistoriesWatch::Look
{
    std::mutex mutex;
    bool busy = false;
    // Asked for while one was under way: made after it, with these options.
    std::optional<std::pair<std::uint64_t, SharedHistories::Options>> again;
    // What the answers are posted to; none once the watch is gone.
    QObject* context = nullptr;
    SharedHistoriesWatch* watch = nullptr;
    // The look thread's alone: kept from look to look, so that a snapshot
    // that failed its check is not checked again while it stays the same.
    std::unique_ptr<SharedHistories> histories;

    static void run(const std::shared_ptr<Look>& look, std::uint64_t asked, SharedHistories::Options options);
};

void SharedHistoriesWatch::Look::run(const std::shared_ptr<Look>& look, std::uint64_t asked,
                                     SharedHistories::Options options)
{
    for (;;) {
        if (!look->histories || !sameFolderAndMachine(look->histories->options(), options))
            look->histories = std::make_unique<SharedHistories>(options);
        else
            look->histories->setNow(options.nowMs);
        std::vector<Found> found;
        QString thisName = options.thisMachine.name;
        if (look->histories->refresh().ok()) {
            for (const SharedHistories::Machine& machine : look->histories->machines()) {
                if (machine.thisMachine)
                    thisName = machine.name;
                else if (!machine.historyPath.isEmpty())
                    found.push_back({machine.id, machine.name, machine.historyPath,
                                     FileIdentity::ofPath(machine.historyPath)});
            }
        }
        // Told by the commands; the window shows what can be read.
        look->histories->takeMessages();
        // The folder to watch, looked at here: the window's thread never waits for a share.
        const QString machinesFolder = SharedHistoryFolder::machinesFolder(options.syncFolder);
        const QString watched = QFileInfo(machinesFolder).isDir()       ? machinesFolder
                                : QFileInfo(options.syncFolder).isDir() ? options.syncFolder
                                                                        : QString();
        std::lock_guard lock(look->mutex);
        if (look->context) {
            SharedHistoriesWatch* watch = look->watch;
            QMetaObject::invokeMethod(
                look->context,
                [watch, asked, thisName, watched, found = std::move(found)]() mutable {
                    watch->took(asked, thisName, watched, std::move(found));
                },
                Qt::QueuedConnection);
        }
        if (!look->again || !look->context) {
            look->busy = false;
            look->again.reset();
            return;
        }
        std::tie(asked, options) = *std::exchange(look->again, std::nullopt);
    }
}

SharedHistoriesWatch::SharedHistoriesWatch(OptionsSource options, Changed changed, int pollMs)
    : m_options(std::move(options)), m_changed(std::move(changed)), m_look(std::make_shared<Look>())
{
    m_look->context = &m_context;
    m_look->watch = this;
    m_poll.setInterval(pollMs);
    QObject::connect(&m_poll, &QTimer::timeout, &m_context, [this] { lookNow(); });
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    QObject::connect(&m_settle, &QTimer::timeout, &m_context, [this] { lookNow(); });
    QObject::connect(&m_folderWatch, &QFileSystemWatcher::directoryChanged, &m_context,
                     [this] { m_settle.start(); });
}

SharedHistoriesWatch::~SharedHistoriesWatch()
{
    std::lock_guard lock(m_look->mutex);
    m_look->context = nullptr;
    m_look->watch = nullptr;
}

bool SharedHistoriesWatch::isLooking() const
{
    std::lock_guard lock(m_look->mutex);
    return m_look->busy;
}

void SharedHistoriesWatch::setWatching(bool watching)
{
    if (watching == m_watching)
        return;
    m_watching = watching;
    if (watching) {
        m_poll.start();
        lookNow();
        return;
    }
    m_poll.stop();
    m_settle.stop();
    if (!m_folderWatch.directories().isEmpty())
        m_folderWatch.removePaths(m_folderWatch.directories());
}

void SharedHistoriesWatch::lookNow()
{
    SharedHistories::Options options = m_options ? m_options() : SharedHistories::Options{};
    const std::uint64_t asked = ++m_asked;
    if (options.syncFolder.isEmpty()) {
        m_turnedOff = asked;
        took(asked, QString(), QString(), {});
        return;
    }
    std::lock_guard lock(m_look->mutex);
    if (m_look->busy) {
        m_look->again.emplace(asked, std::move(options));
        return;
    }
    m_look->busy = true;
    // The thread holds the look: a share that hangs keeps nothing of the watch's waiting.
    std::thread([look = m_look, asked, options = std::move(options)]() mutable {
        Look::run(look, asked, std::move(options));
    }).detach();
}

void SharedHistoriesWatch::took(std::uint64_t asked, const QString& thisName, const QString& watched,
                                std::vector<Found> found)
{
    if (asked < m_turnedOff)
        return;
    m_thisName = thisName;
    if (m_watching && !watched.isEmpty() && !m_folderWatch.directories().contains(watched)) {
        if (!m_folderWatch.directories().isEmpty())
            m_folderWatch.removePaths(m_folderWatch.directories());
        m_folderWatch.addPath(watched);
    }
    if (found == m_found)
        return;
    m_found = std::move(found);
    std::vector<Other> others;
    for (const Found& machine : m_found) {
        SharedHistories::Machine reading;
        reading.historyPath = machine.historyPath;
        Result<std::unique_ptr<HistoryStore>> store = SharedHistories::open(reading);
        if (store && *store)
            others.push_back({machine.id, machine.name, std::shared_ptr<HistoryStore>(std::move(*store))});
    }
    m_others = std::move(others);
    if (m_changed)
        m_changed();
}

} // namespace corvale
