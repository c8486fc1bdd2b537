#include "bench/FloorLoops.h"

#include "model/CatalogueEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int FloorLoops::manifestReadsAndBackupTests(const QString &addonFolder, const QString &backupFolder)
{
    int found = 0;
    const QStringList folders = QDir(addonFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        QFile file(manifestPath(addonFolder, folder));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        found += file.readAll().isEmpty() ? 0 : 1;
        found += hasBackup(backupFolder, folder) ? 1 : 0;
    }
    return found;
}

int FloorLoops::manifestExistenceTests(const QVector<CatalogueEntry> &catalogue, const QString &addonFolder)
{
    int installed = 0;
    for (const CatalogueEntry &entry : catalogue) {
        installed += QFileInfo::exists(manifestPath(addonFolder, entry.addonDir)) ? 1 : 0;
    }
    return installed;
}

QString FloorLoops::manifestPath(const QString &addonFolder, const QString &folderName)
{
    const QChar sep = QDir::separator();
    return addonFolder + sep + folderName + sep + folderName + QLatin1String(".txt");
}

bool FloorLoops::hasBackup(const QString &backupFolder, const QString &folderName)
{
    static const char *const suffixes[] = {".tgz", ".tar.gz", ".tar.bz2", ".tar.xz", ".zip", ".gzip", ".gz"};
    const QString base = backupFolder + QDir::separator() + folderName;
    for (const char *suffix : suffixes) {
        if (QFileInfo::exists(base + QLatin1String(suffix))) {
            return true;
        }
    }
    return QFileInfo(base).isDir();
}
