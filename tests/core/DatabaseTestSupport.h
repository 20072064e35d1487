// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the database tests and benchmarks share: a user interface that answers
// from a script, and a whole document (tracker, registry, settings,
// controller) in a temporary folder.

#include "Classes/CVUUIDManager.h"
#include "Classes/NotificationCenter.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "Classes/TrackerSettings.h"
#include "files/DatabaseController.h"
#include "files/DocumentUI.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/ManualClock.h"
#include "plist/AppPaths.h"
#include "plist/DefaultSettings.h"
#include "plist/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace corvale::testing {

#ifdef CORVALE_TEST_DATA
inline QString databaseFixture(const QString& name)
{
    return QStringLiteral(CORVALE_TEST_DATA "/database/") + name;
}
#endif

inline QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FakeDocumentUI : public DocumentUI
{
public:
    void runSavePanel(const SavePanelRequest& request, PathHandler done) override
    {
        savePanels.push_back(request);
        done(takeFront(savePanelAnswers, std::optional<QString>()));
    }
    void runOpenPanel(const OpenPanelRequest& request, PathHandler done) override
    {
        openPanels.push_back(request);
        done(takeFront(openPanelAnswers, std::optional<QString>()));
    }
    void confirm(const Confirmation& question, ConfirmationHandler done) override
    {
        confirmations.push_back(question);
        done(takeFront(confirmationAnswers, false));
    }
    void showError(const QString& message, const QString& detail) override
    {
        errors.push_back(message + QStringLiteral(": ") + detail);
    }
    void revealInFileViewer(const QString& path) override { revealed.push_back(path); }

    // Answers in order; an empty script cancels.
    std::deque<std::optional<QString>> savePanelAnswers;
    std::deque<std::optional<QString>> openPanelAnswers;
    std::deque<bool> confirmationAnswers;

    std::vector<SavePanelRequest> savePanels;
    std::vector<OpenPanelRequest> openPanels;
    std::vector<Confirmation> confirmations;
    std::vector<QString> errors;
    std::vector<QString> revealed;

private:
    template <typename T> static T takeFront(std::deque<T>& script, T fallback)
    {
        if (script.empty())
            return fallback;
        T answer = script.front();
        script.pop_front();
        return answer;
    }
};

// A document in a temporary folder: the data home (and so the main database
// and the registry) lies inside it.
class DatabaseDocument
{
public:
    // Thursday 7 March 2024, 14:30 local time.
    explicit DatabaseDocument(QDateTime start = QDateTime(QDate(2024, 3, 7), QTime(14, 30)))
        : clock(std::move(start))
    {
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        AppPaths::createApplicationSupportFolder();
        registry = std::make_unique<CVUUIDManager>(dir.filePath(QStringLiteral("registry.plist")));
        DefaultSettings::registerDefaultSettings(defaults, AppPaths::applicationSupportFolder());
        tracker = std::make_unique<TimeTracker>(clock, clock, desktop, *registry, notifications);
        settings = std::make_unique<TrackerSettings>(defaults, *tracker);
        DatabaseHooks hooks;
        hooks.projects = [this] { return projects; };
        hooks.setProjects = [this](const PlistArray& records) { projects = records; };
        hooks.refreshProject = [this] { ++projectRefreshes; };
        hooks.computeTime = [this] { ++computeTicks; };
        controller = std::make_unique<DatabaseController>(*tracker, defaults, ui, hooks);
    }
    ~DatabaseDocument()
    {
        controller.reset();
        settings.reset();
        tracker.reset();
    }

    QString mainPath() { return controller->mainStoreURL(); }
#ifdef CORVALE_TEST_DATA
    void installMainDatabase(const QString& fixtureName)
    {
        QFile::remove(mainPath());
        QFile::copy(databaseFixture(fixtureName), mainPath());
    }
#endif
    Status save()
    {
        return controller->saveSettingsToDiskAtURL().get();
    }

    // "Name=seconds[window=seconds,...]" per application, sorted.
    QStringList summary() const
    {
        QStringList lines;
        for (const auto& app : tracker->fullTimeSet()) {
            QStringList windows;
            for (const auto& window : app->windows())
                windows.append(window->name() + u'=' + QString::number(window->activeTime()));
            windows.sort();
            lines.append(app->name() + u'=' + QString::number(app->activeTime()) + u'[' + windows.join(u',') +
                         u']');
        }
        lines.sort();
        return lines;
    }

    QTemporaryDir dir;
    ManualClock clock;
    FakeDesktop desktop;
    std::unique_ptr<CVUUIDManager> registry;
    NotificationCenter notifications;
    UserDefaults defaults;
    FakeDocumentUI ui;
    std::unique_ptr<TimeTracker> tracker;
    std::unique_ptr<TrackerSettings> settings;
    std::unique_ptr<DatabaseController> controller;
    PlistArray projects;
    int projectRefreshes = 0;
    int computeTicks = 0;
};

} // namespace corvale::testing
