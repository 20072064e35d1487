// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/SumOfTimes.h"

#include "Classes/SearchMatching.h"
#include "Classes/TimeTracker.h"
#include "base/Localized.h"
#include "base/TimeText.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace corvale {

namespace {

struct ModeResources
{
    const char* icon;
    const char* label;
};

const std::array<ModeResources, 5> kModes = {{
    // The kind of sum above the time (%1), as the window and the tray show it.
    {"sidebar-time-total", QT_TRANSLATE_NOOP("corvale", "total\n%1")},
    {"sidebar-time-project", QT_TRANSLATE_NOOP("corvale", "project\n%1")},
    {"sidebar-time-selection", QT_TRANSLATE_NOOP("corvale", "selected\n%1")},
    {"sidebar-time-found", QT_TRANSLATE_NOOP("corvale", "found\n%1")},
    {"sidebar-time-foundselection", QT_TRANSLATE_NOOP("corvale", "found\n%1")},
}};

const ModeResources* resourcesForMode(std::int32_t mode)
{
    return mode >= 1 && mode <= static_cast<std::int32_t>(kModes.size()) ? &kModes[mode - 1] : nullptr;
}

// The objects to add up, each once: a selected application and its selected
// window count as the application alone. The children of outline rows are
// always windows, never applications, so while every object is an
// application (or a pruned view of one) none can be another's child and the
// children need not be gathered: the sum runs on every tick.
TimeStoreNodeList withoutChildrenOfOthers(TimeStoreNodeList objects)
{
    const bool onlyApplications =
        std::all_of(objects.begin(), objects.end(), [](const auto& object) { return object->isApp(); });
    if (onlyApplications)
        return objects;

    QSet<const TimeStoreNode*> children;
    for (const auto& object : objects) {
        if (object->isLeaf())
            continue;
        if (const std::optional<TimeStoreNodeList> own = object->children()) {
            for (const auto& child : *own)
                children.insert(child.get());
        }
    }
    if (!children.isEmpty())
        std::erase_if(objects, [&](const auto& object) { return children.contains(object.get()); });
    return objects;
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
    for (const auto& object : withoutChildrenOfOthers(std::move(objects)))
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
        return labelFormatForMode(sum.mode).arg(clockTimeString(sum.seconds));
    *outMode = sum.mode;
    return flag == UseSelectionInWords ? TimeTracker::humanTimeStringForDouble(
                                             sum.seconds, m_tracker.settings().includeSecondsWhenCopyingTime)
                                       : clockTimeString(sum.seconds);
}

void SumOfTimes::refreshTimeSum(SumOfTimesView& view)
{
    const Sum sum = sumForAllObjects(UseSelection);
    view.setSumText(clockTimeString(sum.seconds));
    if (sum.mode != m_lastSumMode) {
        m_lastSumMode = sum.mode;
        view.setSumIcon(iconNameForMode(sum.mode));
    }
    QString spoken = labelFormatForMode(sum.mode)
                         .arg(TimeTracker::spokenTimeStringForDouble(sum.seconds))
                         .replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (spoken != m_lastSpokenSum) {
        m_lastSpokenSum = spoken;
        view.setSpokenSum(m_lastSpokenSum);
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
    return resources ? localized(resources->label) : QString();
}

} // namespace corvale
