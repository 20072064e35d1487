// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/MachineIdentity.h"

#include "base/Localized.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

namespace corvale {

namespace {

const char* const kOverride = "CORVALE_MACHINE_ID";

QByteArray systemMachineId(const QString& file)
{
    // D-Bus keeps a copy where systemd's is missing.
    for (const QString& path : {file, QStringLiteral("/var/lib/dbus/machine-id")}) {
        QFile id(path);
        if (id.open(QIODevice::ReadOnly)) {
            QByteArray text = id.readAll().trimmed();
            if (!text.isEmpty())
                return text;
        }
    }
    return {}; // a container without one: the salt alone tells the users apart
}

QString madeSalt()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

} // namespace

bool MachineIdentity::isUsableId(const QString& id)
{
    static const QRegularExpression usable(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return usable.match(id).hasMatch();
}

QString MachineIdentity::hostName()
{
    return QSysInfo::machineHostName();
}

Result<MachineIdentity> MachineIdentity::of(UserDefaults& defaults, Salt salt, const QString& machineIdFile)
{
    MachineIdentity identity;
    identity.name = defaults.stringForKey(SettingsKeys::machineName).trimmed();
    if (identity.name.isEmpty())
        identity.name = hostName();
    if (qEnvironmentVariableIsSet(kOverride)) {
        identity.id = qEnvironmentVariable(kOverride);
        if (!isUsableId(identity.id))
            return Error{corvale::localized("%1 must be letters, digits, '-' and '_' (at most 64), not '%2'")
                             .arg(QString::fromLatin1(kOverride), identity.id)};
        return identity;
    }
    QString stored = defaults.stringForKey(SettingsKeys::machineSalt);
    if (stored.isEmpty()) {
        if (salt == Salt::UseStored)
            return identity; // nothing published from here yet
        stored = madeSalt();
        defaults.setObject(SettingsKeys::machineSalt, PlistValue(stored));
        // Kept at once: a new salt at the next start would be a new machine.
        defaults.synchronize();
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData("corvale machine\n");
    hash.addData(systemMachineId(machineIdFile));
    hash.addData("\n");
    hash.addData(stored.toUtf8());
    identity.id = QString::fromLatin1(hash.result().left(16).toHex());
    return identity;
}

} // namespace corvale
