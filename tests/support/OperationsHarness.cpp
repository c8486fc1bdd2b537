// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "OperationsHarness.h"

#include "ScanWait.h"
#include "model/QAddonListModel.h"
#include "model/QAddonProxyModel.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

OperationsHarness::OperationsHarness()
    : settings(fixture.settings())
{
    model = new QAddonListModel(settings, &view);
    model->stopWatching();
    proxy = new QAddonProxyModel(&view);
    proxy->setSourceModel(model);
    view.setModel(proxy);
}

OperationsHarness::~OperationsHarness()
{
    view.setModel(nullptr);
    delete proxy;
    delete model;
}

void OperationsHarness::setSetting(const QString &key, const QVariant &value)
{
    settings.insert(key, value);
    model->applySettings(settings);
}

void OperationsHarness::scan(const QList<QJsonObject> &entries)
{
    model->appendCatalogue(entries);
    model->scanInstalledAddons();
    waitForScan(model);
}

void OperationsHarness::listAvailable(const QList<QJsonObject> &entries)
{
    model->appendCatalogue(entries);
    model->listAvailableAddons();
}

bool OperationsHarness::select(const QString &folderName)
{
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, 0);
        const QString manifestPath = index.data(QAddonListModel::ManifestPathRole).toString();
        if (manifestPath.section(QDir::separator(), -2, -2) == folderName) {
            return selectRow(row);
        }
    }
    return false;
}

bool OperationsHarness::selectRow(int row)
{
    const QModelIndex index = proxy->index(row, 0);
    view.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    return index.isValid();
}

bool OperationsHarness::waitForOperations(int timeoutMs) const
{
    return QTest::qWaitFor([this] { return model->operationCount() == 0; }, timeoutMs);
}

QString OperationsHarness::addonDir(const QString &name) const
{
    return fixture.addonsPath() + QDir::separator() + name;
}

QString OperationsHarness::backupEntry(const QString &name) const
{
    return fixture.backupPath() + QDir::separator() + name;
}

QString OperationsHarness::savedVarsPath() const
{
    return settings.value(QStringLiteral("savedVarsPath")).toString();
}

QStringList OperationsHarness::percents(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &report : spy) {
        const QString message = report.value(2).toString();
        const QString numbers = report.value(0).toString() + '/' + report.value(1).toString();
        result << (message.isEmpty() ? numbers : numbers + ' ' + message);
    }
    return result;
}

bool OperationsHarness::endedWithFatal()
{
    return !MessageBox::history().isEmpty() && MessageBox::history().last().title == "Fatal";
}

void OperationsHarness::writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(content);
    }
}

QByteArray OperationsHarness::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool OperationsHarness::run(const QString &workingDir, const QString &program, const QStringList &args)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(program, args);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

bool OperationsHarness::makeZip(const QString &zipPath, const QMap<QString, QByteArray> &files,
                                const QStringList &options)
{
    QTemporaryDir source;
    QStringList tops;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = source.filePath(it.key());
        if (it.value().startsWith("->")) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile::link(QString::fromUtf8(it.value().mid(2)), path);
        } else {
            writeFile(path, it.value());
        }
        const QString top = it.key().section('/', 0, 0);
        if (!tops.contains(top)) {
            tops << top;
        }
    }
    return run(source.path(), "zip", QStringList{"-q", "-r"} + options + QStringList{zipPath} + tops);
}

bool OperationsHarness::damage(const QString &path, const QByteArray &bytes)
{
    QByteArray content = readFile(path);
    const int at = content.indexOf(bytes);
    if (at < 0) {
        return false;
    }
    content.replace(at, bytes.size(), QByteArray(bytes.size(), 'X'));
    writeFile(path, content);
    return true;
}

QStringList OperationsHarness::tree(const QString &folder)
{
    QStringList result;
    const QDir base(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = base.relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            result << relative + "->" + info.symLinkTarget();
        } else if (info.isDir()) {
            result << relative + '/';
        } else {
            result << relative + '=' + QString::fromUtf8(readFile(info.filePath()));
        }
    }
    result.sort();
    return result;
}

QStringList OperationsHarness::entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

bool OperationsHarness::setUnmovable(const QString &path, bool unmovable)
{
    if (geteuid() == 0) {
        return run(QDir::rootPath(), QStringLiteral("chattr"), {unmovable ? "+i" : "-i", path});
    }
    const QFileDevice::Permissions writable = QFile::WriteOwner | QFile::WriteUser;
    const QFileDevice::Permissions current = QFile::permissions(path);
    return QFile::setPermissions(path, unmovable ? current & ~writable : current | writable);
}
