#include "cli/Console.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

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

namespace {
void toStandardError(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    Console::error(message);
    if (type == QtFatalMsg)
        std::abort();
}
} // namespace

void Console::installMessageHandler()
{
    qInstallMessageHandler(toStandardError);
}

} // namespace corvale
