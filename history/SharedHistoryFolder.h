// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The layout of the history a machine shares with the user's other machines
// through a folder that a sync engine (Syncthing, Nextcloud, a network
// share) carries: in "<sync folder>/Corvale/", each machine's snapshot
// "<id>.history.sqlite" and its description "<id>.json". Temporaries start
// with a dot; sync engines' conflict copies are told apart so that nobody
// reads them. Every file is written into a temporary beside its place,
// flushed, and renamed over it, so that a reader on this machine, or a sync
// engine that picks the file up, only ever finds a whole one; all of them
// are the user's alone (0600, the folder 0700).

#include "base/Result.h"

#include <QByteArray>
#include <QString>

namespace corvale {

class SharedHistoryFolder
{
public:
    static inline const QString kSubfolder = QStringLiteral("Corvale");
    static inline const QString kSnapshotSuffix = QStringLiteral(".history.sqlite");
    static inline const QString kDescriptionSuffix = QStringLiteral(".json");

    // "<sync folder>/Corvale"
    static QString machinesFolder(const QString& syncFolder);
    static QString snapshotPath(const QString& machinesFolder, const QString& id);
    static QString descriptionPath(const QString& machinesFolder, const QString& id);

    enum class Kind
    {
        Snapshot,
        Description,
        ConflictCopy, // a sync engine's copy of a file changed on two machines at once
        Other,        // temporaries, the sync engine's own files, anything else
    };
    struct Entry
    {
        Kind kind = Kind::Other;
        QString id; // the machine the file is of (also of a conflict copy)
    };
    static Entry classify(const QString& fileName);

    // A new private temporary beside the file that will take its place.
    static QString temporaryFor(const QString& path);
    // One of the machine's temporaries: its snapshot's, or its description's.
    static bool isTemporaryOf(const QString& fileName, const QString& id);
    // Renames the temporary over the path and makes the rename last.
    static Status replace(const QString& temporary, const QString& path);
    // The bytes as the file at the path, private, by way of a temporary.
    static Status writeFile(const QString& path, const QByteArray& bytes);
    // Makes the folder when it is missing, with the folders above it (0700).
    static Status makeFolder(const QString& path);
};

} // namespace corvale
