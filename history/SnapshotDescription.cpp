// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/SnapshotDescription.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <cmath>

namespace corvale {

namespace {

QJsonValue moment(const std::optional<std::int64_t>& ms)
{
    if (!ms)
        return QJsonValue(QJsonValue::Null);
    return QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone::utc()).toString(Qt::ISODateWithMs);
}

std::optional<std::int64_t> momentOf(const QJsonValue& value)
{
    const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return date.toMSecsSinceEpoch();
}

} // namespace

QByteArray SnapshotDescription::toJson() const
{
    const QJsonObject root{
        {QStringLiteral("application"), QStringLiteral("Corvale " CORVALE_VERSION)},
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("schemaVersion"), double(schemaVersion)},
        {QStringLiteral("published"), moment(publishedMs)},
        {QStringLiteral("from"), moment(fromMs)},
        {QStringLiteral("until"), moment(untilMs)},
        {QStringLiteral("intervals"), double(intervals)},
        {QStringLiteral("seconds"), double(totalMs) / 1000.0},
        {QStringLiteral("writer"), writer},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<SnapshotDescription> SnapshotDescription::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    SnapshotDescription description;
    description.id = root.value(QStringLiteral("id")).toString();
    if (description.id.isEmpty())
        return std::nullopt;
    description.name = root.value(QStringLiteral("name")).toString();
    description.schemaVersion = root.value(QStringLiteral("schemaVersion")).toInteger();
    description.publishedMs = momentOf(root.value(QStringLiteral("published"))).value_or(0);
    description.fromMs = momentOf(root.value(QStringLiteral("from")));
    description.untilMs = momentOf(root.value(QStringLiteral("until")));
    description.intervals = root.value(QStringLiteral("intervals")).toInteger();
    description.totalMs = std::llround(root.value(QStringLiteral("seconds")).toDouble() * 1000.0);
    description.writer = root.value(QStringLiteral("writer")).toString();
    return description;
}

} // namespace corvale
