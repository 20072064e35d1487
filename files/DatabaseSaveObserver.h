// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Told of every write of the main database, so that a record kept beside it
// (the history) can commit at the same occasions and learn which moment the
// file holds the bookings through.

#include "base/FileIdentity.h"
#include "base/Result.h"

#include <functional>

namespace corvale {

class DatabaseSaveObserver
{
public:
    struct SaveHooks
    {
        // Runs on the writer's thread once the new content is on the disk,
        // just before it replaces the file, with the identity the file will
        // have: the record beside it is brought up to the snapshot and names
        // the file first.
        std::function<void(const FileIdentity& written)> beforeReplace;
        // Runs on the writer's thread when the write has ended.
        std::function<void(const Status&)> writeEnded;
    };

    virtual ~DatabaseSaveObserver() = default;
    // On the main thread, as the snapshot of the store is taken.
    virtual SaveHooks mainDatabaseWillSave() = 0;
};

} // namespace corvale
