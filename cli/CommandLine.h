#pragma once

// Dispatches `corvale ARGUMENTS...` to a command of the table, and answers
// --help and --version.

#include <QStringList>

namespace corvale {

struct Command;

class CommandLine
{
public:
    // The arguments without the program's name; answers the exit status.
    static int run(const QStringList& arguments);
    static QString helpText();
    static QString versionText();

private:
    static QString commandHelpText(const Command& command);
};

} // namespace corvale
