// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/TimerSetFiling.h"

#include "projects/ProjectsFile.h"

#include <QtDebug>
#include <algorithm>

namespace corvale {

bool TimerSetFiling::fileInto(std::vector<ProjectRecord>& projects, const QByteArray& uuid,
                              const QStringList& names)
{
    bool changed = false;
    for (const QString& name : names) {
        auto project = std::find_if(projects.begin(), projects.end(),
                                    [&name](const ProjectRecord& p) { return p.label() == name; });
        if (project == projects.end()) {
            projects.push_back(ProjectRecord::withLabel(name));
            project = projects.end() - 1;
            changed = true;
        }
        changed = project->addToSubtree(uuid) || changed;
    }
    return changed;
}

std::pair<QByteArray, QStringList> TimerSetFiling::readNotice(const Notification& notification)
{
    const PlistValue* uuid = notification.userInfo.find(kCorvaleTimerSetsUUIDKey);
    const PlistValue* names = notification.userInfo.find(kCorvaleTimerSetsNamesKey);
    if (!uuid || !uuid->isData() || uuid->toData().isEmpty() || !names || !names->isArray())
        return {};
    QStringList sets;
    for (const PlistValue& name : names->toArray()) {
        if (name.isString() && !name.toString().isEmpty())
            sets << name.toString();
    }
    return {uuid->toData(), sets};
}

TimerSetFiling::TimerSetFiling(NotificationCenter& notifications, QString projectsFilePath)
    : m_projectsFilePath(std::move(projectsFilePath)),
      m_registration(notifications, kCorvaleFileIntoTimerSetsNotification, [this](const Notification& n) {
          const auto [uuid, names] = readNotice(n);
          if (uuid.isEmpty() || m_projectsFilePath.isEmpty())
              return;
          std::vector<ProjectRecord> projects = ProjectsFile::load(m_projectsFilePath);
          if (!fileInto(projects, uuid, names))
              return;
          if (const Status saved = ProjectsFile::save(m_projectsFilePath, projects); !saved)
              qWarning().noquote() << saved.error();
      })
{}

} // namespace corvale
