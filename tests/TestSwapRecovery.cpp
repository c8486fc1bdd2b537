// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "FakeHome.h"
#include "FileTools.h"
#include "model/CatalogueCache.h"
#include "operations/FileReplacing.h"
#include "operations/FolderHelpers.h"
#include "operations/InstalledVersions.h"
#include "operations/ReplacingFile.h"
#include "operations/SwapRecovery.h"

#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
using H = FileTools;

// The journal folder of the recovery rows. It ends in eight hexadecimal digits; a data row further
// down shows that a folder ending in "mine" is left alone.
const QString journalName = QStringLiteral(".orvane-swap-0000beef");

// The texts name both the copy and the addon, such as "old Alpha", so a tree listing shows which
// copy ended up where. Without the hidden entries this is an old copy whose .hidden and .git have
// already been carried over to the new one.
void writeOld(const QString &folder, const QString &name, bool withHidden = true)
{
    H::writeFile(folder + '/' + name + ".txt", "old " + name.toUtf8());
    if (withHidden) {
        H::writeFile(folder + "/.hidden", "h " + name.toUtf8());
        H::writeFile(folder + "/.git/config", "c " + name.toUtf8());
    }
}

// The extra folder exists in the new copy alone, so a listing also shows a mixture of both copies.
// The hidden entries have the same content as in writeOld, because a swap carries them over from
// the old copy.
void writeNew(const QString &folder, const QString &name, bool withHidden = false)
{
    H::writeFile(folder + '/' + name + ".txt", "new " + name.toUtf8());
    H::writeFile(folder + "/extra/x.lua", "x " + name.toUtf8());
    if (withHidden) {
        H::writeFile(folder + "/.hidden", "h " + name.toUtf8());
        H::writeFile(folder + "/.git/config", "c " + name.toUtf8());
    }
}

// What the parent holds for one addon, as H::tree lists it.
QStringList addonTree(const QString &name, const QString &outcome, bool fresh)
{
    // A swap that is undone leaves nothing of an addon that had no folder before.
    if (outcome == "old" && fresh) {
        return {};
    }
    QStringList tree{name + '/', name + '/' + name + ".txt=" + outcome + ' ' + name};
    // Hidden entries belong to both outcomes: they stay in the old copy or are carried into the
    // new one. A fresh addon had none to carry.
    if (!fresh) {
        tree << name + "/.hidden=h " + name << name + "/.git/" << name + "/.git/config=c " + name;
    }
    if (outcome == "new") {
        tree << name + "/extra/" << name + "/extra/x.lua=x " + name;
    }
    return tree;
}

// A lock file as a process that has ended leaves it: its own process id is long gone.
void writeDeadLock(const QString &folder)
{
    // Takes a real lock to get the file format of the Qt in use, then replaces the process id on
    // the first line. "1234" and its following lines become "99999999" and the same lines; that id
    // is above the highest one Linux gives out, so no running process can have it.
    QTemporaryDir scratch;
    QByteArray content;
    {
        QLockFile lock(scratch.filePath("lock"));
        QVERIFY(lock.tryLock());
        // Read while the lock is held, since releasing it removes the file.
        content = H::readFile(scratch.filePath("lock"));
    }
    const int firstLine = content.indexOf('\n');
    QVERIFY(firstLine > 0);
    // The rest starts at the line break itself, so the new id needs none of its own.
    H::writeFile(folderLockPath(folder), "99999999" + content.mid(firstLine));
}

// What happened to the names in a folder while a write ran, as inotify tells it: the names
// created or renamed in, and those removed or renamed away.
struct NameEvents
{
    // Each name is listed once, and a failed write is recorded here as "?write failed".
    QStringList arrived;
    QStringList left;
};

