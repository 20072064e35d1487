// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The small JSON file a machine publishes beside its history snapshot: which
// machine it is, when it published, what the snapshot reaches and in which
// layout, so that the others can list it without opening the snapshot. It is
// a hint, synced apart from the snapshot: a reader trusts the snapshot itself.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace corvale {

struct SnapshotDescription
{
    QString id;
    QString name;
    // The history layout of the snapshot (HistoryStore::kFormatVersion).
    std::int64_t schemaVersion = 0;
    std::int64_t publishedMs = 0;
    std::optional<std::int64_t> fromMs;  // the first interval's start
    std::optional<std::int64_t> untilMs; // the last interval's end
    std::int64_t intervals = 0;
    std::int64_t totalMs = 0;
    // A random token of the run that published: another token under the
    // same id, while this run publishes, is another machine.
    QString writer;

    QByteArray toJson() const;
    // Nothing for text that is not such a description.
    static std::optional<SnapshotDescription> fromJson(const QByteArray& json);
    bool operator==(const SnapshotDescription&) const = default;
};

} // namespace corvale
