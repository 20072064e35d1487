// `corvale`: drives the core without a window, for users and for tests.

#include "cli/CommandLine.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVALE_VERSION));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return corvale::CommandLine::run(arguments);
}
