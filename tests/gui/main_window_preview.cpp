// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The main window with its desktop shell over a document in a temporary
// folder, filled as after a morning's work, for looking at it on a private X
// display and for screenshots.
//
//   main_window_preview [--dark] [--empty] [--menu File|Edit|Timer|View|Help|Timer Set|Show In|N]
//                       [--shortcuts] [--history] [--set N] [--focus NAME] [--screenshot FILE.png]
//
// --empty shows a first start; --menu opens that menu of the menu bar, by
// its English title or its place (1 for the first), or the toolbar's pop-up;
// --shortcuts opens Help > Keyboard Shortcuts; --history shows the History
// page; --set
// shows the timer set in row N; --focus hands the keyboard to the control of
// that object name as Tab would. With --screenshot it saves the screen around
// the window once it has settled, and quits.

#include "app/DesktopShell.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/KeyboardShortcutsDialog.h"
#include "mainwindow/MainWindowController.h"
#include "projects/CVProjectController.h"
#include "resources/Translations.h"
#include "shell/CVApplicationDelegate.h"
#include "tests/gui/window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolButton>

using namespace corvale;
using namespace corvale::testing;

namespace {

struct Visit
{
    ActiveApplication application;
    const char* title;
    double seconds;
};

// Lower-case application names beside capitalised ones, a terminal, a
// browser with an unread counter, an editor with unsaved changes.
const ActiveApplication kTerminal{QStringLiteral("XTerm"), QStringLiteral("/usr/bin/xterm"), 300};
const ActiveApplication kBrowser{QStringLiteral("firefox-esr"), QStringLiteral("/usr/bin/firefox-esr"), 400};
const ActiveApplication kEditor{QStringLiteral("mousepad"), QStringLiteral("/usr/bin/mousepad"), 500};
const ActiveApplication kOffice{QStringLiteral("libreoffice-writer"), QStringLiteral("/usr/bin/lowriter"),
                                600};

void fill(DocumentRig& rig)
{
    const Visit visits[] = {
        {kTerminal, "user@host: ~/src/corvale", 1800},
        {kBrowser, "(3) Messenger \xE2\x80\x94 Mozilla Firefox", 420},
        {kEditor, "*main.cpp - Mousepad", 2400},
        {kEditor, "main.cpp - Mousepad", 600},
        {kOffice, "Quarterly report.odt - LibreOffice Writer", 3300},
        {kBrowser, "Corvale issues \xE2\x80\x94 Mozilla Firefox", 900},
        {kTerminal, "user@host: ~", 240},
    };
    rig.controller().runControl().startTimer();
    std::uint64_t number = 1000;
    for (const Visit& visit : visits) {
        // Each title a window of its own, in front of the others.
        auto& windows = rig.desktop.windows();
        windows.insert(windows.begin(),
                       FakeDesktop::window(visit.application.processId, ++number,
                                           QString::fromUtf8(visit.title), visit.application.name));
        rig.desktop.switchToApplication(visit.application);
        rig.clock.advance(visit.seconds);
    }
    rig.controller().runControl().stopTimer();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvale"));
    QApplication::setQuitOnLastWindowClosed(true);
    // In the language of the environment, as the application is (LANGUAGE=en_XA for the pseudo-language).
    const Translations translations;
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("dark"), QStringLiteral("A dark palette.")},
         {QStringLiteral("empty"), QStringLiteral("A first start.")},
         {QStringLiteral("menu"), QStringLiteral("Open a menu."), QStringLiteral("title")},
         {QStringLiteral("shortcuts"), QStringLiteral("Open Keyboard Shortcuts.")},
         {QStringLiteral("history"), QStringLiteral("Show the History page.")},
         {QStringLiteral("set"), QStringLiteral("Show a timer set."), QStringLiteral("row")},
         {QStringLiteral("focus"), QStringLiteral("Focus a control."), QStringLiteral("name")},
         {QStringLiteral("screenshot"), QStringLiteral("Save and quit."), QStringLiteral("file")}});
    parser.process(application);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (parser.isSet(QStringLiteral("dark")))
        QApplication::setPalette(darkPalette());

    DocumentRig rig;
    CorvaleDocument& document = rig.open();
    if (!parser.isSet(QStringLiteral("empty")))
        fill(rig);
    CVWindow window;
    MainWindowController controller(
        MainWindowServices{document.tracker(), document.controller(), document.database(),
                           document.appDelegate()},
        window,
        ProjectControllerServices{rig.defaults, document.registry(), document.notifications(), QString()});
    controller.connectWindow();
    DesktopShell shell(document, window, controller, rig.defaults);
    document.finishLaunching();
    shell.applicationDidFinishLaunching();
    rig.clock.runPending();

    if (!parser.isSet(QStringLiteral("empty"))) {
        // Two coloured sets, one of them with a window of another application.
        TimeTracker& tracker = document.tracker();
        CVProjectController& sets = controller.projectController();
        sets.addNewProjectWithItems(std::vector<QByteArray>{tracker.applicationNamed(kEditor.name)->uuid(),
                                                            tracker.applicationNamed(kTerminal.name)->uuid()},
                                    CVProjectController::kNotFound);
        sets.setLabelForRow(1, QStringLiteral("Corvale"));
        sets.setSelectedColorTag(3);
        sets.addNewProjectWithItems(std::vector<QByteArray>{tracker.applicationNamed(kOffice.name)->uuid()},
                                    CVProjectController::kNotFound);
        sets.setLabelForRow(2, QStringLiteral("Reports"));
        sets.setSelectedColorTag(5);
        controller.selectRow(parser.value(QStringLiteral("set")).toInt());
        window.outline().expandAll();
        window.outline().setFocus();
    }
    shell.showWindow();
    if (parser.isSet(QStringLiteral("history")))
        window.setShowsHistory(true);
    window.move(40, 40);

    const QString menuTitle = parser.value(QStringLiteral("menu"));
    QMenu* opened = nullptr;
    QTimer::singleShot(400, &application, [&] {
        if (menuTitle == QStringLiteral("Show In")) {
            for (QToolButton* button : window.findChildren<QToolButton*>()) {
                if (button->menu() &&
                    button->parentWidget()->objectName() == QStringLiteral("displayModeSlot")) {
                    opened = button->menu();
                    opened->popup(button->mapToGlobal(QPoint(0, button->height())));
                }
            }
        }
        // By its title, or (in another language) by its place in the menu bar.
        const QList<QAction*> menus = window.menuBar()->actions();
        for (QAction* action : menus) {
            if (action->menu() && (action->text().remove(QLatin1Char('&')) == menuTitle ||
                                   menus.indexOf(action) + 1 == menuTitle.toInt())) {
                window.menuBar()->setActiveAction(action);
                opened = action->menu();
            }
        }
        if (parser.isSet(QStringLiteral("focus"))) {
            const QString name = parser.value(QStringLiteral("focus"));
            QWidget* control = window.findChild<QWidget*>(name);
            for (QWidget* candidate : window.findChildren<QWidget*>()) {
                if (!control && candidate->accessibleName() == name)
                    control = candidate;
            }
            if (control) {
                window.setAttribute(Qt::WA_KeyboardFocusChange);
                control->setFocus(Qt::TabFocusReason);
            }
        }
        if (parser.isSet(QStringLiteral("shortcuts"))) {
            auto* shortcuts = new KeyboardShortcutsDialog(*window.menuBar(), &window);
            shortcuts->move(window.frameGeometry().topLeft() + QPoint(60, 30));
            shortcuts->show();
        }
    });
    const QString screenshot = parser.value(QStringLiteral("screenshot"));
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(1200, &application, [&] {
            QRect frame = window.frameGeometry();
            if (opened && opened->isVisible())
                frame |= opened->geometry();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top != &window && top->isVisible() && top->isWindow())
                    frame |= top->frameGeometry();
            }
            frame.adjust(-12, -12, 12, 12);
            const QPixmap shot =
                window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            application.exit(shot.save(screenshot) ? 0 : 1);
        });
    }
    return application.exec();
}
