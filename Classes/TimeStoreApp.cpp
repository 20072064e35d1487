// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStoreApp.h"

#include "Classes/DatabaseNodeRecord.h"
#include "Classes/NotificationCenter.h"
#include "Classes/SearchMatching.h"
#include "Classes/StoreProperties.h"
#include "Classes/TimeStoreChanges.h"
#include "platform/Clock.h"

#include <QStringList>
#include <unordered_set>

namespace corvale {
namespace {

const QLatin1StringView kAppClassName("TimeStoreApp");

QString nameInDictionary(const PlistDictionary& dictionary)
{
    const PlistValue* value = dictionary.find(TimeStoreNode::kNameKey);
    return value && value->isString() ? value->toString() : QString();
}

} // namespace

// Announces a change of the window table: "children", then "isLeaf", and the
// did-change halves in reverse.
class TableChange
{
public:
    explicit TableChange(PropertyObservable& app) : m_app(app)
    {
        m_app.willChangeValueForKey(StoreProperties::children);
        m_app.willChangeValueForKey(StoreProperties::isLeaf);
    }
    ~TableChange()
    {
        m_app.didChangeValueForKey(StoreProperties::isLeaf);
        m_app.didChangeValueForKey(StoreProperties::children);
    }
    TableChange(const TableChange&) = delete;
    TableChange& operator=(const TableChange&) = delete;

private:
    PropertyObservable& m_app;
};

TimeStoreApp::TimeStoreApp(CVUUIDManager& registry, const QString& name, double timeSpent)
    : TimeStoreNode(registry, kAppClassName, name, timeSpent)
{}

TimeStoreApp::TimeStoreApp(CVUUIDManager& registry, const PlistDictionary& dictionary)
    : TimeStoreNode(registry, kAppClassName, dictionary)
{}

TimeStoreApp::TimeStoreApp(CVUUIDManager& registry, const DatabaseNodeRecord& record)
    : TimeStoreNode(registry, kAppClassName, record)
{}

TimeStoreApp::TimeStoreApp(CVUUIDManager& registry, const DatabaseNodeRecord& record, RegisteredLater later)
    : TimeStoreNode(registry, kAppClassName, record, later)
{}

TimeStoreApp::~TimeStoreApp()
{
    for (const std::shared_ptr<TimeStoreWindow>& window : m_windows)
        window->m_application = nullptr;
}

QLatin1StringView TimeStoreApp::className() const
{
    return kAppClassName;
}

TimeStoreWindow* TimeStoreApp::windowStoreForName(const QString& name, TimeStoreWindow::WindowElement element)
{
    if (name.isEmpty())
        return nullptr;
    if (element) {
        auto byElement = m_windowsByElement.find(*element);
        if (byElement != m_windowsByElement.end())
            return byElement->second;
    }
    if (TimeStoreWindow* byName = m_windowsByName.value(name)) {
        byName->setWindowElement(element);
        return byName;
    }
    auto window = std::make_shared<TimeStoreWindow>(*registry(), name, element);
    TimeStoreWindow* created = window.get();
    TableChange change(*this);
    adoptWindow(std::move(window));
    fileWindow(created);
    return created;
}

void TimeStoreApp::removeUUIDs(const QSet<QByteArray>& uuids)
{
    std::vector<TimeStoreWindow*> leaving;
    for (const std::shared_ptr<TimeStoreWindow>& window : m_windows) {
        if (uuids.contains(window->uuid()))
            leaving.push_back(window.get());
    }
    if (leaving.empty())
        return;
    TableChange change(*this);
    bool anyFiledByUuid = false;
    for (TimeStoreWindow* window : leaving) {
        anyFiledByUuid = anyFiledByUuid || window->m_filedByUuid;
        if (!window->m_filedByUuid)
            m_windowsByName.removeWindow(window, window->name());
    }
    if (anyFiledByUuid) {
        const std::unordered_set<TimeStoreWindow*> gone(leaving.begin(), leaving.end());
        m_frozenWindowsByUuid.removeIf([&](const QHash<QByteArray, TimeStoreWindow*>::iterator& it) {
            return gone.count(it.value()) != 0;
        });
    }
    for (TimeStoreWindow* window : leaving)
        releaseWindow(window);
}

TimeStoreWindow* TimeStoreApp::windowFiledUnderName(const QString& name) const
{
    return m_windowsByName.value(name);
}

std::shared_ptr<TimeStoreWindow> TimeStoreApp::takeWindowFiledUnderName(const QString& name)
{
    TimeStoreWindow* window = m_windowsByName.value(name);
    if (!window)
        return nullptr;
    TableChange change(*this);
    m_windowsByName.remove(name);
    return releaseWindow(window);
}

std::optional<TimeStoreNodeList> TimeStoreApp::children() const
{
    return TimeStoreNodeList(m_windows.begin(), m_windows.end());
}

const std::vector<TimeStoreWindow*>& TimeStoreApp::windowsMatching(const SearchMatching& search) const
{
    if (m_windowsMatchingSerial != search.serial()) {
        m_windowsMatching.clear();
        const std::size_t count = m_windows.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Window nodes and their names lie scattered in memory and each
            // test is short: the windows a few steps ahead, then their names,
            // are fetched early.
            if (i + 4 < count)
                __builtin_prefetch(m_windows[i + 4].get());
            if (i + 2 < count)
                __builtin_prefetch(m_windows[i + 2]->renamedName().constData());
            if (m_windows[i]->matchesSearch(search))
                m_windowsMatching.push_back(m_windows[i].get());
        }
        // A list as long as the table is no saving (a cutoff without a search).
        m_windowsMatching.shrink_to_fit();
        m_windowsMatchingSerial = search.serial();
    }
    return m_windowsMatching;
}

