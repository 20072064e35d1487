// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The document of a command that only looks: the main database (an unreadable
// one is refused), the projects file and the view the options ask for.
// Nothing is written, not even the registry entries of the loaded nodes.

#include "cli/CliDocument.h"
#include "cli/CliShownView.h"

#include <QString>
#include <optional>

namespace corvale {

struct DatabaseArguments;

class CliViewDocument
{
public:
    // The arguments must outlive the document.
    explicit CliViewDocument(const DatabaseArguments& arguments);

    // Loads the database and shows the view. An exit status, after its
    // message, when the command must stop.
    std::optional<int> open(const QString& usage);

    CliDocument& document() { return m_document; }
    TimeTracker& tracker() { return m_document.tracker(); }
    CliShownView& view() { return *m_view; }

private:
    const DatabaseArguments& m_arguments;
    CliDocument m_document;
    std::optional<CliShownView> m_view;
};

} // namespace corvale
