// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the status menu asks of the main controller and the application.

#include "Classes/TimeStoreNode.h"
#include "projects/ProjectRecord.h"

#include <QString>
#include <memory>
#include <vector>

namespace corvale {

class TimeStoreCategory;

class StatusMenuHost
{
public:
    virtual ~StatusMenuHost() = default;

    // The project records in list order.
    virtual std::vector<ProjectRecord> projects() const = 0;
    // The application nodes in the order the application outline shows them.
    virtual TimeStoreNodeList applicationObjects() const = 0;
    // The project's category, its children refreshed from the project's members.
    virtual std::shared_ptr<TimeStoreCategory>
    timeStoreCategoryForProjectDict(const ProjectRecord& record) = 0;
    // The sum of times as its labelled text ("total\n01:00:00"); the menu
    // passes 1 (all objects, the selection ignored), the launch 0.
    virtual QString totalTimeStringForAllObjects(int allObjects) const = 0;
    virtual bool isRunning() const = 0;
    // The menu is about to show times: they are brought up to now first.
    virtual void bringTimesUpToDate() {}

    // The actions of the menu's fixed entries.
    virtual void toggleCounting() = 0;
    virtual void setWindowStateShown(bool shown) = 0;
    virtual void showPrefWindow() = 0;
    virtual void showAboutBox() = 0;
    virtual void terminate() = 0;
};

// The tray icon, while it is shown.
class StatusItemView
{
public:
    virtual ~StatusItemView() = default;
    virtual void setImage(const QString& imageName) = 0;
    virtual void setAlternateImage(const QString& imageName) = 0;
};

} // namespace corvale
