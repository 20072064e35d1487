// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The names of the properties the store announces through PropertyObservable,
// defined once for the nodes that announce them and the views that follow them.

#include <QString>

namespace corvale::StoreProperties {

// Every node.
inline const QString name = QStringLiteral("name");
inline const QString renamedNameFormatted = QStringLiteral("renamedNameFormatted");
inline const QString renamedName = QStringLiteral("renamedName");
inline const QString sortName = QStringLiteral("sortName");
inline const QString activeTimeString = QStringLiteral("activeTimeString");
// Nodes with children: applications and categories.
inline const QString children = QStringLiteral("children");
inline const QString isLeaf = QStringLiteral("isLeaf");
// The tracker.
inline const QString timeSet = QStringLiteral("timeSet");
inline const QString lastResetDate = QStringLiteral("lastResetDate");
inline const QString lastResetDateDisplayString = QStringLiteral("lastResetDateDisplayString");

} // namespace corvale::StoreProperties
