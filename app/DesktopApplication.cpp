#include "app/DesktopApplication.h"

#include "Classes/CVController.h"
#include "Classes/TimeTracker.h"
#include "app/CorvaleDocument.h"
#include "cli/SignalWatcher.h"
#include "cli/SingleInstanceLock.h"
#include "files/AppPaths.h"
#include "files/DatabaseController.h"
#include "files/DatabaseLocation.h"
#include "files/UserDefaults.h"
#include "mainwindow/ArtworkImages.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/MainWindowController.h"
#include "mainwindow/WidgetDocumentUI.h"
#include "platform/Clock.h"
#include "projects/CVProjectController.h"
#include "shell/CVApplicationDelegate.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdio>
#include <ctime>
#include <unistd.h>

#ifdef CORVALE_HAVE_X11
#include "platform/x11/X11Desktop.h"
#endif

namespace corvale {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The database path of "--db FILE" (or "--db=FILE"); empty for the main one.
QString databaseArgument(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--db") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(QLatin1String("--db=")))
            return arguments[i].mid(5);
    }
    return {};
}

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
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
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

bool DesktopApplication::isRequested(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return true;
    if (arguments.size() == 2 && arguments[0] == QLatin1String("--db"))
        return true;
    return arguments.size() == 1 && arguments[0].startsWith(QLatin1String("--db="));
}

int DesktopApplication::run(int argc, char* argv[])
{
    // Without a display the toolkit would abort; say what to do instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "corvale: no display to open the window on (DISPLAY is not set).\n"
                             "Run 'corvale --help' for the commands that work without one.\n");
        return kExitUsage;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvale"));
    QApplication::setApplicationVersion(QStringLiteral(CORVALE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("corvale"));
    QApplication::setWindowIcon(ArtworkImages::applicationIcon());
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const QString databaseOverride = databaseArgument(arguments);

#ifndef CORVALE_HAVE_X11
    Q_UNUSED(databaseOverride);
    std::fprintf(stderr, "corvale: this corvale was built without the X11 desktop layer\n");
    return kExitUsage;
#else
    QString displayError;
    const std::unique_ptr<X11Desktop> desktop = X11Desktop::connect(&displayError);
    if (!desktop) {
        std::fprintf(stderr, "corvale: cannot follow the desktop: %s\n", qPrintable(displayError));
        return kExitUsage;
    }

    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    DatabaseLocation location(defaults);
    if (!databaseOverride.isEmpty())
        location.overrideMainStoreURL(databaseOverride);
    AppPaths::createApplicationSupportFolder();
    const Result<std::unique_ptr<SingleInstanceLock>> lock =
        SingleInstanceLock::acquire(location.mainStoreURL());
    if (!lock)
        return failToStart(lock.error());

    // The document first, as at every start: the database is read before the
    // window exists; the window's controls are connected afterwards.
    WidgetDocumentUI ui;
    CorvaleDocument document(
        DocumentServices{systemClock(), qtScheduler(), *desktop, defaults, ui, databaseOverride, {}});
    CVWindow window;
    ui.setWindow(&window);
    MainWindowController controller(MainWindowServices{document.tracker(), document.controller(),
                                                       document.database(), document.appDelegate()},
                                    window, ProjectControllerServices{});
    controller.connectWindow();
    document.finishLaunching();
    std::unique_ptr<FirstPaintReporter> firstPaint;
    if (!qEnvironmentVariableIsEmpty("CORVALE_QUIT_AFTER_FIRST_PAINT"))
        firstPaint = std::make_unique<FirstPaintReporter>(window.outline().viewport());
    window.show();

    // A signal ends the run as a power-off would: the timer is marked to start
    // again at the next launch and the database is written first.
    SignalWatcher signals([&document](int) {
        document.appDelegate().willPowerOffHandler();
        QCoreApplication::quit();
    });

    const int status = QApplication::exec();
    if (document.controller().runControl().isRunning())
        document.controller().runControl().stopTimer();
    return document.database().waitForPendingWrite().ok() ? status : kExitFailure;
#endif
}

} // namespace corvale
