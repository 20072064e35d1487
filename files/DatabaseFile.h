// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The layout of the database file: a root dictionary with "Version", "Apps",
// "Projects" (only in copies written to a chosen place) and "LastResetDate",
// and the older flat layout of application names to seconds, still read.

#include "base/Result.h"
#include "files/DatabaseAppRecord.h"
#include "plist/PropertyList.h"
#include "plist/StreamedXmlReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvale {

namespace DatabaseKeys {
inline const QString Version = QStringLiteral("Version");
inline const QString Apps = QStringLiteral("Apps");
inline const QString Projects = QStringLiteral("Projects");
inline const QString LastResetDate = QStringLiteral("LastResetDate");
inline const QString App = QStringLiteral("App");
inline const QString Windows = QStringLiteral("Windows");
inline const QString CurrentVersion = QStringLiteral("1.5");
} // namespace DatabaseKeys

// What reading a database file gave. Missing and Empty are not faults of the
// file; Unreadable means a file is there whose content we cannot use, and it
// must not be written over.
enum class DatabaseReadOutcome
{
    Loaded,
    Missing,
    Empty,
    Unreadable
};

struct DatabaseReadResult
{
    DatabaseReadOutcome outcome = DatabaseReadOutcome::Missing;
    PlistDictionary root; // set when Loaded
    QString error;        // why, when Unreadable
    // Set when the file was read straight into records (readForLoad): the
    // "Apps" entries went to the receiver, and the root lacks them.
    bool appsReceived = false;
};

// Takes the "Apps" entries of a database that readForLoad() reads straight
// from the file, each as soon as it has been read.
class DatabaseAppReceiver
{
public:
    virtual ~DatabaseAppReceiver() = default;
    virtual void receive(DatabaseAppRecord&& entry) = 0;
    // The straight reading gave up part way and the tree reading follows:
    // what was received is void.
    virtual void discard() = 0;
};

// One application of the flat layout.
struct FlatLayoutEntry
{
    QString name;
    double seconds = 0;
};

struct FlatLayout
{
    std::vector<FlatLayoutEntry> entries; // in the file's key order
    // An "Apps" array stops the reading: the entries before it are kept.
    bool stoppedAtAppsArray = false;
    QStringList skippedKeys; // values that are neither numbers nor numeric strings
};

class DatabaseFile
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // The root dictionary in the order Version, Apps, Projects, LastResetDate.
    // Projects are written only when given.
    static PlistDictionary compose(PlistArray apps, const QDateTime& lastResetDate,
                                   const std::optional<PlistArray>& projects);

    static DatabaseReadResult read(const QString& path);
    // The same over bytes already read; the path only names the file in messages.
    static DatabaseReadResult parse(const QByteArray& bytes, const QString& path);
    // For a load into the store: a database in our own layout is read
    // straight into records, a piece of the file at a time, its "Apps"
    // entries handed to the receiver as they are read; anything else as
    // read() and parse() do, with the same outcome and messages. The pieces
    // are of the given size at first (tests make them small).
    static DatabaseReadResult readForLoad(const QString& path, DatabaseAppReceiver& receiver,
                                          qint64 pieceSize = StreamedXmlReader::kPieceSize);

    // Only the presence of "Version" counts, not its value.
    static bool isCurrentLayout(const PlistDictionary& root);
    static FlatLayout readFlatLayout(const PlistDictionary& root);
    // A flat-layout file with an "Apps" array: reading it stops part way.
    static bool readsOnlyInPart(const PlistDictionary& root);
    // At least one timer can be read from the file: an "Apps" entry with an
    // application record, or a flat-layout entry that holds a time.
    static bool holdsTimers(const PlistDictionary& root);
};

} // namespace corvale
