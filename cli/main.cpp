// `corvale`: the desktop application without a command; with one, drives the
// core without a window, for users and for tests.

#include "app/DesktopApplication.h"
#include "cli/CommandLine.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (corvale::DesktopApplication::isRequested(arguments))
        return corvale::DesktopApplication::run(argc, argv);

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVALE_VERSION));
    arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return corvale::CommandLine::run(arguments);
}