double TimeStoreApp::activeTimeForSearch(const SearchMatching& search) const
{
    if (matchesSearch(search))
        return activeTime();
    // Windows have no children: a window adds its time when it matches and
    // nothing otherwise, so the sum over the matching ones is the same sum.
    double sum = 0.0;
    for (const TimeStoreWindow* window : windowsMatching(search))
        sum += window->activeTime();
    return sum;
}

void TimeStoreApp::setRenamedNameFormatted(const PlistDictionary& record)
{
    TimeStoreNode::setRenamedNameFormatted(record);
    // Later, not now: the rename usually comes from the project view itself,
    // which must not be rebuilt from inside its own edit.
    if (!branched() || !m_notifications)
        return;
    if (m_scheduler)
        m_scheduler->post(
            [notifications = m_notifications] { notifications->post(kCorvaleRefreshProjectsNotification); });
    else
        refreshProject();
}

void TimeStoreApp::refreshProject()
{
    if (m_notifications)
        m_notifications->post(kCorvaleRefreshProjectsNotification);
}

QString TimeStoreApp::description() const
{
    QStringList windowTexts;
    windowTexts.reserve(static_cast<qsizetype>(m_windows.size()));
    for (const std::shared_ptr<TimeStoreWindow>& window : m_windows)
        windowTexts.append(window->description());
    return QStringLiteral("%1 (%2) [%3]")
        .arg(name(), QString::number(activeTime(), 'f', 6), windowTexts.join(QStringLiteral(", ")));
}

void TimeStoreApp::addChildFromDictionary(const PlistDictionary& dictionary)
{
    // A window without a name is skipped before it is made, so that it leaves
    // no trace in the registry either.
    if (dictionary.isEmpty() || nameInDictionary(dictionary).isEmpty())
        return;
    auto window = std::make_shared<TimeStoreWindow>(*registry(), dictionary);
    TimeStoreWindow* added = window.get();
    adoptWindow(std::move(window));
    fileWindow(added);
}

void TimeStoreApp::addChildFromRecord(const DatabaseNodeRecord& record)
{
    if (record.name.isEmpty())
        return;
    auto window = std::make_shared<TimeStoreWindow>(*registry(), record);
    TimeStoreWindow* added = window.get();
    adoptWindow(std::move(window));
    fileWindow(added);
}

void TimeStoreApp::addLoadedChild(const DatabaseNodeRecord& record)
{
    if (record.name.isEmpty())
        return;
    adoptWindow(std::make_shared<TimeStoreWindow>(*registry(), record, RegisteredLater{}));
}

