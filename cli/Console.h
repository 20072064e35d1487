// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The command line's standard output and error, as UTF-8 text streams.

#include <QTextStream>

namespace corvale {

class Console
{
public:
    static QTextStream& out();
    static QTextStream& err();
    // Writes text made in UTF-8 elsewhere to standard output, after what the
    // stream holds: large outputs skip the stream's conversion.
    static void write(QByteArrayView utf8);
    // The system's reason (an errno) why the first of those writes that
    // failed did; 0 while none did.
    static int writeError();
    // "corvale: <message>" on standard error.
    static void error(const QString& message);
    // The same for what is not an error but must not mix with the output.
    static void note(const QString& message) { error(message); }
    // Breaks every line longer than the width at spaces; the continuation
    // lines take the line's own indentation plus the extra indent.
    static QString wrapped(const QString& text, int extraIndent = 0, int width = 80);
    // Sends the warnings of the core (files that could not be written, services
    // that are missing) to standard error in the same form.
    static void installMessageHandler();
};

} // namespace corvale