// The watch starts before the write, and the kernel queues the events until they are read
// afterwards, so even a temporary file that lives for an instant is seen. If the watch can't be
// set up, both lists stay empty, and the caller fails because it finds no temporary name.
NameEvents eventsDuring(const QString &folder, const std::function<bool()> &write)
{
    NameEvents events;
    // Non-blocking, so that the read loop below ends once the queue is empty instead of waiting
    // for further events.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0
        || ::inotify_add_watch(fd, QFile::encodeName(folder).constData(),
                               IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE)
            < 0) {
        return events;
    }
    // Stays in the list if the write returns false. The caller then treats it as one more
    // temporary name and creates a file called that, which the final list of names does not
    // expect.
    events.arrived << "?write failed";
    if (write()) {
        events.arrived.clear();
    }
    // The records are read in place through a cast, so the buffer needs the alignment of
    // inotify_event.
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t length;
    while ((length = ::read(fd, buffer, sizeof buffer)) > 0) {
        // One read can return several records of different lengths.
        for (char *at = buffer; at < buffer + length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            // The name is padded with zero bytes, and decoding stops at the first of them.
            const QString name = QFile::decodeName(event->name);
            (event->mask & (IN_CREATE | IN_MOVED_TO) ? events.arrived : events.left) << name;
            // len covers the name with its padding, so this lands on the start of the next record.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(fd);
    events.arrived.removeDuplicates();
    return events;
}

// Builds the journal by hand. For "swapping" and the target Alpha the swaps hold one entry: target
// "Alpha", staging "n0", aside "o0". The index is the position in the list, which layOutSwap uses
// for the folder names too, so both need the targets in the same order. The names go in unescaped
// and must not contain quotes or backslashes.
QByteArray journalText(const QString &step, const QStringList &targets)
{
    QByteArray swaps;
    for (int i = 0; i < targets.size(); ++i) {
        // The first arg call fills %1 and %2 together; the second then fills both places of %3
        // with the index.
        swaps += QStringLiteral("%1{\"target\": \"%2\", \"staging\": \"n%3\", \"aside\": \"o%3\"}")
                     .arg(i == 0 ? "" : ", ", targets.at(i))
                     .arg(i)
                     .toUtf8();
    }
    return "{\"step\": \"" + step.toUtf8() + "\", \"swaps\": [" + swaps + "]}\n";
}

// Lays out one target of a journaled swap as the swap leaves it at that state.
void layOutSwap(const QString &parent, const QString &journal, int index, const QString &name,
                const QString &state, bool fresh)
{
    // A target's old copy waits in the journal folder as "o" plus its index and its new copy as
    // "n" plus its index; for index 1 these are o1 and n1.
    const QString target = parent + '/' + name;
    const QString staged = journal + "/n" + QString::number(index);
    const QString aside = journal + "/o" + QString::number(index);
    if (state == "before" && !fresh) {
        writeOld(target, name);
    } else if (state == "partly staged") {
        if (!fresh) {
            writeOld(target, name);
        }
        // The staged copy lacks extra/x.lua, as if the copying had stopped after the first file.
        H::writeFile(staged + '/' + name + ".txt", "new " + name.toUtf8());
    } else if (state == "staged") {
        if (!fresh) {
            writeOld(target, name);
        }
        writeNew(staged, name);
    } else if (state == "set aside") {
        // Between the two renames nothing has the target's name; both copies are in the journal
        // folder. A fresh target never gets here, as it has no old copy to set aside.
        writeOld(aside, name);
        writeNew(staged, name);
    } else if (state == "moved in") {
        if (!fresh) {
            writeOld(aside, name);
        }
        // The new copy is in place, but the hidden entries are still in the old one set aside
        // above.
        writeNew(target, name);
    } else if (state == "carried") {
        // The hidden entries have moved from the old copy to the new one, and just the removal of
        // the rest is left.
        writeOld(aside, name, false);
        writeNew(target, name, true);
    }
}
} // namespace

// Tests what the next start does with the remains of a process that was killed. Most tests lay out
// such remains by hand; the one for cut short writes first runs the real writer to learn the names
// of its temporary files. Then recoverAtStart or removeStaleWorkFolders runs, and the folder is
// compared with a full listing, so a leftover shows up as much as a lost file. A lock tells the
// remains of a dead process from the work of a running one.
class TestSwapRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recovery_data();
    void recovery();
    void cutShortWritesLeaveNothing_data();
    void cutShortWritesLeaveNothing();
    void othersFoldersStay_data();
    void othersFoldersStay();
    void staleWorkFoldersGo();

