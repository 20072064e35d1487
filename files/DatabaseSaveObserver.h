// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Told of every write of the main database, so that a record kept beside it
// (the history) can commit at the same occasions and learn which moment the
// file holds the bookings through.

#include "base/Result.h"

#include <functional>

namespace corvale {

class DatabaseSaveObserver
{
public:
    struct SaveHooks
    {
        // Runs on the writer's thread just before the file is written: the
        // record beside it is brought up to the snapshot first.
        std::function<void()> beforeWrite;
        // Runs on the writer's thread when the write has ended.
        std::function<void(const Status&)> writeEnded;
    };

    virtual ~DatabaseSaveObserver() = default;
    // On the main thread, as the snapshot of the store is taken.
    virtual SaveHooks mainDatabaseWillSave() = 0;
};

} // namespace corvale