void TimeStoreApp::registerLoaded()
{
    registerUuid();
    std::vector<TimeStoreWindow*> loaded;
    loaded.reserve(m_windows.size());
    for (const std::shared_ptr<TimeStoreWindow>& window : m_windows) {
        window->registerUuid();
        loaded.push_back(window.get());
    }
    // Filing may drop a window filed before under the same key, which is
    // always one of those already filed: the rest are all still here.
    for (TimeStoreWindow* window : loaded)
        fileWindow(window);
}

void TimeStoreApp::windowElementChanged(TimeStoreWindow* window,
                                        const TimeStoreWindow::WindowElement& oldElement)
{
    if (oldElement)
        unindexElement(window, *oldElement);
    if (window->windowElement())
        m_windowsByElement.emplace(*window->windowElement(), window);
}

void TimeStoreApp::refileRenamedWindow(TimeStoreWindow* window, const QString& oldName)
{
    // The window leaves the key it was filed under: its old name, or the UUID
    // it had when it was frozen. Another window filed under the old name (there
    // is none unless this one was filed by UUID) keeps its entry.
    if (window->m_filedByUuid) {
        m_frozenWindowsByUuid.removeIf(
            [&](const QHash<QByteArray, TimeStoreWindow*>::iterator& it) { return it.value() == window; });
    } else {
        m_windowsByName.removeWindow(window, oldName);
    }
    fileWindow(window);
}

int TimeStoreApp::rowForAnnouncements() const
{
    // Finding the row walks the store: only when someone listens.
    if (!m_storeChanges || !m_storeChanges->hasListeners())
        return -1;
    return m_storeChanges->rowOfApplication(*this);
}

void TimeStoreApp::adoptWindow(std::shared_ptr<TimeStoreWindow> window)
{
    const int row = static_cast<int>(m_windows.size());
    const int appRow = rowForAnnouncements();
    if (appRow >= 0)
        m_storeChanges->windowsAboutToBeInserted(*this, appRow, row, row);
    window->m_application = this;
    window->m_slot = static_cast<std::uint32_t>(row);
    if (window->windowElement())
        m_windowsByElement.emplace(*window->windowElement(), window.get());
    m_windows.push_back(std::move(window));
    forgetWindowsMatching();
    if (appRow >= 0)
        m_storeChanges->windowsInserted(*this, appRow, row, row);
}

bool TimeStoreApp::fileWindow(TimeStoreWindow* window)
{
    TimeStoreWindow* occupant = nullptr;
    window->m_filedByUuid = window->branched();
    if (window->m_filedByUuid) {
        TimeStoreWindow*& slot = m_frozenWindowsByUuid[window->uuid()];
        occupant = slot == window ? nullptr : slot;
        slot = window;
    } else {
        occupant = m_windowsByName.insert(window);
    }
    if (!occupant)
        return false;
    // The window that was filed under the key leaves the application: the
    // table never holds a window it cannot find by its key.
    TableChange change(*this);
    releaseWindow(occupant);
    return true;
}

std::shared_ptr<TimeStoreWindow> TimeStoreApp::releaseWindow(TimeStoreWindow* window)
{
    if (window->windowElement())
        unindexElement(window, *window->windowElement());
    // The later windows move up one row, so that the rows announced are the
    // rows that remain; windows leave rarely (removal, a rename onto another).
    const std::uint32_t slot = window->m_slot;
    const int row = static_cast<int>(slot);
    const int appRow = rowForAnnouncements();
    if (appRow >= 0)
        m_storeChanges->windowsAboutToBeRemoved(*this, appRow, row, row);
    std::shared_ptr<TimeStoreWindow> released = std::move(m_windows[slot]);
    m_windows.erase(m_windows.begin() + slot);
    forgetWindowsMatching();
    for (std::size_t later = slot; later < m_windows.size(); ++later)
        m_windows[later]->m_slot = static_cast<std::uint32_t>(later);
    released->m_application = nullptr;
    if (appRow >= 0)
        m_storeChanges->windowsRemoved(*this, appRow, row, row);
    return released;
}

void TimeStoreApp::unindexElement(TimeStoreWindow* window, std::uint64_t element)
{
    auto [first, last] = m_windowsByElement.equal_range(element);
    for (auto it = first; it != last; ++it) {
        if (it->second == window) {
            m_windowsByElement.erase(it);
            return;
        }
    }
}

} // namespace corvale
