// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The project list of the window over a store of 100,000 nodes (1,000
// applications x 100 windows). Targets, each at most 50 ms: dropping 1,000
// timer rows onto a project (validated, taken, saved to the projects file),
// and switching the main outline between "All Timers" and a project of 1,000
// members (10 applications and one window of each of 990 others, 10 rows
// remembered open in both entries).

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/MainWindowController.h"
#include "mainwindow/PasteboardPayloads.h"
#include "plist/SettingsKeys.h"
#include "projects/CVProjectController.h"
#include "projects/ProjectOutlineModel.h"
#include "shell/CVApplicationDelegate.h"
#include "tests/core/document_test_support.h"

#include <QApplication>
#include <QMimeData>
#include <benchmark/benchmark.h>
#include <memory>

using namespace corvale;
using namespace corvale::testing;

namespace {

constexpr int kApplications = 1000;
constexpr int kWindowsPerApplication = 100;
constexpr int kMembers = 1000;
constexpr int kOpenApplications = 10;

class WindowRig
{
public:
    WindowRig()
    {
        CorvaleDocument& document = rig.open();
        TimeTracker& tracker = document.tracker();
        for (int a = 0; a < kApplications; ++a) {
            TimeStoreApp* app =
                tracker.addWindowWithName(QStringLiteral("Application %1").arg(a), 3600.0 + a);
            for (int w = 0; w < kWindowsPerApplication; ++w)
                app->windowStoreForName(QStringLiteral("Report %1 of customer %2.xlsx").arg(w).arg(a),
                                        std::nullopt)
                    ->addTimeInterval(10.0 + w);
        }
        // The members: 10 applications, then one window of each of 990 others.
        PlistArray open;
        const TimeStoreNodeList apps = tracker.timeSet();
        for (int a = 0; a < kApplications && int(members.size()) < kMembers; ++a) {
            if (a < kOpenApplications) {
                members.push_back(apps[std::size_t(a)]->uuid());
                open.emplace_back(apps[std::size_t(a)]->uuid());
            } else {
                members.push_back(apps[std::size_t(a)]->children()->front()->uuid());
            }
        }
        rig.defaults.setObject(SettingsKeys::topLevelExpandedUUIDs, PlistValue(open));

        ProjectControllerServices services{rig.defaults, document.registry(), document.notifications(),
                                           rig.dir.filePath(QStringLiteral("Corvale Projects"))};
        controller = std::make_unique<MainWindowController>(
            MainWindowServices{tracker, document.controller(), document.database(), document.appDelegate()},
            window, services);
        controller->connectWindow();
        window.show();

        ProjectRecord project = ProjectRecord::withLabel(QStringLiteral("Big"));
        for (const QByteArray& uuid : members)
            project.addToSubtree(uuid);
        project.setExpandedUUIDs(open);
        projects().setProjects({project, ProjectRecord::withLabel(QStringLiteral("Target"))});
    }

    CVProjectController& projects() { return controller->projectController(); }

    DocumentRig rig;
    CVWindow window;
    std::unique_ptr<MainWindowController> controller;
    std::vector<QByteArray> members;
};

// Made on first use, once the application exists; gone before it.
std::unique_ptr<WindowRig> sharedRig;

WindowRig& windowRig()
{
    if (!sharedRig)
        sharedRig = std::make_unique<WindowRig>();
    return *sharedRig;
}

void BM_DropThousandTimerRowsOntoAProject(benchmark::State& state)
{
    WindowRig& rig = windowRig();
    rig.controller->selectRow(0);
    QMimeData dragged;
    dragged.setData(PasteboardTypes::kItemType, PasteboardPayloads::encodeItems(rig.members));
    ProjectOutlineModel& model = rig.controller->projectListModel();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ProjectRecord> list = rig.projects().projects();
        list[1] = ProjectRecord::withLabel(QStringLiteral("Target"));
        rig.projects().setProjects(list);
        state.ResumeTiming();
        const bool taken = model.dropMimeData(&dragged, Qt::CopyAction, -1, 0, model.index(2));
        benchmark::DoNotOptimize(taken);
    }
    if (rig.projects().recordForRow(2).subtreeUUIDs().size() != std::size_t(kMembers))
        state.SkipWithError("the drop did not add every row");
}
BENCHMARK(BM_DropThousandTimerRowsOntoAProject)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration is one switch; the direction alternates.
void BM_SwitchBetweenAllTimersAndAProject(benchmark::State& state)
{
    WindowRig& rig = windowRig();
    const int target = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        rig.controller->selectRow(target == 0 ? 1 : 0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        rig.controller->selectRow(target);
        QCoreApplication::processEvents(); // the outline lays its rows out
    }
    state.SetLabel(target == 0 ? "to All Timers" : "to the project");
}
BENCHMARK(BM_SwitchBetweenAllTimersAndAProject)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedRig.reset();
    return 0;
}
