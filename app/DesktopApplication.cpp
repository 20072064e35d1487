// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/DesktopApplication.h"

#include "Classes/CVController.h"
#include "Classes/TimeTracker.h"
#include "app/CorvaleDocument.h"
#include "app/DesktopShell.h"
#include "app/SingleInstance.h"
#include "app/TrackHistory.h"
#include "app/WindowPlatform.h"
#include "base/Localized.h"
#include "cli/Console.h"
#include "cli/SignalWatcher.h"
#include "cli/SingleInstanceLock.h"
#include "files/DatabaseController.h"
#include "files/DatabaseLocation.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "mainwindow/ArtworkImages.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/MainWindowController.h"
#include "mainwindow/WidgetDocumentUI.h"
#include "mainwindow/WindowPlacement.h"
#include "platform/Clock.h"
#include "plist/AppPaths.h"
#include "plist/UserDefaults.h"
#include "projects/CVProjectController.h"
#include "projects/ProjectsFile.h"
#include "resources/Translations.h"
#include "shell/ApplicationId.h"
#include "shell/CVApplicationDelegate.h"
#include "shell/CVSetupController.h"
#include "shell/DisplayModeController.h"
#include "shell/LoginItem.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>
#include <ctime>
#include <unistd.h>

#ifdef CORVALE_HAVE_X11
#include "platform/x11/X11Desktop.h"
#ifdef CORVALE_HAVE_WAYLAND
#include "platform/wayland/DesktopChooser.h"
#endif
#endif

namespace corvale {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Milliseconds since the process started, from the kernel's record of it.
double millisecondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    timespec now{};
    if (!stat.open(QIODevice::ReadOnly) || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1.0;
    const QByteArray line = stat.readAll();
    // Field 22, counted after the command name in parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1.0;
    const double started = fields[19].toDouble() / double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - started) * 1000.0;
}

// Ends the run at once, also from a dialog's own loop. QCoreApplication::quit()
// would first close every window and give up when one refuses: the main
// window refuses (closed, it only hides), and whether the XEmbed tray icon's
// window or the main window is asked first changes from run to run.
void endRun()
{
    QCoreApplication::exit(0);
}

// For the start-up benchmark: with CORVALE_QUIT_AFTER_FIRST_PAINT set, the
// first paint of the outline reports the time since the process started and
// ends the run.
class FirstPaintReporter : public QObject
{
public:
    explicit FirstPaintReporter(QWidget* outline) { outline->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            std::fprintf(stderr, "corvale: first paint %.0f ms after the process started\n",
                         millisecondsSinceProcessStart());
            QMetaObject::invokeMethod(qApp, &endRun, Qt::QueuedConnection);
        }
        return false;
    }
};

int failToStart(const QString& message)
{
    std::fprintf(stderr, "corvale: %s\n", qPrintable(message));
    QMessageBox::critical(nullptr, QStringLiteral("Corvale"), message);
    return kExitFailure;
}

} // namespace

DesktopApplication::Options DesktopApplication::parse(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--db") && i + 1 < arguments.size())
            options.database = arguments[++i];
        else if (argument.startsWith(QLatin1String("--db=")))
            options.database = argument.mid(5);
        else if (argument == QLatin1String("--action") && i + 1 < arguments.size())
            options.action = arguments[++i];
        else if (argument == QLatin1String("--background") ||
                 argument == QLatin1String("--gapplication-service"))
            options.background = true;
        else
            options.files.append(argument);
    }
    return options;
}

