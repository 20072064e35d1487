// `corvale`: drives the core without a window, for users and for tests.
// The one place that puts the whole program together: the track command
// builds the document; the other commands need only the database.

#include "app/TrackCommand.h"
#include "cli/CommandLine.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVALE_VERSION));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    std::vector<corvale::Command> commands{corvale::TrackCommand::command()};
    const std::vector<corvale::Command>& databaseCommands = corvale::CommandTable::commands();
    commands.insert(commands.end(), databaseCommands.begin(), databaseCommands.end());
    return corvale::CommandLine::run(arguments, commands);
}
