// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the main window's outline would show for the command line's options:
// "All Timers" (the store, filtered by the search string and the cutoff) or
// one project (its members, filtered by the search string alone), with nothing
// selected. The view commands print it, sum it and render it.

#include "Classes/SumOfTimes.h"
#include "Classes/TimeStoreNode.h"
#include "mainwindow/Renderings.h"
#include "projects/ProjectRecord.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class CliDocument;
class TimeStoreCategory;
class TimeTracker;
struct DatabaseArguments;

class CliShownView final : public SumOfTimesSelection
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // The label of row 0, the whole store.
    static QString allTimersLabel();
    // The records of the projects file, in list order (row i + 1 is index i).
    static std::vector<ProjectRecord> projectsOf(CliDocument& document);

    // The tracker must outlive the view.
    CliShownView(TimeTracker& tracker, std::vector<ProjectRecord> projects);
    ~CliShownView() override;

    // Shows the entry the arguments name (the first row whose label is
    // --project, "All Timers" without one) with their search string and
    // cutoff. Nothing, after a usage message, for a label no row has.
    std::optional<int> show(const DatabaseArguments& arguments, const QString& usage);

    const std::vector<ProjectRecord>& projects() const { return m_projects; }

    // The rows at the top of the outline, in no particular order: the
    // filtered view of the store, or the project's members (pruned views
    // while a search string is set).
    TimeStoreNodeList topLevelContent() const override;
    TimeStoreNodeList selectedObjects() const override { return {}; }
    bool hasSelectionIndexPaths() const override { return false; }
    bool showsAllApplications() const override { return !m_category; }
    QString searchFieldString() const override { return m_searchString; }

    // The four renderings' rows for a copy of every top-level row: found
    // again from the rows' UUIDs, as the clipboard finds them.
    RenderedEntries renderedEntries() const;

private:
    TimeTracker& m_tracker;
    std::vector<ProjectRecord> m_projects;
    std::shared_ptr<TimeStoreCategory> m_category; // null while "All Timers" is shown
    QString m_searchString;
};

} // namespace corvale
