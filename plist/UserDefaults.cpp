// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/UserDefaults.h"

#include "plist/SettingsValueCodec.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace corvale {

Q_LOGGING_CATEGORY(lcSettings, "corvale.settings")

namespace {

QString settingsStatusText(QSettings::Status status)
{
    switch (status) {
    case QSettings::NoError:
        return QStringLiteral("no error");
    case QSettings::AccessError:
        return QStringLiteral("the file or its folder cannot be written");
    case QSettings::FormatError:
        return QStringLiteral("the file is malformed");
    }
    return QStringLiteral("unknown error");
}

bool stringMeansTrue(const QString& text)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("yes") || word == QLatin1String("true") || word == QLatin1String("y") ||
        word == QLatin1String("t"))
        return true;
    bool ok = false;
    const double number = word.toDouble(&ok);
    return ok && number != 0;
}

std::int64_t stringAsInteger(const QString& text)
{
    bool ok = false;
    const qlonglong integer = text.trimmed().toLongLong(&ok);
    if (ok)
        return integer;
    const double real = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(real) ? static_cast<std::int64_t>(real) : 0;
}

} // namespace

struct UserDefaults::Private
{
    QString filePath;                    // empty: in memory only
    std::unique_ptr<QSettings> settings; // null: in memory only
    PlistDictionary memoryStore;
    PlistDictionary registered;
    // Changes not yet confirmed on disk, by key (nothing: removed). QSettings
    // keeps its first error for good, so after a failed write the store is
    // reopened and these are applied again; the next synchronize then judges
    // its own write.
    std::map<QString, std::optional<QString>> unconfirmed;
    std::vector<std::pair<int, ChangeHandler>> handlers;
    int nextToken = 1;

    void openSettings()
    {
        settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
        for (const auto& [key, text] : unconfirmed) {
            if (text)
                settings->setValue(key, *text);
            else
                settings->remove(key);
        }
    }

    std::optional<PlistValue> stored(const QString& key) const
    {
        if (!settings) {
            const PlistValue* value = memoryStore.find(key);
            return value ? std::optional<PlistValue>(*value) : std::nullopt;
        }
        if (!settings->contains(key))
            return std::nullopt;
        std::optional<PlistValue> value = SettingsValueCodec::decode(settings->value(key).toString());
        if (!value)
            qCWarning(lcSettings) << "Ignoring the malformed value of" << key << "in" << filePath;
        return value;
    }

    void store(const QString& key, const PlistValue& value)
    {
        if (!settings) {
            if (value.isNone())
                memoryStore.remove(key);
            else
                memoryStore.insert(key, value);
            return;
        }
        if (value.isNone()) {
            settings->remove(key);
            unconfirmed[key] = std::nullopt;
        } else {
            const QString text = SettingsValueCodec::encode(value);
            settings->setValue(key, text);
            unconfirmed[key] = text;
        }
    }

    void notify(const QString& key)
    {
        // A handler may add or remove handlers while it runs.
        const auto snapshot = handlers;
        for (const auto& [token, handler] : snapshot)
            handler(key);
    }
};

UserDefaults::UserDefaults() : d(std::make_unique<Private>()) {}

