// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// One "Apps" entry of the database file as the loader keeps it: the
// application's node record and the records of its windows, read straight
// from the XML by DatabaseXmlReader.

#include "Classes/DatabaseNodeRecord.h"

#include <vector>

namespace corvale {

struct DatabaseAppRecord
{
    DatabaseNodeRecord app;
    std::vector<DatabaseNodeRecord> windows; // only the entries that were dictionaries
};

} // namespace corvale