private:
    // A member, so that it outlives the single tests: TMPDIR points to it from initTestCase on.
    QTemporaryDir temp;
};

void TestSwapRecovery::initTestCase()
{
    // The start's recovery also clears the temp folder: this one, not the machine's.
    QVERIFY(temp.isValid());
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
}

// The recorded step decides the outcome, not how far the renames got. With "staging" the old
// copies stay and the staged ones go, for they may be incomplete. With "swapping" the new copies
// are complete and the swap is carried through to the end for all targets.
void TestSwapRecovery::recovery_data()
{
    QTest::addColumn<QString>("step");
    // "name=state" for every target, in the journal's order.
    QTest::addColumn<QStringList>("targets");
    // Targets that had no folder before the swap.
    QTest::addColumn<QStringList>("fresh");
    QTest::addColumn<bool>("inBackup");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("outcome");

    const QStringList none;
    QTest::newRow("one, staging cut short")
        << "staging" << QStringList{"Alpha=partly staged"} << none << false << false << "old";
    QTest::newRow("one, before the first rename")
        << "staging" << QStringList{"Alpha=staged"} << none << false << false << "old";
    // The same folders as in the row before; the recorded step alone turns the outcome from old to
    // new.
    QTest::newRow("one, swapping recorded, nothing renamed")
        << "swapping" << QStringList{"Alpha=staged"} << none << false << false << "new";
    QTest::newRow("one, old set aside")
        << "swapping" << QStringList{"Alpha=set aside"} << none << false << false << "new";
    // Recovery still has to carry .hidden and .git over from the old copy, as the expected tree
    // for "new" contains them.
    QTest::newRow("one, new moved in, hidden entries not carried")
        << "swapping" << QStringList{"Alpha=moved in"} << none << false << false << "new";
    QTest::newRow("one, hidden entries carried")
        << "swapping" << QStringList{"Alpha=carried"} << none << false << false << "new";
    QTest::newRow("one, fresh target moved in")
        << "swapping" << QStringList{"Alpha=moved in"} << QStringList{"Alpha"} << false << false << "new";
    QTest::newRow("one, in the backup folder, old set aside")
        << "swapping" << QStringList{"Alpha=set aside"} << none << true << false << "new";
    // Gamma is fresh, so nothing of it may remain, while Alpha and Beta keep their old copies.
    QTest::newRow("several, before the first rename")
        << "staging" << QStringList{"Alpha=staged", "Beta=staged", "Gamma=partly staged"}
        << QStringList{"Gamma"} << false << false << "old";
    // Finishing covers targets the swap had not reached: Beta still has to be set aside and moved
    // in, and Gamma just moved in.
    QTest::newRow("several, first old set aside")
        << "swapping" << QStringList{"Alpha=set aside", "Beta=staged", "Gamma=staged"} << QStringList{"Gamma"}
        << false << false << "new";
    QTest::newRow("several, first new moved in")
        << "swapping" << QStringList{"Alpha=moved in", "Beta=staged", "Gamma=staged"} << QStringList{"Gamma"}
        << false << false << "new";
    QTest::newRow("several, second old set aside")
        << "swapping" << QStringList{"Alpha=carried", "Beta=set aside", "Gamma=staged"}
        << QStringList{"Gamma"} << false << false << "new";
    QTest::newRow("several, all moved in, hidden entries not carried")
        << "swapping" << QStringList{"Alpha=moved in", "Beta=moved in", "Gamma=moved in"}
        << QStringList{"Gamma"} << false << false << "new";
    QTest::newRow("several, in the backup folder, first new moved in")
        << "swapping" << QStringList{"Alpha=moved in", "Beta=staged"} << none << true << false << "new";
    // The journal folder holds nothing but the lock of an ended process. It is removed, and the
    // addon stays as it was.
    QTest::newRow("journal folder made, journal never written")
        << "" << QStringList{"Alpha=before"} << none << false << false << "old";
    // Without a journal nothing tells whether the new copy is complete, so the old one goes back
    // to its place.
    QTest::newRow("old style, between the renames")
        << "old style" << QStringList{"Alpha=set aside"} << none << false << false << "old";
    // The target has its folder again, so there is nothing to put back and the old copy is left
    // where it is.
    QTest::newRow("old style, new moved in")
        << "old style" << QStringList{"Alpha=moved in"} << none << false << false << "untouched";
    QTest::newRow("old style, in the backup folder")
        << "old style" << QStringList{"Alpha=set aside"} << none << true << false << "old";
    // The test itself holds the lock during the recovery, which must then leave the half-done swap
    // to its owner.
    QTest::newRow("owner still running") << "swapping" << QStringList{"Alpha=set aside", "Beta=staged"}
                                         << none << false << true << "untouched";
}

