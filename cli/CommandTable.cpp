#include "cli/CommandTable.h"

#include "cli/SettingsCommand.h"

namespace corvale {

const std::vector<Command>& CommandTable::commands()
{
    static const std::vector<Command> table = {
        {QStringLiteral("settings"), QStringLiteral("[KEY [VALUE]]"),
         QStringLiteral("print every setting, print one, or set one"), SettingsCommand::details(),
         &SettingsCommand::run},
    };
    return table;
}

const Command* CommandTable::find(const QString& name)
{
    for (const Command& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

} // namespace corvale