int DesktopApplication::run(int argc, char* argv[])
{
    // Where no platform can start the toolkit would abort; say what to do instead.
    const QByteArray platforms = WindowPlatform::choose();
    if (platforms.isEmpty()) {
        // Said in the user's language: the catalogues need an application object.
        QCoreApplication application(argc, argv);
        const Translations translations;
        QString noPlatform;
        WindowPlatform::choose(&noPlatform);
        std::fputs(qPrintable(localized("corvale: no display to open the window on: %1.\n"
                                        "Run 'corvale --help' for the commands that work without one.\n")
                                  .arg(noPlatform)),
                   stderr);
        return kExitUsage;
    }
    // For Qt alone: the programs we start choose for themselves.
    const bool platformGiven = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platforms);
    QApplication application(argc, argv);
    if (!platformGiven)
        qunsetenv("QT_QPA_PLATFORM");
    const Translations translations;
    // Warnings read as the command line's do: "corvale: ..." on standard error.
    Console::installMessageHandler();
    QApplication::setApplicationName(QStringLiteral("Corvale"));
    QApplication::setApplicationVersion(QStringLiteral(CORVALE_VERSION));
    QApplication::setDesktopFileName(ApplicationId::kId);
    QApplication::setWindowIcon(ArtworkImages::applicationIcon());
    // The window closes to the tray (or away); only Quit ends the application.
    QApplication::setQuitOnLastWindowClosed(false);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const Options options = parse(arguments);

    // Another Corvale of this session takes the request; this start ends.
    DesktopShell* shellForRequests = nullptr;
    struct ForwardToShell final : ApplicationActivation
    {
        DesktopShell** shell;
        QStringList earlyFiles;
        QString earlyAction;
        bool earlyActivate = false;
        void activate() override { *shell ? (*shell)->activate() : void(earlyActivate = true); }
        void open(const QStringList& paths) override
        {
            if (*shell)
                (*shell)->open(paths);
            else
                earlyFiles.append(paths);
        }
        bool activateAction(const QString& name) override
        {
            if (*shell)
                return (*shell)->activateAction(name);
            earlyAction = name;
            return true;
        }
        void activationTokenGiven(const QString& token) override
        {
            if (*shell)
                (*shell)->activationTokenGiven(token);
            else
                earlyToken = token;
        }
        QString earlyToken;
    } forward;
    forward.shell = &shellForRequests;
    SingleInstance instance(forward, QDBusConnection::sessionBus());
    QString instanceError;
    // The launcher's token and startup id are for this start alone: the
    // running instance gets them, or our own window does; no program we start
    // inherits them.
    const QString activationToken = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    const QString startupId = qEnvironmentVariable("DESKTOP_STARTUP_ID");
    qunsetenv("XDG_ACTIVATION_TOKEN");
    switch (instance.claim(SingleInstance::Request{options.files, options.action, activationToken, startupId},
                           &instanceError)) {
    case SingleInstance::Claim::HandedOver:
        return 0;
    case SingleInstance::Claim::Failed:
        return failToStart(instanceError);
    case SingleInstance::Claim::Primary:
        break;
    }

#ifndef CORVALE_HAVE_X11
    std::fprintf(stderr, "corvale: this corvale was built without the X11 desktop layer\n");
    return kExitUsage;
#else
#ifdef CORVALE_HAVE_WAYLAND
    // The sources the session offers, as `corvale track` takes them.
    ChosenDesktop chosen = openDesktop(PlatformChoice::Automatic);
    const std::unique_ptr<DesktopPlatform> desktop = std::move(chosen.desktop);
    if (!desktop) {
        std::fprintf(stderr, "corvale: cannot follow the desktop: %s\n", qPrintable(chosen.error));
        return kExitUsage;
    }
    for (const QString& notWatched : chosen.sources.notWatched)
        std::fprintf(stderr, "corvale: %s\n", qPrintable(notWatched));
#else
    QString displayError;
    const std::unique_ptr<X11Desktop> desktop = X11Desktop::connect(&displayError);
    if (!desktop) {
        std::fprintf(stderr, "corvale: cannot follow the desktop: %s\n", qPrintable(displayError));
        return kExitUsage;
    }
