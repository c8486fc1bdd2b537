// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/AddonListFile.h"

#include "model/IndexedCatalogue.h"
#include "model/InstalledScan.h"
#include "operations/InstalledVersions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

namespace {
// toJson writes these keys and fromJson looks them up, so renaming one makes that field come back
// empty from lists saved earlier.
const QString formatKey = QStringLiteral("format");
const QString serverKey = QStringLiteral("server");
const QString addonsKey = QStringLiteral("addons");
const QString uidKey = QStringLiteral("uid");
const QString folderKey = QStringLiteral("folder");
const QString titleKey = QStringLiteral("title");
const QString versionKey = QStringLiteral("version");
const QString heldKey = QStringLiteral("held");
// Far more than any player installs; a larger file is not a list of this program's.
constexpr qint64 largestFile = 16 * 1024 * 1024;

// The helpers here are no class members, so the translation context is passed by hand; it must
// match the one the translated texts are filed under.
QString tr(const char *text)
{
    return QCoreApplication::translate("AddonListFile", text);
}

// A UID is text in the catalogue; a hand-edited file may carry it as a number.
QString uidOf(const QJsonValue &value)
{
    // The number 1234 becomes "1234", while -1 and 12.5 become empty text. A value that is neither
    // number nor text also ends up empty, through toString() below.
    if (value.isDouble()) {
        const double number = value.toDouble();
        return number >= 0 && number == static_cast<qint64>(number) ? QString::number(qint64(number))
                                                                    : QString();
    }
    return value.toString().trimmed();
}

QString textOf(const QJsonObject &object, const QString &key)
{
    // A missing key or a value that is not text gives an empty string, so one odd field does not
    // cost the whole entry.
    return object.value(key).toString();
}

// A full disk, a used-up quota and a file size limit are all told to the player as lack of room.
bool noRoom(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// errno keeps only the latest failure, so this has to run right after the failed write or commit,
// with no other system call in between.
QString writeReason(const QSaveFile &file)
{
    if (file.error() == QFileDevice::ResourceError || noRoom(errno)) {
        return tr("there is not enough room on the disk");
    }
    return tr("it could not be written (%1)").arg(file.errorString());
}

AddonListFile::Contents failed(const QString &problem)
{
    AddonListFile::Contents contents;
    contents.problem = problem;
    return contents;
}
} // namespace

QVector<AddonListFile::Entry> AddonListFile::installed(const QString &addonFolderPath,
                                                       const QVector<CatalogueEntry> &catalogue)
{
    // Both the folding and the loop below look folders up here by name, so it has to outlive the
    // lambda that holds a reference to it.
    const IndexedCatalogue indexed(catalogue);
    InstalledScan::Request request{addonFolderPath, QString(), InstalledVersions::defaultPath(), {}, true};
    InstalledScan::Result scanned = InstalledScan::run(std::move(request));
    InstalledScan::fold(scanned.rows,
                        [&indexed](const QString &folder) { return indexed.find(folder) != nullptr; });
    QVector<Entry> entries;
    entries.reserve(scanned.rows.size());
    for (const ItemData &row : qAsConst(scanned.rows)) {
        // A row the catalogue does not know is still listed, so its folder and title can name it
        // on the other machine.
        const CatalogueEntry *entry = indexed.find(row.folderName);
        entries.append(
            Entry{entry ? entry->uid() : QString(), row.folderName, row.title, row.version, row.isHeld()});
    }
    // Names equal but for case are ordered by their exact text, "Foo" before "foo". std::sort does
    // not keep the order of equal elements, so without this the same folders could give differing
    // lists.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int order = a.folder.compare(b.folder, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.folder < b.folder;
    });
    return entries;
}

QString AddonListFile::serverOf(const QString &addonFolderPath)
{
    // Cleaning drops a trailing slash: "/game/live/AddOns/" gives "live". With the slash left on,
    // dir() would be the AddOns folder itself.
    return QFileInfo(QDir::cleanPath(addonFolderPath)).dir().dirName();
}

QByteArray AddonListFile::toJson(const QString &server, const QVector<Entry> &entries)
{
    QJsonArray addons;
    for (const Entry &entry : entries) {
        addons.append(QJsonObject{{uidKey, entry.uid},
                                  {folderKey, entry.folder},
                                  {titleKey, entry.title},
                                  {versionKey, entry.version},
                                  {heldKey, entry.held}});
    }
    const QJsonObject root{{formatKey, formatVersion}, {serverKey, server}, {addonsKey, addons}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

AddonListFile::Contents AddonListFile::fromJson(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return failed(tr("the file is damaged or is no addon list"));
    }
    // For a document that is an array this is an empty object; the check below then refuses it, as
    // it does an object without an addon array.
    const QJsonObject root = document.object();
    if (!document.isObject() || !root.value(addonsKey).isArray()) {
        return failed(tr("the file is no addon list"));
    }
    Contents contents;
    contents.server = textOf(root, serverKey);
    // A format that is missing or no whole number reads as -1 and so counts as another format. It
    // only sets the flag; the entries are still read.
    contents.otherFormat = root.value(formatKey).toInt(-1) != formatVersion;
    for (const QJsonValue &value : root.value(addonsKey).toArray()) {
        // An array element that is no object turns into an empty one, so it is counted as
        // unreadable below instead of stopping the read.
        const QJsonObject object = value.toObject();
        const Entry entry{uidOf(object.value(uidKey)), textOf(object, folderKey), textOf(object, titleKey),
                          textOf(object, versionKey), object.value(heldKey).toBool()};
        if (entry.uid.isEmpty() && entry.folder.isEmpty() && entry.title.isEmpty()) {
            ++contents.unreadable;
            continue;
        }
        contents.entries.append(entry);
    }
    return contents;
}

QString AddonListFile::write(const QString &filePath, const QByteArray &bytes)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        return tr("it could not be created (%1)").arg(file.errorString());
    }
    // QSaveFile writes to a temporary file, and commit() puts it in place of the old one. After a
    // short write commit() is not reached, so the temporary file is dropped and an existing list
    // stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return writeReason(file);
    }
    return QString();
}

AddonListFile::Contents AddonListFile::read(const QString &filePath)
{
    // A folder of that name is refused here too, not just a missing path.
    const QFileInfo info(filePath);
    if (!info.isFile()) {
        return failed(tr("there is no such file"));
    }
    if (info.size() > largestFile) {
        return failed(tr("the file is far too large for an addon list"));
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return failed(tr("it could not be read (%1)").arg(file.errorString()));
    }
    // The limit holds again here in case the file grew after its size was checked. A list cut
    // short, or the empty result of a failed read, does not parse and is reported as damaged.
    return fromJson(file.read(largestFile));
}
