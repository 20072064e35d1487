#pragma once

// Told of every write of the main database, so that a record kept beside it
// (the history) can commit at the same occasions and learn which moment the
// file holds the bookings through.

#include "Classes/Result.h"

#include <functional>

namespace corvale {

class DatabaseSaveObserver
{
public:
    // Runs on the worker thread when the write has ended.
    using WriteEnded = std::function<void(const Status&)>;

    virtual ~DatabaseSaveObserver() = default;
    // On the main thread, as the snapshot of the store is taken. The answer
    // is called once the file is written or has failed to be.
    virtual WriteEnded mainDatabaseWillSave() = 0;
};

} // namespace corvale
