// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/CliShownView.h"

#include "Classes/TimeStoreCategory.h"
#include "Classes/TimeTracker.h"
#include "base/Localized.h"
#include "cli/CliDocument.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "mainwindow/PasteboardDataProvider.h"
#include "projects/ProjectsFile.h"

namespace corvale {

QString CliShownView::allTimersLabel()
{
    return localized("All Timers");
}

std::vector<ProjectRecord> CliShownView::projectsOf(CliDocument& document)
{
    return ProjectsFile::recordsFromPropertyList(PlistValue(document.controller().projects()));
}

CliShownView::CliShownView(TimeTracker& tracker, std::vector<ProjectRecord> projects)
    : m_tracker(tracker), m_projects(std::move(projects))
{}

CliShownView::~CliShownView() = default;

std::optional<int> CliShownView::show(const DatabaseArguments& arguments, const QString& usage)
{
    m_searchString = arguments.search;
    const ProjectRecord* shown = nullptr;
    // Row 0 comes first, as in the list: a project that took the label
    // "All Timers" is shadowed by it.
    if (arguments.project && *arguments.project != allTimersLabel()) {
        for (const ProjectRecord& project : m_projects) {
            if (project.label() == *arguments.project) {
                shown = &project;
                break;
            }
        }
        if (!shown) {
            Console::error(localized("no project is labelled '%1'; 'corvale projects' lists them\n"
                                     "usage: corvale %2")
                               .arg(*arguments.project, usage));
            return ExitStatus::Usage;
        }
    }

    if (!shown) {
        m_tracker.setSearchString(m_searchString);
        if (arguments.cutoff)
            m_tracker.setCutoffTime(*arguments.cutoff);
        return std::nullopt;
    }
    // As the project list makes it, but not cached: one project is shown once.
    m_category = std::make_shared<TimeStoreCategory>(m_tracker.registry(), shown->label(),
                                                     shown->uuid().value_or(QByteArray()));
    m_tracker.updateTimeStoreCategory(*m_category, shown->subtreeUUIDs());
    m_category->setSearchString(m_searchString);
    if (arguments.cutoff && *arguments.cutoff > 0.0f)
        Console::error(localized("the cutoff applies to \"%1\" only; a project is filtered by the "
                                 "search string alone")
                           .arg(allTimersLabel()));
    return std::nullopt;
}

TimeStoreNodeList CliShownView::topLevelContent() const
{
    if (!m_category)
        return m_tracker.timeSet();
    return m_category->children().value_or(TimeStoreNodeList{});
}

RenderedEntries CliShownView::renderedEntries() const
{
    std::vector<QByteArray> uuids;
    for (const std::shared_ptr<TimeStoreNode>& node : topLevelContent())
        uuids.push_back(node->uuid());
    return renderedEntriesForNodes(m_tracker.timeChildrenForChildUUIDs(uuids, true));
}

} // namespace corvale
