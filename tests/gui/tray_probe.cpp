// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The tray icon and its menu over a small fixed store, for the test that
// plays a panel on a private session bus: "Editor" with the windows "Report"
// and "Notes & plans_v2", "Idle", and the project "Writing" holding the editor's
// report. While the timer runs, the report gains a second every 0.1 s of the
// probe's clock, as the compute tick would book it. Every action reaches
// standard output as a line.

#include "Classes/CVUUIDManager.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreCategory.h"
#include "Classes/TimeStoreWindow.h"
#include "shell/StatusMenuHost.h"
#include "shell/StatusMenuModel.h"
#include "shell/StatusTrayIcon.h"

#include <QApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>

using namespace corvale;

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class ProbeHost : public StatusMenuHost
{
public:
    explicit ProbeHost(CVUUIDManager& registry) : m_registry(registry)
    {
        editor = std::make_shared<TimeStoreApp>(registry, QStringLiteral("Editor"), 0.0);
        report = editor->windowStoreForName(QStringLiteral("Report"), std::nullopt);
        report->addTimeInterval(60.0);
        editor->windowStoreForName(QStringLiteral("Notes & plans_v2"), std::nullopt)->addTimeInterval(30.0);
        editor->addTimeInterval(90.0);
        idle = std::make_shared<TimeStoreApp>(registry, QStringLiteral("Idle"), 0.0);
        idle->addTimeInterval(600.0);
    }

    std::vector<ProjectRecord> projects() const override { return {ProjectRecord::withLabel("Writing")}; }
    TimeStoreNodeList applicationObjects() const override { return {editor, idle}; }
    std::shared_ptr<TimeStoreCategory> timeStoreCategoryForProjectDict(const ProjectRecord& record) override
    {
        auto category = std::make_shared<TimeStoreCategory>(m_registry, record.label());
        category->setChildren({report->shared_from_this()});
        return category;
    }
    QString totalTimeStringForAllObjects(int) const override
    {
        return QStringLiteral("Total: ") + TimeTrackerTime(editor->activeTime() + idle->activeTime());
    }
    bool isRunning() const override { return running; }
    void toggleCounting() override
    {
        running = !running;
        say(running ? "toggleCounting running" : "toggleCounting paused");
        if (onToggle)
            onToggle();
    }
    void setWindowStateShown(bool shown) override { say(shown ? "setWindowStateShown" : "hidden"); }
    void showPrefWindow() override { say("showPrefWindow"); }
    void showAboutBox() override { say("showAboutBox"); }
    void terminate() override { say("terminate"); }

    static QString TimeTrackerTime(double seconds)
    {
        const int s = int(seconds);
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600, 2, 10, QLatin1Char('0'))
            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    }

    CVUUIDManager& m_registry;
    std::shared_ptr<TimeStoreApp> editor;
    std::shared_ptr<TimeStoreApp> idle;
    TimeStoreWindow* report = nullptr;
    bool running = false;
    std::function<void()> onToggle;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    std::signal(SIGTERM, [](int) { QCoreApplication::exit(0); });
    // --dark: a dark palette, whose text colour is light.
    if (QCoreApplication::arguments().contains(QStringLiteral("--dark"))) {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(dark);
    }
    QTemporaryDir registryFolder;
    CVUUIDManager registry(registryFolder.filePath(QStringLiteral("UUID.plist")));

    ProbeHost host(registry);
    StatusMenuModel model(host);
    StatusTrayIcon tray(model, [] { say("activated"); });
    host.onToggle = [&] {
        model.updateMenuIconState();
        tray.refreshTitles();
    };
    model.applicationDidFinishLaunching();
    model.setStatusItem(&tray);
    tray.show();
    say(QSystemTrayIcon::isSystemTrayAvailable() ? "tray available" : "no tray");

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!host.running)
            return;
        host.report->addTimeInterval(1.0);
        host.editor->addTimeInterval(1.0);
        model.updateMenus();
        tray.refreshTitles();
    });
    tick.start(100);
    return QApplication::exec();
}
