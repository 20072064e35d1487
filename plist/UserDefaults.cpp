// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/UserDefaults.h"

#include "base/AtomicFileWriter.h"
#include "base/FileIdentity.h"
#include "base/Localized.h"
#include "base/ReadableFile.h"
#include "plist/SettingsIniFormat.h"
#include "plist/SettingsValueCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace corvale {

Q_LOGGING_CATEGORY(lcSettings, "corvale.settings")

namespace {

// How long a write waits for another process that writes the file.
constexpr int kLockWaitMs = 5000;
// A settings file is a few kilobytes; anything this large is no settings file.
constexpr qint64 kLargestSettingsFile = 16 * 1024 * 1024;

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
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    QString filePath; // empty: in memory only
    PlistDictionary memoryStore;
    PlistDictionary registered;
    // The file as last read or written, and which file that was.
    SettingsIniFormat::Entries file;
    std::optional<FileIdentity> fileRead;
    // Changes not yet confirmed on disk, by key, as the file's text (nothing:
    // removed). They lie over the file until a write takes them.
    std::map<QString, std::optional<QByteArray>> unconfirmed;
    std::vector<std::pair<int, ChangeHandler>> handlers;
    int nextToken = 1;
    // A change is written at the next turn of the event loop, once for a burst.
    std::unique_ptr<QObject> writeLater;
    bool writeScheduled = false;
    WriteOutcomeHandler writeEnded;

    bool inMemory() const { return filePath.isEmpty(); }

    const QByteArray* text(const QString& key) const
    {
        if (const auto pending = unconfirmed.find(key); pending != unconfirmed.end())
            return pending->second ? &*pending->second : nullptr;
        const auto found = file.find(key);
        return found == file.end() ? nullptr : &found->second;
    }

    // Reads the file again when another process replaced it since.
    void readIfChanged()
    {
        const std::optional<FileIdentity> now = FileIdentity::ofPath(filePath);
        if (now == fileRead)
            return;
        fileRead = now;
        file.clear();
        if (!now)
            return;
        const Result<QByteArray> bytes = ReadableFile::read(filePath, kLargestSettingsFile);
        if (!bytes) {
            qCWarning(lcSettings).noquote() << "could not read the settings:" << bytes.error();
            return;
        }
        file = SettingsIniFormat::parse(*bytes);
    }

    std::optional<PlistValue> stored(const QString& key) const
    {
        if (inMemory()) {
            const PlistValue* value = memoryStore.find(key);
            return value ? std::optional<PlistValue>(*value) : std::nullopt;
        }
        const QByteArray* raw = text(key);
        if (!raw)
            return std::nullopt;
        const std::optional<QString> string = SettingsIniFormat::unescapedValue(*raw);
        std::optional<PlistValue> value = string ? SettingsValueCodec::decode(*string) : std::nullopt;
        if (!value)
            qCWarning(lcSettings) << "Ignoring the malformed value of" << key << "in" << filePath;
        return value;
    }

    void store(const QString& key, const PlistValue& value)
    {
        if (inMemory()) {
            if (value.isNone())
                memoryStore.remove(key);
            else
                memoryStore.insert(key, value);
            return;
        }
        unconfirmed[key] = value.isNone() ? std::nullopt
                                          : std::optional<QByteArray>(SettingsIniFormat::escapedValue(
                                                SettingsValueCodec::encode(value)));
        scheduleWrite();
    }

    void scheduleWrite();
    // Writes the changes, logs a failure and tells the handler.
    Status write();
    Status writeChanges();

    void notify(const QString& key)
    {
        // A handler may add or remove handlers while it runs.
        const auto snapshot = handlers;
        for (const auto& [token, handler] : snapshot)
            handler(key);
    }
};

void UserDefaults::Private::scheduleWrite()
{
    // Only where an event loop may run: the commands write when they end.
    if (writeScheduled || !writeLater || !QCoreApplication::instance() ||
        QThread::currentThread() != writeLater->thread())
        return;
    writeScheduled = true;
    QTimer::singleShot(0, writeLater.get(), [this] {
        writeScheduled = false;
        write();
    });
}

Status UserDefaults::Private::write()
{
    Status written = writeChanges();
    if (!written)
        qCWarning(lcSettings).noquote() << "could not write the settings:" << written.error();
    if (writeEnded)
        writeEnded(written);
    return written;
}

Status UserDefaults::Private::writeChanges()
{
    readIfChanged();
    if (unconfirmed.empty())
        return Status::success();
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return Status::failure(localized("cannot make the folder %1").arg(folder));
    // Another process that writes the file at the same time waits for this one.
    QLockFile lock(filePath + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        return Status::failure(lock.error() == QLockFile::LockFailedError
                                   ? localized("%1 is being written by another process").arg(filePath)
                                   : localized("cannot lock %1").arg(filePath));
    readIfChanged();
    SettingsIniFormat::Entries entries = file;
    for (const auto& [key, raw] : unconfirmed) {
        if (raw)
            entries[key] = *raw;
        else
            entries.erase(key);
    }
    if (Status written = AtomicFileWriter::writeFile(filePath, SettingsIniFormat::serialise(entries), 0600);
        !written)
        return written;
    file = std::move(entries);
    fileRead = FileIdentity::ofPath(filePath);
    unconfirmed.clear();
    return Status::success();
}

UserDefaults::UserDefaults() : d(std::make_unique<Private>()) {}

UserDefaults::UserDefaults(const QString& filePath) : d(std::make_unique<Private>())
{
    d->filePath = filePath;
    d->writeLater = std::make_unique<QObject>();
    d->readIfChanged();
}

UserDefaults::~UserDefaults()
{
    // What the handler would tell may be gone already.
    d->writeEnded = nullptr;
    if (!d->unconfirmed.empty())
        synchronize();
}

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
    QStringList keys;
    if (d->inMemory()) {
        for (const auto& [key, value] : d->memoryStore)
            keys << key;
        return keys;
    }
    for (const auto& [key, raw] : d->file) {
        if (!d->unconfirmed.contains(key))
            keys << key;
    }
    for (const auto& [key, raw] : d->unconfirmed) {
        if (raw)
            keys << key;
    }
    return keys;
}

QString UserDefaults::filePath() const
{
    return d->filePath;
}

bool UserDefaults::synchronize()
{
    return d->inMemory() || d->write().ok();
}

void UserDefaults::setWriteOutcomeHandler(WriteOutcomeHandler handler)
{
    d->writeEnded = std::move(handler);
}

QStringList UserDefaults::reloadFromDisk()
{
    if (d->inMemory())
        return {};
    const auto storedTexts = [this] {
        std::map<QString, QByteArray> texts;
        for (const QString& key : storedKeys())
            texts.emplace(key, *d->text(key));
        return texts;
    };
    const std::map<QString, QByteArray> before = storedTexts();
    d->readIfChanged();
    if (!d->unconfirmed.empty())
        synchronize();
    const std::map<QString, QByteArray> after = storedTexts();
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