void TestSwapRecovery::recovery()
{
    QFETCH(QString, step);
    QFETCH(QStringList, targets);
    QFETCH(QStringList, fresh);
    QFETCH(bool, inBackup);
    QFETCH(bool, live);
    QFETCH(QString, outcome);
    AddonFixture folders;
    const QString parent = inBackup ? folders.backupPath() : folders.addonsPath();
    QVERIFY(QDir().mkpath(folders.addonsPath()) && QDir().mkpath(folders.backupPath()));
    const QString journal = parent + '/' + journalName;
    QVERIFY(QDir().mkpath(journal));
    QStringList names;
    for (int i = 0; i < targets.size(); ++i) {
        // "Alpha=set aside" splits into the name "Alpha" and the state "set aside".
        const QString name = targets.at(i).section('=', 0, 0);
        names << name;
        layOutSwap(parent, journal, i, name, targets.at(i).section('=', 1), fresh.contains(name));
    }
    if (step == "old style") {
        // The names the swap gave its folders before it kept a journal.
        const QString name = names.first();
        if (QFileInfo::exists(journal + "/o0")) {
            QVERIFY(QDir().mkpath(parent + "/." + name + ".old-Ab12Cd"));
            // The old copy lies one level deeper, in .Alpha.old-Ab12Cd/Alpha, while the new one
            // below is the folder .Alpha.new-xY34Zw itself.
            QVERIFY(QDir().rename(journal + "/o0", parent + "/." + name + ".old-Ab12Cd/" + name));
        }
        if (QFileInfo::exists(journal + "/n0")) {
            QVERIFY(QDir().rename(journal + "/n0", parent + "/." + name + ".new-xY34Zw"));
        }
        QVERIFY(QDir(journal).removeRecursively());
    } else if (!step.isEmpty()) {
        H::writeFile(journal + "/journal", journalText(step, names));
    }
    // Creating the object takes no lock yet. Once taken, it is held until the end of the test, and
    // so through the recovery.
    QLockFile owner(folderLockPath(journal));
    if (live) {
        QVERIFY(owner.tryLock());
    } else if (step != "old style") {
        // The old style has no journal folder left that could hold a lock.
        writeDeadLock(journal);
    }
    // Listed after the locks are in place, so that an untouched folder compares equal.
    const QStringList before = H::tree(parent);

    // The recovery gives back a future; listing the folder before it has finished could show a
    // half-recovered state.
    recoverAtStart(AppSettings::fromMap(folders.settings()), temp.filePath("cache")).waitForFinished();

    QStringList expected;
    for (const QString &name : qAsConst(names)) {
        // Nothing but the addons is expected, so the journal folder has to be gone after a
        // recovery.
        expected << addonTree(name, outcome, fresh.contains(name));
    }
    // Only the old copy inside went back; the folders with the old names stay.
    const QString oldCopy = "." + names.first() + ".old-Ab12Cd/" + names.first() + '/';
    for (const QString &entry : before) {
        // For Alpha the folders .Alpha.old-Ab12Cd/ and .Alpha.new-xY34Zw/ are expected to stay,
        // but not .Alpha.old-Ab12Cd/Alpha/ and what is below it, which moved to Alpha/.
        if (step == "old style" && entry.startsWith('.') && !entry.startsWith(oldCopy)) {
            expected << entry;
        }
    }
    expected.sort();
    QCOMPARE(H::tree(parent), outcome == "untouched" ? before : expected);
}