UserDefaults::UserDefaults(const QString& filePath) : d(std::make_unique<Private>())
{
    d->filePath = filePath;
    d->openSettings();
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::standardSettingsPath()
{
    // Follows XDG_CONFIG_HOME, else HOME/.config, as they are when asked.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvale/Corvale.conf");
}

void UserDefaults::registerDefaults(const PlistDictionary& defaults)
{
    for (const auto& [key, value] : defaults)
        d->registered.insert(key, value);
}

const PlistDictionary& UserDefaults::registeredDefaults() const
{
    return d->registered;
}

PlistValue UserDefaults::objectForKey(const QString& key) const
{
    if (std::optional<PlistValue> value = d->stored(key))
        return *value;
    const PlistValue* registered = d->registered.find(key);
    return registered ? *registered : PlistValue();
}

bool UserDefaults::isStored(const QString& key) const
{
    return d->stored(key).has_value();
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const PlistValue value = objectForKey(key);
    switch (value.type()) {
    case PlistValue::Type::Boolean:
        return value.toBool();
    case PlistValue::Type::Integer:
        return value.toInteger() != 0;
    case PlistValue::Type::Real:
        return value.toReal() != 0;
    case PlistValue::Type::String:
        return stringMeansTrue(value.toString());
    default:
        return false;
    }
}

std::int64_t UserDefaults::integerForKey(const QString& key) const
{
    const PlistValue value = objectForKey(key);
    switch (value.type()) {
    case PlistValue::Type::Integer:
    case PlistValue::Type::Real:
        return value.toInteger();
    case PlistValue::Type::Boolean:
        return value.toBool() ? 1 : 0;
    case PlistValue::Type::String:
        return stringAsInteger(value.toString());
    default:
        return 0;
    }
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const PlistValue value = objectForKey(key);
    switch (value.type()) {
    case PlistValue::Type::String:
        return value.toString();
    case PlistValue::Type::Integer:
        return QString::number(value.toInteger());
    case PlistValue::Type::Real:
        return QString::number(value.toReal(), 'g', 17);
    default:
        return {};
    }
}

void UserDefaults::setObject(const QString& key, const PlistValue& value)
{
    const std::optional<PlistValue> before = d->stored(key);
    if (value.isNone() ? !before.has_value() : (before && *before == value))
        return;
    d->store(key, value);
    d->notify(key);
}

void UserDefaults::setBool(const QString& key, bool value)
{
    setObject(key, PlistValue(value));
}

void UserDefaults::setInteger(const QString& key, std::int64_t value)
{
    setObject(key, PlistValue(value));
}

void UserDefaults::removeObject(const QString& key)
{
    setObject(key, PlistValue());
}

QStringList UserDefaults::storedKeys() const
{
    if (!d->settings) {
        QStringList keys;
        for (const auto& [key, value] : d->memoryStore)
            keys << key;
        return keys;
    }
    return d->settings->allKeys();
}

QString UserDefaults::filePath() const
{
    return d->filePath;
}

bool UserDefaults::synchronize()
{
    if (!d->settings)
        return true;
    // An error left by an earlier write (QSettings also writes on its own from
    // the event loop) must not be taken for the outcome of this one.
    if (d->settings->status() != QSettings::NoError)
        d->openSettings();
    d->settings->sync();
    const QSettings::Status status = d->settings->status();
    if (status == QSettings::NoError) {
        d->unconfirmed.clear();
        return true;
    }
    qCWarning(lcSettings).noquote() << "Could not write the settings to" << d->filePath << "-"
                                    << settingsStatusText(status);
    d->openSettings();
    return false;
}

QStringList UserDefaults::reloadFromDisk()
{
    if (!d->settings)
        return {};
    const auto storedTexts = [this] {
        std::map<QString, QString> texts;
        for (const QString& key : d->settings->allKeys())
            texts.emplace(key, d->settings->value(key).toString());
        return texts;
    };
    const std::map<QString, QString> before = storedTexts();
    synchronize(); // also reads the file when it changed on disk
    const std::map<QString, QString> after = storedTexts();
    QStringList changed;
    for (const auto& [key, text] : after) {
        const auto old = before.find(key);
        if (old == before.end() || old->second != text)
            changed << key;
    }
    for (const auto& [key, text] : before) {
        if (!after.contains(key))
            changed << key;
    }
    for (const QString& key : changed)
        d->notify(key);
    return changed;
}

int UserDefaults::addChangeHandler(ChangeHandler handler)
{
    const int token = d->nextToken++;
    d->handlers.emplace_back(token, std::move(handler));
    return token;
}

void UserDefaults::removeChangeHandler(int token)
{
    std::erase_if(d->handlers, [token](const auto& entry) { return entry.first == token; });
}

} // namespace corvale
