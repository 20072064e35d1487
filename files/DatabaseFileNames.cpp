#include "files/DatabaseFileNames.h"

#include "resources/Localization.h"

#include <QFileInfo>

namespace corvale {

QString DatabaseFileNames::firstFreePath(const QString& stem, const QString& separator, const QString& suffix)
{
    QString candidate = stem + suffix;
    // A dangling symbolic link counts as taken: it must not be followed and written through.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = stem + separator + QString::number(n) + suffix;
    return candidate;
}

QString DatabaseFileNames::nextImportBackupPath(const QString& mainStorePath)
{
    const QFileInfo main(mainStorePath);
    const QString extension = main.suffix();
    const QString withoutExtension =
        extension.isEmpty() ? mainStorePath : mainStorePath.left(mainStorePath.size() - extension.size() - 1);
    const QString stem =
        withoutExtension + QStringLiteral(" - ") + localizedString(QStringLiteral("Import Backup"));
    return firstFreePath(stem, QStringLiteral(" "),
                         extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
}

QString DatabaseFileNames::unreadableAsidePath(const QString& mainStorePath, const QDateTime& when)
{
    const QString stem = mainStorePath + QStringLiteral(".unreadable-") +
                         when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHHmmss"));
    return firstFreePath(stem, QStringLiteral("-"), QString());
}

} // namespace corvale