void TestSwapRecovery::cutShortWritesLeaveNothing_data()
{
    QTest::addColumn<QString>("writer");
    // The folder it writes in: "backup", "backup/SavedVariables", "history", "saved", "cache" or
    // "data".
    QTest::addColumn<QString>("folder");
    // The file it replaces, and any other its folder holds afterwards.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("others");

    QTest::newRow("archive into the backup folder") << "archive"
                                                    << "backup"
                                                    << "Big.tgz" << QStringList();
    QTest::newRow("versions of an addon's older backups") << "archive"
                                                          << "history"
                                                          << "versions.json" << QStringList();
    // This writer and "restore" take the same path in the test, replaceFileKeeping; they differ in
    // the folder and in the name under which the replaced file is kept.
    QTest::newRow("saved variables backed up") << "rotation"
                                               << "backup/SavedVariables"
                                               << "Big.lua" << QStringList{"Big.lua.previous"};
    QTest::newRow("saved variables restored") << "restore"
                                              << "saved"
                                              << "Big.lua" << QStringList{"Big.lua.before-restore"};
    QTest::newRow("catalogue cache") << "catalogue"
                                     << "cache"
                                     << "catalogue.bin" << QStringList();
    QTest::newRow("installed-version record") << "record"
                                              << "data"
                                              << "installed.json" << QStringList();
}

// Whatever a write leaves beside its target while it runs, the next start removes, for it is
// all a kill leaves; and the target's name never lacks a file.
void TestSwapRecovery::cutShortWritesLeaveNothing()
{
    QFETCH(QString, writer);
    QFETCH(QString, folder);
    QFETCH(QString, target);
    QFETCH(QStringList, others);
    AddonFixture folders;
    const AppSettings settings = AppSettings::fromMap(folders.settings());
    const QTemporaryDir scratch;
    const QString cache = scratch.filePath("cache");
    // Turns the folder names of the data rows into the real paths, which are known only once the
    // fixture exists.
    const QMap<QString, QString> paths{{"backup", settings.backupPath},
                                       {"backup/SavedVariables", settings.backupPath + "/SavedVariables"},
                                       {"history", settings.backupPath + "/.history/Big"},
                                       {"saved", settings.savedVarsPath},
                                       {"cache", cache},
                                       {"data", QFileInfo(InstalledVersions::defaultPath()).absolutePath()}};
    const QString path = paths.value(folder);
    const QString source = scratch.filePath("source");
    H::writeFile(source, QByteArray(300 * 1024, 'n'));
    // The target exists beforehand, so the write is a replacement and the check for a missing name
    // means something.
    H::writeFile(path + '/' + target, "old");
    for (const QString &other : qAsConst(others)) {
        H::writeFile(path + '/' + other, "older");
    }
    CatalogueCopy copy;
    copy.entries.resize(2000);

    const NameEvents events = eventsDuring(path, [&] {
        const QString targetPath = path + '/' + target;
        if (writer == "archive") {
            return copyFileReplacing(source, targetPath);
        }
        if (writer == "catalogue") {
            return CatalogueCache::write(copy, targetPath);
        }
        if (writer == "record") {
            InstalledVersions records(
                settings.addonFolderPath, [](const QString &) { return QString(); }, targetPath);
            return records.store("Big", {"2.0", "2.0", {}});
        }
        // The kept copy is named after the other file of the row: Big.lua.previous gives the
        // ending "previous", and so the path Big.lua.previous again.
        return replaceFileKeeping(source, targetPath, targetPath + '.' + others.first().section('.', -1));
    });

    // A rename onto the target reports the name as arriving only. Had the writer removed the old
    // file or moved it away first, the name would be listed here, and a kill at that moment would
    // leave no file.
    QVERIFY2(!events.left.contains(target), qPrintable(events.left.join(' ')));
    QStringList kept = QStringList{target} + others;
    kept.sort();
    // What arrived without being the target or a kept copy was a temporary file of the writer.
    QStringList temporaries = events.arrived;
    for (const QString &name : qAsConst(kept)) {
        temporaries.removeAll(name);
    }
    // With no temporary name the rest of the test would prove nothing.
    QVERIFY(!temporaries.isEmpty());
    // As a kill in the middle leaves them, beside one that another run is writing.
    for (const QString &name : qAsConst(temporaries)) {
        // The write succeeded and cleared its temporaries away, so they are created again under
        // the same names.
        H::writeFile(path + '/' + name, "cut short");
    }
    // Opened before the recovery and committed after it: the temporary file of a write in progress
    // has to survive, or the commit would fail.
    ReplacingFile running(path + "/Running.bin");
    QVERIFY(running.open() && running.write("half"));

    recoverAtStart(settings, cache).waitForFinished();

    QVERIFY(running.commit());
    kept << "Running.bin";
    kept.sort();
    QCOMPARE(H::entries(path), kept);
}

