// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the tray menu asks of the running application, answered from the
// document and the main window's controller: the projects of the project
// list, the applications in the order of the outline's sort, the project
// categories, the sum, the timer, and the actions of the fixed entries.

#include "shell/StatusMenuHost.h"

#include <functional>

namespace corvale {

class CorvaleDocument;
class MainWindowController;

class WindowStatusMenuHost final : public StatusMenuHost
{
public:
    struct Actions
    {
        std::function<void()> showWindow;
        std::function<void()> showPreferences;
        std::function<void()> showAbout;
        std::function<void()> quit;
    };

    // Neither is owned; both outlive the host.
    WindowStatusMenuHost(CorvaleDocument& document, MainWindowController& window, Actions actions);

    std::vector<ProjectRecord> projects() const override;
    TimeStoreNodeList applicationObjects() const override;
    std::shared_ptr<TimeStoreCategory> timeStoreCategoryForProjectDict(const ProjectRecord& record) override;
    QString totalTimeStringForAllObjects(int allObjects) const override;
    bool isRunning() const override;
    void bringTimesUpToDate() override;

    void toggleCounting() override;
    void setWindowStateShown(bool shown) override;
    void showPrefWindow() override;
    void showAboutBox() override;
    void terminate() override;

private:
    CorvaleDocument& m_document;
    MainWindowController& m_window;
    Actions m_actions;
};

} // namespace corvale
