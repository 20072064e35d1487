#include "Classes/CVUUIDManager.h"

#include "files/AppPaths.h"
#include "files/PropertyList.h"
#include "files/XmlCharacters.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QUuid>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace corvale {
namespace {

CVUUIDManager*& sharedOverride()
{
    static CVUUIDManager* manager = nullptr;
    return manager;
}

} // namespace

CVUUIDManager::CVUUIDManager() : CVUUIDManager(savePath()) {}

CVUUIDManager::CVUUIDManager(const QString& filePath) : m_filePath(filePath)
{
    load();
}

QString CVUUIDManager::savePath()
{
    return AppPaths::applicationSupportFolder() + QStringLiteral("UUID.plist");
}

CVUUIDManager& CVUUIDManager::sharedUUIDManager()
{
    if (CVUUIDManager* manager = sharedOverride())
        return *manager;
    static std::unique_ptr<CVUUIDManager> processManager = std::make_unique<CVUUIDManager>();
    return *processManager;
}

void CVUUIDManager::setSharedUUIDManager(CVUUIDManager* manager)
{
    sharedOverride() = manager;
}

void CVUUIDManager::load()
{
    if (!QFileInfo::exists(m_filePath))
        return;
    Result<PlistValue> root = Plist::readFile(m_filePath);
    if (!root || !root->isDictionary())
        return;
    const PlistDictionary& table = root->toDictionary();
    m_namesToUUIDs.reserve(static_cast<qsizetype>(table.size()));
    bool everyEntryKept = true;
    for (const auto& [key, value] : table) {
        // Names are stored as the nodes hold them, with U+FFFD for what XML
        // cannot hold; a file written raw by an older version is healed at
        // the next write.
        if (!value.isData()) {
            everyEntryKept = false;
            continue;
        }
        const QString name = XmlCharacters::cleaned(key);
        everyEntryKept = everyEntryKept && name == key;
        m_namesToUUIDs.insert(name, value.toData());
    }
    m_fileMatchesTable = everyEntryKept && static_cast<std::size_t>(m_namesToUUIDs.size()) == table.size();
}

bool CVUUIDManager::saveData()
{
    if (m_deferralDepth > 0) {
        m_writePending = true;
        return true;
    }
    return writeFile();
}

bool CVUUIDManager::writeFile()
{
    m_writePending = false;
    ++m_fileWriteCount;

    // Sorted keys keep the file the same from one write to the next.
    QStringList keys = m_namesToUUIDs.keys();
    keys.sort();
    std::vector<PlistDictionary::Entry> entries;
    entries.reserve(static_cast<std::size_t>(keys.size()));
    for (const QString& key : keys)
        entries.emplace_back(key, PlistValue(m_namesToUUIDs.value(key)));
    const QByteArray bytes = Plist::toXml(PlistValue(PlistDictionary::fromEntries(std::move(entries))));

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning("cannot write the UUID registry %s: %s", qUtf8Printable(m_filePath),
                 qUtf8Printable(file.errorString()));
        return false;
    }
    m_fileMatchesTable = true;
    return true;
}

bool CVUUIDManager::saveIfChanged()
{
    if (m_fileMatchesTable)
        return true;
    return saveData();
}

QByteArray CVUUIDManager::setUUID(const QByteArray& uuid, const QString& key)
{
    auto it = m_namesToUUIDs.find(key);
    if (it == m_namesToUUIDs.end()) {
        m_namesToUUIDs.insert(key, uuid);
        m_fileMatchesTable = false;
    } else if (it.value() != uuid) {
        it.value() = uuid;
        m_fileMatchesTable = false;
    }
    return uuid;
}

QByteArray CVUUIDManager::uuidForName(const QString& key)
{
    auto it = m_namesToUUIDs.constFind(key);
    if (it != m_namesToUUIDs.constEnd())
        return it.value();
    const QByteArray uuid = QUuid::createUuid().toRfc4122();
    m_namesToUUIDs.insert(key, uuid);
    m_fileMatchesTable = false;
    return uuid;
}

void CVUUIDManager::renameName(const QString& oldKey, const QString& newKey)
{
    if (oldKey == newKey)
        return;
    auto it = m_namesToUUIDs.find(oldKey);
    if (it != m_namesToUUIDs.end()) {
        const QByteArray uuid = it.value();
        m_namesToUUIDs.erase(it);
        m_namesToUUIDs.insert(newKey, uuid);
        m_fileMatchesTable = false;
    }
}

void CVUUIDManager::setUUIDSet(const QSet<QByteArray>& uuids)
{
    if (uuids.size() == m_namesToUUIDs.size())
        return;
    if (m_namesToUUIDs.removeIf(
            [&](const QHash<QString, QByteArray>::iterator& it) { return !uuids.contains(it.value()); }) > 0)
        m_fileMatchesTable = false;
    saveData();
}

std::optional<QByteArray> CVUUIDManager::existingUUIDForName(const QString& key) const
{
    auto it = m_namesToUUIDs.constFind(key);
    if (it == m_namesToUUIDs.constEnd())
        return std::nullopt;
    return it.value();
}

void CVUUIDManager::beginDeferringWrites()
{
    ++m_deferralDepth;
}

void CVUUIDManager::endDeferringWrites()
{
    if (m_deferralDepth == 0)
        return;
    if (--m_deferralDepth == 0 && m_writePending)
        writeFile();
}

} // namespace corvale