// Each row holds something that resembles the remains of a swap but must stay, either because the
// folder is the home folder or because one of the signs is missing.
void TestSwapRecovery::othersFoldersStay_data()
{
    // "home": the addon and the backup folder are the home folder, as before the first choice;
    // "home backups": only the backup folder is.
    QTest::addColumn<QString>("where");
    // Files to write; a "journal" holds a swap of Alpha, a ".lock" is that of an ended process.
    QTest::addColumn<QStringList>("files");

    // The endings "backup" and "2024ab" have six characters like "Ab12Cd", so the names alone look
    // like those of old swap folders.
    QTest::newRow("home, other programs' folders")
        << "home"
        << QStringList{".wine.old-backup/drive_c/user.reg", ".config.new-backup/app/rc",
                       ".steam.old-2024ab/steam.sh"};
    QTest::newRow("home, what looks like an old addon copy")
        << "home" << QStringList{".Alpha.old-Ab12Cd/Alpha/Alpha.txt"};
    // Journal, lock and staged copy are all there; in the home folder even that is not enough.
    QTest::newRow("home, a swap journal")
        << "home"
        << QStringList{".orvane-swap-0000beef/journal", ".orvane-swap-0000beef/.lock",
                       ".orvane-swap-0000beef/n0/Alpha.txt"};
    // The addon folder is an ordinary one here, so the home check has to be made for the backup
    // folder on its own.
    QTest::newRow("home backups, other programs' folders")
        << "home backups"
        << QStringList{".wine.old-backup/drive_c/user.reg", ".Alpha.old-Ab12Cd/Alpha/Alpha.txt"};
    // MyAddon is in its place, so the copy beside it is not the one missing from an interrupted
    // swap.
    QTest::newRow("addons, the player's copy beside the addon")
        << "addons" << QStringList{".MyAddon.old-backup/MyAddon/MyAddon.txt", "MyAddon/MyAddon.txt"};
    QTest::newRow("addons, a copy without the addon's folder inside")
        << "addons" << QStringList{".MyAddon.new-backup/MyAddon.txt"};
    // The inner folder has the right name but no MyAddon.txt, so it does not pass for an addon.
    QTest::newRow("addons, a copy without a manifest")
        << "addons" << QStringList{".MyAddon.old-Ab12Cd/MyAddon/readme.md"};
    QTest::newRow("addons, a copy of another addon")
        << "addons" << QStringList{".MyAddon.old-Ab12Cd/Other/Other.txt"};
    // Unlike the recovery row whose journal was never written, this folder also holds files, and
    // so it is kept.
    QTest::newRow("addons, a swap folder without a journal")
        << "addons" << QStringList{".orvane-swap-0000beef/.lock", ".orvane-swap-0000beef/n0/Alpha.txt"};
    QTest::newRow("addons, a swap folder without a lock")
        << "addons" << QStringList{".orvane-swap-0000beef/journal", ".orvane-swap-0000beef/n0/Alpha.txt"};
    QTest::newRow("addons, a swap folder of another name")
        << "addons"
        << QStringList{".orvane-swap-mine/journal", ".orvane-swap-mine/.lock",
                       ".orvane-swap-mine/n0/Alpha.txt"};
    QTest::newRow("home backups, a file named like one of a write cut short")
        << "home backups" << QStringList{".orvane-part-Ab12Cd"};
    QTest::newRow("backup, the player's copy beside the backup")
        << "backup" << QStringList{".MyAddon.old-backup/MyAddon/MyAddon.txt", "MyAddon/MyAddon.txt"};
}

