#include "Classes/SumOfTimes.h"

#include "Classes/SearchMatching.h"
#include "Classes/TimeTracker.h"
#include "resources/Localization.h"

#include <QSet>
#include <array>

namespace corvale {

namespace {

struct ModeResources
{
    const char* icon;
    const char* label;
};

const std::array<ModeResources, 5> kModes = {{
    {"sidebar-time-total", "total\n%@"},
    {"sidebar-time-project", "project\n%@"},
    {"sidebar-time-selection", "selected\n%@"},
    {"sidebar-time-found", "found\n%@"},
    {"sidebar-time-foundselection", "found\n%@"},
}};

const ModeResources* resourcesForMode(std::int32_t mode)
{
    return mode >= 1 && mode <= static_cast<std::int32_t>(kModes.size()) ? &kModes[mode - 1] : nullptr;
}

// The objects to add up, each once: a selected application and its selected
// window count as the application alone.
TimeStoreNodeList withoutChildrenOfOthers(const TimeStoreNodeList& objects)
{
    QSet<const TimeStoreNode*> children;
    for (const auto& object : objects) {
        if (object->isLeaf())
            continue;
        if (const std::optional<TimeStoreNodeList> own = object->children()) {
            for (const auto& child : *own)
                children.insert(child.get());
        }
    }
    QSet<const TimeStoreNode*> seen;
    TimeStoreNodeList counted;
    for (const auto& object : objects) {
        if (!children.contains(object.get()) && !seen.contains(object.get())) {
            seen.insert(object.get());
            counted.push_back(object);
        }
    }
    return counted;
}

} // namespace

SumOfTimes::SumOfTimes(const TimeTracker& tracker, const SumOfTimesSelection& selection)
    : m_tracker(tracker), m_selection(selection)
{}

SumOfTimes::Sum SumOfTimes::sumForAllObjects(std::int32_t flag) const
{
    TimeStoreNodeList objects = flag == IgnoreSelection ? TimeStoreNodeList{} : m_selection.selectedObjects();
    const QString searchString = m_selection.searchFieldString();

    if (objects.empty() && m_selection.showsAllApplications() && searchString.isEmpty())
        return {m_tracker.totalTime(), Total};

    if (objects.empty())
        objects = m_selection.topLevelContent();

    Sum sum;
    const bool searching = !searchString.isEmpty();
    const SearchMatching search(searchString);
    for (const auto& object : withoutChildrenOfOthers(objects))
        sum.seconds += searching ? object->activeTimeForSearch(search) : object->activeTime();

    const bool selected = m_selection.hasSelectionIndexPaths();
    if (searching)
        sum.mode = selected ? FoundInSelection : Found;
    else
        sum.mode = selected ? Selected : Project;
    return sum;
}

QString SumOfTimes::totalTimeStringForAllObjects(std::int32_t flag, std::int32_t* outMode) const
{
    const Sum sum = sumForAllObjects(flag);
    if (!outMode)
        return formatWithString(labelFormatForMode(sum.mode), TimeTracker::timeStringForDouble(sum.seconds));
    *outMode = sum.mode;
    return flag == UseSelectionInWords ? TimeTracker::humanTimeStringForDouble(sum.seconds)
                                       : TimeTracker::timeStringForDouble(sum.seconds);
}

void SumOfTimes::refreshTimeSum(SumOfTimesView& view)
{
    std::int32_t mode = NoMode;
    view.setSumText(totalTimeStringForAllObjects(UseSelection, &mode));
    if (mode != m_lastSumMode) {
        m_lastSumMode = mode;
        view.setSumIcon(iconNameForMode(mode));
    }
}

QString SumOfTimes::summaryTimeText(bool inWords) const
{
    std::int32_t mode = NoMode;
    return totalTimeStringForAllObjects(inWords ? UseSelectionInWords : UseSelection, &mode);
}

QString SumOfTimes::iconNameForMode(std::int32_t mode)
{
    const ModeResources* resources = resourcesForMode(mode);
    return resources ? QString::fromLatin1(resources->icon) : QString();
}

QString SumOfTimes::labelFormatForMode(std::int32_t mode)
{
    const ModeResources* resources = resourcesForMode(mode);
    return resources ? localizedString(QString::fromLatin1(resources->label)) : QString();
}

} // namespace corvale
