#include "files/AppPaths.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <optional>

namespace corvale {
namespace {

std::optional<QString>& cachedFolder()
{
    static std::optional<QString> folder;
    return folder;
}

QString computeApplicationSupportFolder()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    QString base = locations.isEmpty() ? QString() : locations.first();
    if (base.isEmpty())
        base = QDir::tempPath();
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/Corvale");
}

} // namespace

QString AppPaths::applicationSupportFolder()
{
    std::optional<QString>& folder = cachedFolder();
    if (!folder)
        folder = computeApplicationSupportFolder();
    return *folder;
}

bool AppPaths::createApplicationSupportFolder()
{
    const QString folder = applicationSupportFolder();
    if (QDir().mkpath(folder))
        return true;
    const int reason = errno;
    qWarning("cannot create the data folder %s: %s", qUtf8Printable(folder), std::strerror(reason));
    return false;
}

void AppPaths::resetForTesting()
{
    cachedFolder().reset();
}

} // namespace corvale
