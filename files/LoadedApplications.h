// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The applications of a database being read, made as the reader hands over
// each "Apps" entry and entered into the registry and the store only once
// the whole file has been read: while a large file is read in pieces, what
// the load holds beyond the nodes it keeps is one entry, and a reading that
// gives up part way leaves the registry as it was.

#include "files/DatabaseFile.h"

#include <memory>
#include <vector>

namespace corvale {

class CVUUIDManager;
class TimeStoreApp;
class TimeTracker;

class LoadedApplications final : public DatabaseAppReceiver
{
public:
    explicit LoadedApplications(CVUUIDManager& registry) : m_registry(registry) {}

    // An entry's application and its windows (the windows without a name are
    // left out, as every reading does).
    void receive(DatabaseAppRecord&& entry) override;
    void discard() override { m_applications = {}; }

    // Registers every node's UUID, in the order read, and adds the
    // applications to the store after those it holds.
    void addTo(TimeTracker& tracker);

private:
    CVUUIDManager& m_registry;
    std::vector<std::shared_ptr<TimeStoreApp>> m_applications;
};

} // namespace corvale
