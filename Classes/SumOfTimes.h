// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The running sum of times below the outline: what is summed (the whole
// store, the shown project, the selected rows, what the search found), its
// icon and label, and the text copied for the user. Written against small
// interfaces of the window so that the window, the status menu, the command
// line and the tests share it.

#include "Classes/TimeStoreNode.h"

#include <QString>
#include <cstdint>

namespace corvale {

class TimeTracker;

// What the sum reads of the window's outline and the tree controller feeding it.
class SumOfTimesSelection
{
public:
    virtual ~SumOfTimesSelection() = default;
    // The objects of the selected rows, each once.
    virtual TimeStoreNodeList selectedObjects() const = 0;
    // Whether the tree controller's selection index paths are not empty.
    virtual bool hasSelectionIndexPaths() const = 0;
    // The top-level objects the tree controller holds: the filtered view of the
    // store, or the shown project's members.
    virtual TimeStoreNodeList topLevelContent() const = 0;
    // True while "All Timers" is shown (the application tree controller feeds
    // the outline), false for a project.
    virtual bool showsAllApplications() const = 0;
    virtual QString searchFieldString() const = 0;
};

// Where the window shows the sum.
class SumOfTimesView
{
public:
    virtual ~SumOfTimesView() = default;
    virtual void setSumText(const QString& text) = 0;
    // An image name of the resources; empty for no icon.
    virtual void setSumIcon(const QString& imageName) = 0;
    // The sum as a screen reader speaks it ("total 2 hours, 5 minutes"),
    // told only when it reads otherwise: at most once a minute while the
    // timer counts.
    virtual void setSpokenSum(const QString& text) { (void)text; }
};

class SumOfTimes
{
public:
    // The flag of totalTimeStringForAllObjects().
    enum Flag : std::int32_t
    {
        UseSelection = 0,        // the window's sum: clock form
        IgnoreSelection = 1,     // the status menu
        UseSelectionInWords = 2, // the copy: words form
    };
    enum Mode : std::int32_t
    {
        NoMode = 0,
        Total = 1,            // all applications, nothing selected, no search
        Project = 2,          // a project, nothing selected, no search
        Selected = 3,         // rows selected, no search
        Found = 4,            // a search, nothing selected
        FoundInSelection = 5, // a search and rows selected
    };
    struct Sum
    {
        double seconds = 0.0;
        std::int32_t mode = NoMode;
    };

    SumOfTimes(const TimeTracker& tracker, const SumOfTimesSelection& selection);

    // The seconds and the mode. The mode follows the tree controller's selection
    // even when the flag makes the sum ignore it.
    Sum sumForAllObjects(std::int32_t flag) const;
    // With a mode pointer: stores the mode and answers the seconds in words
    // (flag 2) or as a clock string. Without: the mode's label filled with the
    // clock string ("total\n01:00:00").
    QString totalTimeStringForAllObjects(std::int32_t flag, std::int32_t* outMode) const;

    // Shows the sum (flag 0) and, when the mode changed since the last call,
    // the mode's icon; the spoken sum when it reads otherwise than last time.
    void refreshTimeSum(SumOfTimesView& view);
    std::int32_t lastSumMode() const { return m_lastSumMode; }

    // The text copySummaryTime puts on the clipboard: the words form; the clock
    // form on request (the command line offers both).
    QString summaryTimeText(bool inWords = true) const;

    // "sidebar-time-total" ... "sidebar-time-foundselection"; empty outside 1 to 5.
    static QString iconNameForMode(std::int32_t mode);
    // The localised label format ("total\n%1"); empty outside 1 to 5.
    static QString labelFormatForMode(std::int32_t mode);

private:
    const TimeTracker& m_tracker;
    const SumOfTimesSelection& m_selection;
    std::int32_t m_lastSumMode = NoMode;
    QString m_lastSpokenSum;
};

} // namespace corvale
