// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The markup layer of the XML reader: the prolog, tags, comments, processing
// instructions, character data with its entities and CDATA sections. It
// knows nothing of property lists; errors carry the line they occur on.

#include <QCoreApplication>
#include <QString>
#include <cstring>
#include <string>
#include <string_view>

namespace corvale {

class PropertyListXmlScanner
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    PropertyListXmlScanner(const char* begin, const char* end) : m_begin(begin), m_p(begin), m_end(end) {}

    bool atEnd() const { return m_p == m_end; }
    // Where the next read begins.
    const char* position() const { return m_p; }
    // Goes on over other bytes (the next piece of a file read in pieces),
    // from `at`, with no error recorded.
    void restart(const char* begin, const char* at, const char* end)
    {
        m_begin = begin;
        m_p = at;
        m_end = end;
        m_error.clear();
    }
    char peek() const { return *m_p; } // not at the end
    bool startsWith(std::string_view text) const
    {
        return static_cast<std::size_t>(m_end - m_p) >= text.size() &&
               std::memcmp(m_p, text.data(), text.size()) == 0;
    }

    // The byte-order mark, XML declaration (UTF-8 only), DOCTYPE, comments.
    bool skipProlog();
    // White space, comments and processing instructions between elements.
    bool skipMisc();
    // At '<': the element's name, whether it is empty (<name/>); attributes
    // are skipped.
    bool readStartTag(std::string_view& name, bool& selfClosing);
    bool readEndTag(std::string_view name);
    // The character data up to the next tag, entities and CDATA resolved,
    // line ends normalised. The view points into the input or into a buffer
    // of the scanner and lives until the next read.
    bool readText(std::string_view& text);

    // Records the first error, with its line; always false.
    bool fail(const QString& message);
    const QString& error() const { return m_error; }

    static QString toQString(std::string_view text);

private:
    bool skipPast(std::string_view terminator, const char* what);
    // Skips a comment or processing instruction here, if there is one.
    bool skipCommentOrInstruction(bool& skipped);
    bool skipDoctype();
    bool checkXmlDeclaration(std::string_view declaration);
    bool readEntity();
    int lineOf(const char* at) const;

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    std::string m_text;
    QString m_error;
};

} // namespace corvale
