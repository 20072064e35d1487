// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/Console.h"

#include <QStringList>
#include <QtGlobal>
#include <cerrno>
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

namespace {
int g_writeError = 0;
} // namespace

void Console::write(QByteArrayView utf8)
{
    out().flush();
    const auto size = static_cast<std::size_t>(utf8.size());
    if (std::fwrite(utf8.constData(), 1, size, stdout) != size && g_writeError == 0)
        g_writeError = errno ? errno : EIO;
}

int Console::writeError()
{
    return g_writeError;
}

void Console::error(const QString& message)
{
    out().flush();
    err() << "corvale: " << message << Qt::endl; // not translated: the program's name
}

QString Console::wrapped(const QString& text, int extraIndent, int width)
{
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        qsizetype indent = 0;
        while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
            ++indent;
        const QString continuation(indent + extraIndent, QLatin1Char(' '));
        QString rest = line;
        while (rest.size() > width) {
            qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
            if (cut <= continuation.size())
                cut = rest.indexOf(QLatin1Char(' '), width); // one long word: its own line
            if (cut < 0)
                break;
            out << rest.left(cut);
            rest = continuation + rest.mid(cut + 1).trimmed();
        }
        out << rest;
    }
    return out.join(QLatin1Char('\n'));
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
