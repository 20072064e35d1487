#include "cli/Console.h"

#include <cstdio>

namespace corvale {

QTextStream& Console::out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& Console::err()
{
    static QTextStream stream(stderr);
    return stream;
}

void Console::error(const QString& message)
{
    out().flush();
    err() << "corvale: " << message << Qt::endl;
}

} // namespace corvale
