// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The project list ("timer sets") of a main window: the ordered projects and
// the fixed entry "All Timers" in row 0. It keeps the list in the projects
// file, shows the selected entry in the main outline, remembers each entry's
// expanded rows, keeps the reverse lookup from node to colour tags, and makes
// projects follow frozen timers.

#include "Classes/NotificationCenter.h"
#include "projects/ColorTags.h"
#include "projects/ProjectDrop.h"
#include "projects/ProjectRecord.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace corvale {

class CVUUIDManager;
class DocumentUI;
class LabelViewControlling;
class ProjectControllerHost;
class ProjectListView;
class TimeStoreCategory;
class UserDefaults;
class WriteFailureNotice;

// What the controller works with: the document's settings, registry and
// notification centre, which outlive the controller.
struct ProjectControllerServices
{
    UserDefaults& defaults;
    CVUUIDManager& registry;
    NotificationCenter& notifications;
    // The projects file; the one in the data folder when absent. An empty
    // path keeps the list in memory only.
    std::optional<QString> projectsFilePath;
    // Where a failed write of the file is told; logged when there is none.
    WriteFailureNotice* writeFailures = nullptr;
};

class CVProjectController
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // The index that appends a new project.
    static constexpr std::uint64_t kNotFound = std::uint64_t(std::numeric_limits<std::int64_t>::max());

    // Neither the host nor the view is owned; both outlive the controller.
    CVProjectController(ProjectControllerHost& mainController, ProjectListView& projectOutline,
                        ProjectControllerServices services);
    ~CVProjectController();
    CVProjectController(const CVProjectController&) = delete;
    CVProjectController& operator=(const CVProjectController&) = delete;

    // Start-up, once the window is built: loads the file, builds "All Timers"
    // from the setting, shows it, builds the colour lookup and starts
    // following the refresh and freeze notifications.
    void awakeFromNib();

    static QString urlForCVProjects();
    const QString& projectsFilePath() const { return m_projectsFilePath; }

    // Writes the list and prunes what depends on it: expansion entries of
    // nodes the project (for "All Timers": any project) no longer lists, and
    // the registry's names whose UUIDs no project lists.
    void saveData();

    // --- The list ----------------------------------------------------------
    // Rows are project list rows: 0 "All Timers", i + 1 the project at index i.
    int numberOfRows() const { return int(m_projects.size()) + 1; }
    // The record shown in a row; "All Timers" for row 0 and rows outside the list.
    const ProjectRecord& recordForRow(int row) const;
    const ProjectRecord& mainItem() const { return m_mainItem; }
    // The record of the selected row, or "All Timers".
    ProjectRecord& currentProject();
    bool currentProjectIsMainItem() const;

    // Creates "New Project" with the items not yet held, in their order, at the
    // list index (kNotFound or any index past the end appends), saves, selects
    // it and starts editing its name.
    void addNewProjectWithItems(const std::optional<std::vector<QByteArray>>& items, std::uint64_t index);
    void addProject() { addNewProjectWithItems(std::nullopt, kNotFound); }
    // Removes the selected project without asking and selects the row above.
    void removeProject();
    // Freezes every timer of the current project.
    void branchProject();
    // Takes the timers out of the selected project (they stay in the store).
    void removeFromSelectedProject(const NodeUUIDSet& uuids);

    // The members of the project in the row; nothing for row 0, an empty list
    // past the last project.
    std::optional<std::vector<QByteArray>> uuidsForProjectIndex(int row) const;

    // The category that shows the record: a fresh one for a record without a
    // "UUID", else the one cached under that UUID.
    std::shared_ptr<TimeStoreCategory> timeStoreCategoryForProjectDict(const ProjectRecord& record);
    // Shows the record in the main outline with its live expansion list.
    void updateFromProjectDict(ProjectRecord& record);

    // --- The list's own edits (its view's data source) ---------------------------
    // Renames the project in a project row; any text, the empty one included.
    // False for "All Timers" and rows outside the list.
    bool setLabelForRow(int row, const QString& label);
    // Where a drop proposed at a position would land and with which operation
    // (None refuses it): timer rows go onto a project or between rows; a
    // project row lands before the project it is dropped on, else at the end.
    ValidatedProjectDrop validateDrop(const ProjectDropPayload& payload, ProjectDropPosition proposed,
                                      DragOperationMask sourceMask) const;
    // Takes a drop at the position validation gave. A mask of exactly Copy
    // duplicates a dragged project; any other moves it.
    bool acceptDrop(const ProjectDropPayload& payload, ProjectDropPosition position,
                    DragOperationMask sourceMask);
    // The delete key on the list: asks before the current project goes
    // (Cancel is the default); nothing for "All Timers".
    void tableViewDidRecieveDeleteKey(DocumentUI& ui);
    // The end of that question; true when "Delete" was chosen.
    void deleteProjectRowAlert(bool deleteChosen);

    // --- Showing -----------------------------------------------------------
    void selectionDidChange(int selectedRow) { refreshProjectForSelectedRow(selectedRow); }
    void refreshProjectForSelectedRow(int row);
    void refreshProject();
    // The outline came on screen: the refresh asked for while it was not runs now.
    void outlineShown();

    // Expansions and collapses made in the main outline, remembered for the
    // shown entry unless a search is shown. Saved with the next save.
    void expandUUID(const QByteArray& uuid);
    void collapseUUID(const QByteArray& uuid);
    // Many rows at once (the window opening or closing every row): the
    // settings are written once, not once per row.
    void expandUUIDs(const std::vector<QByteArray>& uuids);
    void collapseUUIDs(const std::vector<QByteArray>& uuids);

    // --- Freezing, colours, import -------------------------------------------
    // Replaces each old UUID by its new one in every project's members and
    // expansion list ("All Timers" keeps its list), then saves.
    void projectDupeNode(const std::vector<std::pair<QByteArray, QByteArray>>& oldToNew);
    void projectDupeNode(const Notification& notification);

    void setSelectedColorTag(int tag);
    void setLabelViewController(LabelViewControlling* controller);

    // Makes the timer a member of each named timer set, making the sets that
    // are missing (TimerSetFiling); saves and shows the change when there is one.
    void fileIntoProjects(const QByteArray& uuid, const QStringList& names);

    std::vector<ProjectRecord> projects() const { return m_projects; }
    void setProjects(std::vector<ProjectRecord> projects);

    // Replaced as a whole on every rebuild, never changed in place.
    std::shared_ptr<const ReverseProjectCache> reverseProjectCache() const { return m_reverseProjectCache; }
    void reloadReverseProjectCache();

private:
    // The project in a row of 1 or more, or nullptr.
    ProjectRecord* projectForRow(int row);
    void storeTopLevelExpansion();

    ProjectControllerHost& m_mainController;
    ProjectListView& m_projectOutline;
    UserDefaults& m_defaults;
    CVUUIDManager& m_registry;
    NotificationCenter& m_notifications;
    QString m_projectsFilePath;
    WriteFailureNotice* m_writeFailures;

    QHash<QByteArray, std::shared_ptr<TimeStoreCategory>> m_tsCategoryDict;
    std::vector<ProjectRecord> m_projects;
    ProjectRecord m_mainItem;
    std::shared_ptr<const ReverseProjectCache> m_reverseProjectCache;
    LabelViewControlling* m_labelViewController = nullptr;
    std::vector<NotificationRegistration> m_registrations;
    // A refresh was asked for while the outline was not on screen.
    bool m_refreshOwed = false;
};

} // namespace corvale
