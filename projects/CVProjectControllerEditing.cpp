// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The edits of the project list: adding, removing, freezing, following frozen
// timers, colours and import.

#include "base/Localized.h"
#include "projects/CVProjectController.h"
#include "projects/ProjectControllerHost.h"
#include "projects/ProjectListView.h"

namespace corvale {

void CVProjectController::addNewProjectWithItems(const std::optional<std::vector<QByteArray>>& items,
                                                 std::uint64_t index)
{
    ProjectRecord record = ProjectRecord::withLabel(localized("New Project"));
    if (items) {
        for (const QByteArray& uuid : *items)
            record.addToSubtree(uuid);
    }
    // An index past the end appends, as the not-found index does.
    const std::size_t listIndex = index >= m_projects.size() ? m_projects.size() : std::size_t(index);
    m_projects.insert(m_projects.begin() + std::ptrdiff_t(listIndex), std::move(record));
    saveData();

    const int row = int(listIndex) + 1;
    m_projectOutline.scrollRowToVisible(row);
    m_projectOutline.selectRow(row);
    m_projectOutline.editRow(row);
}

void CVProjectController::removeProject()
{
    const int row = m_projectOutline.selectedRow();
    if (projectForRow(row)) {
        m_projects.erase(m_projects.begin() + (row - 1));
        saveData();
        m_projectOutline.selectRow(row - 1);
        reloadReverseProjectCache();
    }
    m_projectOutline.reloadData();
}

void CVProjectController::branchProject()
{
    m_mainController.branchUUIDs(currentProject().subtreeUUIDs());
}

void CVProjectController::removeFromSelectedProject(const NodeUUIDSet& uuids)
{
    ProjectRecord* project = projectForRow(m_projectOutline.selectedRow());
    if (!project)
        return;
    for (const QByteArray& uuid : uuids)
        project->removeFromSubtree(uuid);
    updateFromProjectDict(*project);
    reloadReverseProjectCache();
    saveData();
}

void CVProjectController::projectDupeNode(const std::vector<std::pair<QByteArray, QByteArray>>& oldToNew)
{
    for (ProjectRecord& project : m_projects) {
        for (const auto& [oldUUID, newUUID] : oldToNew) {
            if (project.removeFromSubtree(oldUUID) > 0)
                project.addToSubtree(newUUID);
            PlistArray* expanded = project.expandedUUIDsIfAny();
            if (expanded && removeAllOccurrences(*expanded, oldUUID) > 0 && !listContains(*expanded, newUUID))
                expanded->push_back(PlistValue(newUUID));
        }
    }
    saveData();
    reloadReverseProjectCache();
}

void CVProjectController::projectDupeNode(const Notification& notification)
{
    const PlistValue* oldUUID = notification.userInfo.find(kCorvaleBranchNodeOldUUIDKey);
    const PlistValue* newUUID = notification.userInfo.find(kCorvaleBranchNodeNewUUIDKey);
    if (!oldUUID || !newUUID || !oldUUID->isData() || !newUUID->isData())
        return;
    projectDupeNode({{oldUUID->toData(), newUUID->toData()}});
}

void CVProjectController::setSelectedColorTag(int tag)
{
    currentProject().setColorTag(tag);
    saveData();
    reloadReverseProjectCache();
}

void CVProjectController::setProjects(std::vector<ProjectRecord> projects)
{
    if (projects == m_projects)
        return;
    m_projects = std::move(projects);
    saveData();
    reloadReverseProjectCache();
}

} // namespace corvale
