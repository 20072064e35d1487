// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Files timers into the timer sets their application's rule names: the
// tracker asks for it (kCorvaleFileIntoTimerSetsNotification) when such an
// application's timer appears or its rule is saved. A set is found by its
// name, exactly; a missing one is made, without a colour, at the end of the
// list. A timer already in a set stays where it is, and nothing takes one
// out. The window's project list files into the list it shows; without a
// window, this object files into the projects file.

#include "Classes/NotificationCenter.h"
#include "projects/ProjectRecord.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace corvale {

class TimerSetFiling
{
public:
    // Files the timer into each named set of the list. True when the list changed.
    static bool fileInto(std::vector<ProjectRecord>& projects, const QByteArray& uuid,
                         const QStringList& names);
    // The timer and the set names of a filing notice; an empty UUID for another notice.
    static std::pair<QByteArray, QStringList> readNotice(const Notification& notification);

    // Follows the notices, filing into the projects file at the path (read
    // and written at each notice). The centre outlives the object.
    TimerSetFiling(NotificationCenter& notifications, QString projectsFilePath);

private:
    QString m_projectsFilePath;
    NotificationRegistration m_registration;
};

} // namespace corvale
