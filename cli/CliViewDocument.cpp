#include "cli/CliViewDocument.h"

#include "Classes/CVUUIDManager.h"
#include "cli/DatabaseArguments.h"

namespace corvale {

namespace {

// Loading registers every node; the deferred write is never made, because the
// deferral outlives the command.
const DatabaseArguments& withRegistryWritesDeferred(const DatabaseArguments& arguments)
{
    CVUUIDManager::sharedUUIDManager().beginDeferringWrites();
    return arguments;
}

} // namespace

CliViewDocument::CliViewDocument(const DatabaseArguments& arguments)
    : m_arguments(arguments), m_document(withRegistryWritesDeferred(arguments))
{}

std::optional<int> CliViewDocument::open(const QString& usage)
{
    if (const std::optional<int> stop = m_document.loadMainDatabase(CliDocument::Unreadable::Refuse,
                                                                    CliDocument::Missing::RefuseGivenOne))
        return stop;
    m_document.noteRunningTracker();
    m_view.emplace(m_document.tracker(), CliShownView::projectsOf(m_document));
    return m_view->show(m_arguments, usage);
}

} // namespace corvale
