#pragma once

// The command line's standard output and error, as UTF-8 text streams.

#include <QTextStream>

namespace corvale {

class Console
{
public:
    static QTextStream& out();
    static QTextStream& err();
    // "corvale: <message>" on standard error.
    static void error(const QString& message);
};

} // namespace corvale
