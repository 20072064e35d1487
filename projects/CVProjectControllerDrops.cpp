// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The project list as its view's data source: renaming in place, the drops of
// timer rows and project rows, and the confirmed delete.

#include "base/Localized.h"
#include "files/DocumentUI.h"
#include "projects/CVProjectController.h"
#include "projects/ProjectListView.h"

#include <algorithm>

namespace corvale {

bool CVProjectController::setLabelForRow(int row, const QString& label)
{
    ProjectRecord* project = projectForRow(row);
    if (!project)
        return false;
    project->setLabel(label);
    saveData();
    return true;
}

ValidatedProjectDrop CVProjectController::validateDrop(const ProjectDropPayload& payload,
                                                       ProjectDropPosition proposed,
                                                       DragOperationMask sourceMask) const
{
    if (proposed.row == 0)
        return {DragOperation::None, proposed}; // onto "All Timers"
    if (std::holds_alternative<DroppedTimers>(payload)) {
        // Onto a project row, or between rows (or the empty part) of the list.
        if (proposed.row >= 1)
            return {DragOperation::Copy, {proposed.row, -1}};
        return {DragOperation::Copy, {-1, proposed.childIndex}};
    }
    if (std::holds_alternative<DroppedProjectRow>(payload)) {
        // Before the project it is dropped on; anywhere else at the end.
        const int projects = int(m_projects.size());
        const int p = (proposed.row >= 1 && proposed.row <= projects) ? proposed.row - 1 : projects;
        const ProjectDropPosition retargeted{0, p};
        if (allows(sourceMask, DragOperation::Generic))
            return {DragOperation::Generic, retargeted};
        if (allows(sourceMask, DragOperation::Move))
            return {DragOperation::Move, retargeted};
        if (allows(sourceMask, DragOperation::Copy))
            return {DragOperation::Copy, retargeted};
        return {DragOperation::None, retargeted};
    }
    return {DragOperation::None, proposed};
}

bool CVProjectController::acceptDrop(const ProjectDropPayload& payload, ProjectDropPosition position,
                                     DragOperationMask sourceMask)
{
    if (const auto* timers = std::get_if<DroppedTimers>(&payload)) {
        if (position.row >= 1) {
            ProjectRecord* project = projectForRow(position.row);
            if (!project)
                return false;
            for (const QByteArray& uuid : timers->uuids)
                project->addToSubtree(uuid);
            saveData();
            reloadReverseProjectCache();
            // The project on show gains its new rows at once.
            if (m_projectOutline.selectedRow() == position.row)
                refreshProject();
            return true;
        }
        if (position.row == 0)
            return false;
        const int c = position.childIndex;
        const std::uint64_t index =
            (c >= 1 && std::size_t(c - 1) < m_projects.size()) ? std::uint64_t(c - 1) : kNotFound;
        addNewProjectWithItems(timers->uuids, index);
        reloadReverseProjectCache();
        return true;
    }
    if (const auto* dragged = std::get_if<DroppedProjectRow>(&payload)) {
        // "All Timers", or a row the list no longer has, does not move.
        if (dragged->row == 0 || dragged->row > m_projects.size())
            return false;
        const std::size_t s = std::size_t(dragged->row - 1);
        const std::size_t p = position.childIndex < 0
                                  ? m_projects.size()
                                  : std::min(std::size_t(position.childIndex), m_projects.size());
        // A record is a value: the copy has its own lists.
        ProjectRecord copy = m_projects[s];
        if (sourceMask == DragOperationMask(DragOperation::Copy)) {
            const int selected = m_projectOutline.selectedRow();
            m_projects.insert(m_projects.begin() + std::ptrdiff_t(p), std::move(copy));
            saveData();
            // The selection stays with the project it shows.
            if (selected >= 1 && std::size_t(selected - 1) >= p)
                m_projectOutline.selectRow(selected + 1);
        } else {
            m_projects.erase(m_projects.begin() + std::ptrdiff_t(s));
            const std::size_t at = s >= p ? p : p - 1;
            m_projects.insert(m_projects.begin() + std::ptrdiff_t(at), std::move(copy));
            saveData();
            m_projectOutline.selectRow(int(at) + 1);
        }
        // The row kept its number through the reload; show what it holds now.
        refreshProject();
        return true;
    }
    return false;
}

void CVProjectController::tableViewDidRecieveDeleteKey(DocumentUI& ui)
{
    if (currentProjectIsMainItem())
        return;
    const QString informative =
        localized("The timer set \"%1\" will be deleted.").arg(currentProject().label());
    ui.confirm(Confirmation{localized("Delete selected timer set?"), informative, localized("Cancel"),
                            localized("Delete")},
               [this](bool confirmed) { deleteProjectRowAlert(confirmed); });
}

void CVProjectController::deleteProjectRowAlert(bool deleteChosen)
{
    if (!deleteChosen)
        return;
    const int row = m_projectOutline.selectedRow();
    const int rowsBefore = numberOfRows();
    if (ProjectRecord* project = projectForRow(row)) {
        m_projects.erase(m_projects.begin() + (project - m_projects.data()));
        saveData();
        reloadReverseProjectCache();
    }
    if (row == rowsBefore - 1 && numberOfRows() > 0)
        m_projectOutline.selectRow(numberOfRows() - 1);
    refreshProject();
}

} // namespace corvale