void TestSwapRecovery::othersFoldersStay()
{
    QFETCH(QString, where);
    QFETCH(QStringList, files);
    const FakeHome home;
    AddonFixture folders;
    QVERIFY(QDir().mkpath(folders.addonsPath()) && QDir().mkpath(folders.backupPath()));
    const QString homePath = home.path("home");
    const QString addons = where == "home" ? homePath : folders.addonsPath();
    const QString backups = where.startsWith("home") ? homePath : folders.backupPath();
    // Rows for "home", "home backups" and "backup" write into the backup folder, which for the
    // first two is the home folder.
    const QString parent = where == "addons" ? addons : backups;
    for (const QString &file : qAsConst(files)) {
        const QString path = parent + '/' + file;
        if (file.endsWith("/.lock")) {
            // A lock needs the real format with an ended process id, so it is not written as plain
            // text like the other files.
            writeDeadLock(QFileInfo(path).path());
        } else {
            // The journal says "swapping" for Alpha, so a recovery that acted on it would move n0
            // to Alpha and change the listing.
            H::writeFile(path,
                         file.endsWith("/journal") ? journalText("swapping", {"Alpha"}) : file.toUtf8());
        }
    }
    const QStringList before = H::tree(parent);

    AppSettings settings = AppSettings::fromMap(folders.settings());
    settings.addonFolderPath = addons;
    settings.backupPath = backups;
    // The second start checks that the first one left nothing that makes a later one act.
    for (int start = 0; start < 2; ++start) {
        recoverAtStart(settings, temp.filePath("cache")).waitForFinished();
        QCOMPARE(H::tree(parent), before);
    }
}

void TestSwapRecovery::staleWorkFoldersGo()
{
    const QString tempPath = QDir::tempPath();
    // Keeps its lock as long as this object lives, so it stands for the work folder of a running
    // process.
    const auto running = makeWorkFolder();
    QVERIFY(running);
    H::writeFile(running->filePath("download.zip"), "z");
    // Just created, so it is the ended process in its lock and not its age that makes it stale.
    H::writeFile(tempPath + "/reziriv-Dead01/Many/a.lua", "a");
    writeDeadLock(tempPath + "/reziriv-Dead01");
    // From a version that did not lock its work folders.
    H::writeFile(tempPath + "/reziriv-Old001/Many/a.lua", "a");
    // Set after the file is written, because creating an entry in the folder would bring its time
    // up to date again.
    QVERIFY(H::run(tempPath, "touch", {"-d", "2020-01-01", tempPath + "/reziriv-Old001"}));
    // Without a lock the age decides, and this folder is too new to be removed.
    H::writeFile(tempPath + "/reziriv-Young1/a.lua", "a");
    H::writeFile(tempPath + "/reziriv-other/a.lua", "a");
    // Another prefix, so it stays although its ending is the same as that of the stale one.
    H::writeFile(tempPath + "/elsewhere-Dead01/a.lua", "a");

    removeStaleWorkFolders(tempPath);

    QStringList expected{QFileInfo(running->path()).fileName(), "elsewhere-Dead01", "reziriv-Young1",
                         "reziriv-other"};
    expected.sort();
    // The listing is exact, so the earlier tests must leave nothing in the shared temp folder
    // either.
    QCOMPARE(H::entries(tempPath), expected);
    // The running folder has to keep its content and its lock, not just its name.
    QCOMPARE(H::entries(running->path()), (QStringList{".lock", "download.zip"}));
}

QTEST_MAIN(TestSwapRecovery)
#include "TestSwapRecovery.moc"
