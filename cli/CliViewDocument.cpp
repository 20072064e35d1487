// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/CliViewDocument.h"

#include "Classes/CVUUIDManager.h"
#include "cli/CliHistory.h"
#include "cli/DatabaseArguments.h"

namespace corvale {

CliViewDocument::CliViewDocument(const DatabaseArguments& arguments)
    : m_arguments(arguments), m_document(arguments, CVUUIDManager::Loading::WhenNeeded)
{
    // Loading registers every node; the deferred write is never made, because
    // the deferral outlives the command. The registry file is read only for a
    // node (or project) without a stored UUID.
    m_document.registry().beginDeferringWrites();
}

std::optional<int> CliViewDocument::open(const QString& usage)
{
    if (const std::optional<int> stop = m_document.loadMainDatabase(CliDocument::Unreadable::Refuse,
                                                                    CliDocument::Missing::RefuseGivenOne))
        return stop;
    // What a running tracker booked since its last save is in the history.
    const bool withHistory = CliHistory::addBookingsAfterLastSave(m_document);
    m_document.noteRunningTracker(withHistory);
    m_view.emplace(m_document.tracker(), CliShownView::projectsOf(m_document));
    return m_view->show(m_arguments, usage);
}

} // namespace corvale