#endif

    UserDefaults defaults(UserDefaults::standardSettingsPath());
    DatabaseLocation location(defaults);
    if (!options.database.isEmpty())
        location.overrideMainStoreURL(options.database);
    AppPaths::createApplicationSupportFolder();
    // The projects file of an earlier version moves beside the database first.
    if (const Status moved = ProjectsFile::moveFromDocumentsFolder(); !moved)
        std::fprintf(stderr, "corvale: %s\n", qPrintable(moved.error()));
    // `corvale track` and this application never count into one database at once.
    const Result<std::unique_ptr<SingleInstanceLock>> lock =
        SingleInstanceLock::acquire(location.mainStoreURL());
    if (!lock)
        return failToStart(lock.error());

    // The document first, as at every start: the database is read before the
    // window exists; the window's controls are connected afterwards.
    WidgetDocumentUI ui;
    CorvaleDocument document(
        DocumentServices{systemClock(), qtScheduler(), *desktop, defaults, ui, options.database, {}});
    // Every booking also goes to the history beside the database, and what a
    // killed run committed after its last save comes back first.
    TrackHistory history(document, HistoryRecorder::kCommitSeconds, options.database.isEmpty());
    CVWindow window;
    ui.setWindow(&window);
    MainWindowController controller(MainWindowServices{document.tracker(), document.controller(),
                                                       document.database(), document.appDelegate()},
                                    window,
                                    ProjectControllerServices{defaults,
                                                              document.registry(),
                                                              document.notifications(),
                                                              {},
                                                              &document.database().writeFailures()});
    // A failed write of the settings is shown as one of the database is.
    defaults.setWriteOutcomeHandler([&document](const Status& written) {
        document.database().writeFailures().written(localized("the settings"), written);
    });
    controller.connectWindow();
    QObject::connect(&controller, &MainWindowController::quitConfirmed, &application, &endRun);
    // The window comes back where it was left.
    WindowPlacement placement(window, controller.columns(), defaults);
    // The History page follows what the tracker books.
    controller.setLiveHistory(history.recorder());
    // The login entry starts the program users know, which starts this one.
    const QString launcher = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("corvale"));
    LoginItem loginItem(LoginItem::standardAutostartFolder(),
                        QFileInfo(launcher).isExecutable() ? launcher : QApplication::applicationFilePath());
    CVSetupController setup(SetupServices{
        defaults, document.database(),
        [&controller] {
            QStringList names;
            for (const ProjectRecord& project : controller.projectController().projects())
                names << project.label();
            return names;
        },
        &loginItem, DisplayModeController::platformLetsWindowsLeaveTaskbar(QGuiApplication::platformName()),
        history.publisher()});
    window.actions().preferences->setEnabled(true);
    QObject::connect(window.actions().preferences, &QAction::triggered, &window,
                     [&setup] { setup.showPrefWindow(); });
    // The delegate's start-up: the taskbar setting, with nothing raised yet.
    DesktopShell shell(document, window, controller, defaults);
    // The timer starts when the last run asked for it; the save timer and the
    // session observers begin; then the tray.
    document.finishLaunching();
    shell.applicationDidFinishLaunching();
    shell.followHistory(HistoryStore::pathBesideDatabase(document.database().mainStoreURL()),
                        history.recorder());
    shellForRequests = &shell;
    shell.activationTokenGiven(forward.earlyToken.isEmpty() ? activationToken : forward.earlyToken);

    // Started at login or by the bus, the application waits in the tray; with
    // no tray to wait in, it shows its window.
    std::unique_ptr<FirstPaintReporter> firstPaint;
    if (!qEnvironmentVariableIsEmpty("CORVALE_QUIT_AFTER_FIRST_PAINT"))
        firstPaint = std::make_unique<FirstPaintReporter>(window.outline().viewport());
    if (!options.background || !shell.displayModes().trayShown() || !options.files.isEmpty())
        shell.showWindow();
    if (!forward.earlyAction.isEmpty())
        shell.activateAction(forward.earlyAction);
    if (!options.action.isEmpty())
        shell.activateAction(options.action);
    const QStringList files = SingleInstance::localPaths(SingleInstance::fileUris(options.files));
    if (!files.isEmpty() || !forward.earlyFiles.isEmpty())
        shell.open(files + forward.earlyFiles);
    else if (forward.earlyActivate)
        shell.activate();

    // A signal ends the run as a power-off would: the timer is marked to start
    // again at the next launch and the database is written first. Then the
    // run ends at once, whatever window or dialog is open.
    SignalWatcher signals([&document](int) {
        document.appDelegate().willPowerOffHandler();
        endRun();
    });

    const int status = QApplication::exec();
    shellForRequests = nullptr;
    if (document.controller().runControl().isRunning())
        document.controller().runControl().stopTimer();
    return document.database().waitForPendingWrite().ok() ? status : kExitFailure;
#endif
}

} // namespace corvale
