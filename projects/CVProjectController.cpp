// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/CVProjectController.h"

#include "Classes/CVUUIDManager.h"
#include "Classes/TimeStoreCategory.h"
#include "base/Localized.h"
#include "files/WriteFailureNotice.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "projects/LabelViewControlling.h"
#include "projects/ProjectControllerHost.h"
#include "projects/ProjectListView.h"
#include "projects/ProjectsFile.h"
#include "projects/TimerSetFiling.h"

#include <QDebug>

namespace corvale {

CVProjectController::CVProjectController(ProjectControllerHost& mainController,
                                         ProjectListView& projectOutline, ProjectControllerServices services)
    : m_mainController(mainController), m_projectOutline(projectOutline), m_defaults(services.defaults),
      m_registry(services.registry), m_notifications(services.notifications),
      m_projectsFilePath(services.projectsFilePath ? *services.projectsFilePath : urlForCVProjects()),
      m_writeFailures(services.writeFailures),
      m_reverseProjectCache(std::make_shared<const ReverseProjectCache>())
{}

CVProjectController::~CVProjectController() = default;

QString CVProjectController::urlForCVProjects()
{
    return ProjectsFile::urlForCVProjects();
}

void CVProjectController::awakeFromNib()
{
    if (!m_projectsFilePath.isEmpty())
        m_projects = ProjectsFile::load(m_projectsFilePath);
    m_tsCategoryDict.clear();

    m_mainItem = ProjectRecord::withLabel(localized("All Timers"));
    const PlistValue topLevel = m_defaults.objectForKey(SettingsKeys::topLevelExpandedUUIDs);
    if (topLevel.isArray())
        m_mainItem.setExpandedUUIDs(topLevel.toArray());

    m_projectOutline.reloadData();
    m_mainController.showWithCategory(nullptr, std::nullopt, m_mainItem.expandedUUIDsIfAny());
    reloadReverseProjectCache();

    m_registrations.clear();
    m_registrations.emplace_back(m_notifications, kCorvaleRefreshProjectsNotification,
                                 [this](const Notification&) {
                                     // Every new application asks; a closed window shows nothing of it, and
                                     // re-applying the expansions would write the settings each time.
                                     if (!m_mainController.outlineIsShown()) {
                                         m_refreshOwed = true;
                                         return;
                                     }
                                     refreshProject();
                                 });
    m_registrations.emplace_back(m_notifications, kCorvaleBranchNodeNotification,
                                 [this](const Notification& n) { projectDupeNode(n); });
    m_registrations.emplace_back(m_notifications, kCorvaleFileIntoTimerSetsNotification,
                                 [this](const Notification& n) {
                                     const auto [uuid, names] = TimerSetFiling::readNotice(n);
                                     if (!uuid.isEmpty())
                                         fileIntoProjects(uuid, names);
                                 });
}

void CVProjectController::fileIntoProjects(const QByteArray& uuid, const QStringList& names)
{
    if (!TimerSetFiling::fileInto(m_projects, uuid, names))
        return;
    saveData();
    reloadReverseProjectCache();
    if (m_mainController.outlineIsShown())
        refreshProject();
    else
        m_refreshOwed = true;
}

void CVProjectController::saveData()
{
    if (!m_projectsFilePath.isEmpty()) {
        const Status saved = ProjectsFile::save(m_projectsFilePath, m_projects);
        if (m_writeFailures)
            m_writeFailures->written(localized("the projects file"), saved);
        else if (!saved)
            qWarning().noquote() << saved.error();
    }
    m_projectOutline.reloadData();

    NodeUUIDSet total;
    for (ProjectRecord& project : m_projects) {
        NodeUUIDSet own;
        project.collectAllUUIDs(own);
        if (PlistArray* expanded = project.expandedUUIDsIfAny()) {
            std::erase_if(*expanded,
                          [&own](const PlistValue& v) { return !v.isData() || !own.contains(v.toData()); });
        }
        total.unite(own);
    }
    if (PlistArray* expanded = m_mainItem.expandedUUIDsIfAny()) {
        std::erase_if(*expanded,
                      [&total](const PlistValue& v) { return !v.isData() || !total.contains(v.toData()); });
    }
    storeTopLevelExpansion();
    m_registry.setUUIDSet(total);
}

void CVProjectController::storeTopLevelExpansion()
{
    if (const PlistArray* expanded = m_mainItem.expandedUUIDsIfAny())
        m_defaults.setObject(SettingsKeys::topLevelExpandedUUIDs, PlistValue(*expanded));
    else
        m_defaults.removeObject(SettingsKeys::topLevelExpandedUUIDs);
}

ProjectRecord* CVProjectController::projectForRow(int row)
{
    if (row < 1 || std::size_t(row) > m_projects.size())
        return nullptr;
    return &m_projects[std::size_t(row) - 1];
}

const ProjectRecord& CVProjectController::recordForRow(int row) const
{
    if (row < 1 || std::size_t(row) > m_projects.size())
        return m_mainItem;
    return m_projects[std::size_t(row) - 1];
}

ProjectRecord& CVProjectController::currentProject()
{
    ProjectRecord* project = projectForRow(m_projectOutline.selectedRow());
    return project ? *project : m_mainItem;
}

bool CVProjectController::currentProjectIsMainItem() const
{
    const int row = m_projectOutline.selectedRow();
    return row < 1 || std::size_t(row) > m_projects.size();
}

std::optional<std::vector<QByteArray>> CVProjectController::uuidsForProjectIndex(int row) const
{
    if (row == 0)
        return std::nullopt;
    if (row < 0 || std::size_t(row) > m_projects.size())
        return std::vector<QByteArray>{};
    return m_projects[std::size_t(row) - 1].subtreeUUIDs();
}

std::shared_ptr<TimeStoreCategory>
CVProjectController::timeStoreCategoryForProjectDict(const ProjectRecord& record)
{
    const std::optional<QByteArray> uuid = record.uuid();
    if (!uuid)
        return std::make_shared<TimeStoreCategory>(m_registry, record.label());
    if (std::shared_ptr<TimeStoreCategory> cached = m_tsCategoryDict.value(*uuid))
        return cached;
    auto category = std::make_shared<TimeStoreCategory>(m_registry, record.label(), *uuid);
    m_tsCategoryDict.insert(category->uuid(), category);
    return category;
}

void CVProjectController::updateFromProjectDict(ProjectRecord& record)
{
    m_mainController.showWithCategory(timeStoreCategoryForProjectDict(record), record.subtreeUUIDs(),
                                      record.expandedUUIDsIfAny());
}

void CVProjectController::refreshProjectForSelectedRow(int row)
{
    if (row == 0) {
        m_mainController.showWithCategory(nullptr, std::nullopt, m_mainItem.expandedUUIDsIfAny());
        if (m_labelViewController)
            m_labelViewController->setSelectedTag(ColorTags::kNoProject);
        return;
    }
    // Nothing selected, or a row the list no longer has: the outline stays.
    ProjectRecord* project = projectForRow(row);
    if (!project)
        return;
    updateFromProjectDict(*project);
    if (m_labelViewController)
        m_labelViewController->setSelectedTag(project->colorTag());
}

void CVProjectController::refreshProject()
{
    refreshProjectForSelectedRow(m_projectOutline.selectedRow());
}

void CVProjectController::outlineShown()
{
    if (!m_refreshOwed)
        return;
    m_refreshOwed = false;
    refreshProject();
}

void CVProjectController::expandUUID(const QByteArray& uuid)
{
    expandUUIDs({uuid});
}

void CVProjectController::collapseUUID(const QByteArray& uuid)
{
    collapseUUIDs({uuid});
}

void CVProjectController::expandUUIDs(const std::vector<QByteArray>& uuids)
{
    if (m_mainController.blockExpansionSaveWhileSearching())
        return;
    ProjectRecord& record = currentProject();
    PlistArray& expanded = record.expandedUUIDs();
    for (const QByteArray& uuid : uuids) {
        if (!listContains(expanded, uuid))
            expanded.push_back(PlistValue(uuid));
    }
    if (&record == &m_mainItem)
        storeTopLevelExpansion();
}

void CVProjectController::collapseUUIDs(const std::vector<QByteArray>& uuids)
{
    if (m_mainController.blockExpansionSaveWhileSearching())
        return;
    ProjectRecord& record = currentProject();
    if (PlistArray* expanded = record.expandedUUIDsIfAny()) {
        for (const QByteArray& uuid : uuids)
            removeAllOccurrences(*expanded, uuid);
    }
    if (&record == &m_mainItem)
        storeTopLevelExpansion();
}

void CVProjectController::setLabelViewController(LabelViewControlling* controller)
{
    m_labelViewController = controller;
    if (!controller)
        return;
    controller->setProjectController(this);
    controller->setSelectedTag(currentProjectIsMainItem() ? ColorTags::kNoProject
                                                          : currentProject().colorTag());
}

void CVProjectController::reloadReverseProjectCache()
{
    m_reverseProjectCache = std::make_shared<const ReverseProjectCache>(buildReverseProjectCache(m_projects));
    m_mainController.reverseProjectCacheChanged();
}

} // namespace corvale
