// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The main window on its History page over a real tracker, for the test that
// switches real windows on a private X display: the document follows the X
// desktop and books into the history (committed every second here), the
// window shows today's History page, and the timer runs. Lines on standard
// input ask for what the page shows:
//   timeline     one line of JSON: the timeline's stretches and the ranked
//                applications with their seconds
//   shot FILE    saves the window as it is drawn
//   quit         stops the timer and ends
// It says "ready" once the page is shown and the timer counts.

#include "Classes/CVController.h"
#include "Classes/RunControl.h"
#include "app/CorvaleDocument.h"
#include "app/TrackHistory.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/DayTimeline.h"
#include "mainwindow/HistoryAppModel.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/HistoryViewController.h"
#include "mainwindow/MainWindowController.h"
#include "mainwindow/WidgetDocumentUI.h"
#include "platform/Clock.h"
#include "platform/x11/X11Desktop.h"
#include "plist/AppPaths.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "projects/CVProjectController.h"
#include "shell/CVApplicationDelegate.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

using namespace corvale;

namespace {

void say(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

QByteArray timelineJson(MainWindowController& controller, CVWindow& window)
{
    QJsonArray stretches;
    for (const HistorySummary::Stretch& stretch : window.historyView().timeline().stretches())
        stretches.append(QJsonObject{{QStringLiteral("app"), stretch.app},
                                     {QStringLiteral("window"), stretch.window},
                                     {QStringLiteral("idle"), stretch.idle},
                                     {QStringLiteral("start"), double(stretch.startMs)},
                                     {QStringLiteral("end"), double(stretch.endMs)}});
    QJsonArray apps;
    QAbstractItemModel& ranked = controller.history().rankedApps();
    for (int row = 0; row < ranked.rowCount(); ++row)
        apps.append(QJsonObject{
            {QStringLiteral("name"), ranked.index(row, 0).data().toString()},
            {QStringLiteral("seconds"), ranked.index(row, 0).data(HistoryAppModel::SecondsRole).toDouble()}});
    return QJsonDocument(QJsonObject{{QStringLiteral("stretches"), stretches},
                                     {QStringLiteral("apps"), apps},
                                     {QStringLiteral("title"), window.historyView().title()},
                                     {QStringLiteral("shown"), window.showsHistory()}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QString error;
    const std::unique_ptr<X11Desktop> desktop = X11Desktop::connect(&error);
    if (!desktop) {
        std::fprintf(stderr, "history_probe: %s\n", qPrintable(error));
        return 2;
    }
    UserDefaults defaults(UserDefaults::standardSettingsPath());
    defaults.setBool(SettingsKeys::historyShown, true);
    AppPaths::createApplicationSupportFolder();
    WidgetDocumentUI ui;
    CorvaleDocument document(
        DocumentServices{systemClock(), qtScheduler(), *desktop, defaults, ui, QString(), {}});
    TrackHistory history(document, 1.0, false);
    CVWindow window;
    ui.setWindow(&window);
    MainWindowController controller(
        MainWindowServices{document.tracker(), document.controller(), document.database(),
                           document.appDelegate()},
        window, ProjectControllerServices{defaults, document.registry(), document.notifications(), {}});
    controller.connectWindow();
    controller.setLiveHistory(history.recorder());
    document.finishLaunching();
    // The window comes up without the keyboard: the windows the test switches keep it.
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show();
    document.controller().runControl().startTimer();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[4096];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (read <= 0) {
            QApplication::quit();
            return;
        }
        for (const QByteArray& line : QByteArray(buffer, int(read)).split('\n')) {
            if (line == "timeline")
                say(timelineJson(controller, window));
            else if (line.startsWith("shot "))
                say(window.grab().save(QString::fromLocal8Bit(line.mid(5))) ? "shot" : "shot failed");
            else if (line == "quit")
                QApplication::quit();
        }
    });
    QMetaObject::invokeMethod(
        &application, [] { say("ready"); }, Qt::QueuedConnection);
    const int status = QApplication::exec();
    document.controller().runControl().stopTimer();
    return status;
}
