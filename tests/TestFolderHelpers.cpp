// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FileTools.h"
#include "operations/AddonFolderNames.h"
#include "operations/FolderHelpers.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {
using H = FileTools;

// An addon-like tree with hidden entries and links that a copy must not follow.
void fillTree(const QString &root)
{
    // The files are written without making their folders first, so this relies on writeFile to
    // create missing parents. Two visible files, one of them two folders down, stand beside a
    // hidden file and a hidden folder; tests that need links add them afterwards.
    H::writeFile(root + "/main.lua", "main");
    H::writeFile(root + "/sub/deep/x.lua", "x");
    H::writeFile(root + "/.hidden", "h");
    H::writeFile(root + "/.git/config", "c");
}

// Returns the permission bits of the entry itself, as lstat does not follow a link. When the entry
// cannot be read it returns 07777, which no mode filtered by the mask 027 can equal, so a missing
// file makes the comparison in replaceFollowsUmask fail instead of passing unnoticed.
mode_t modeOf(const QString &path)
{
    struct stat status = {};
    // The mask drops the file type and keeps permissions with the setuid, setgid and sticky bits:
    // a regular file's 0100640 becomes 0640.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 07777;
}

// chmod sets the mode exactly, whereas a mode given at creation is filtered by the umask. The
// result is returned so that several calls can be joined in one check.
bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Gives folder a default ACL that allows everyone everything: files and folders made in it then
// get the mode they are made with, whatever the umask. Empty when done, else why not.
QString allowAllByDefault(const QString &folder)
{
    QProcess setfacl;
    // The arguments go to setfacl as a list, with no shell between, so blanks in the folder's path
    // need no quoting. The d option sets the default ACL, which new entries inherit, not the
    // folder's own.
    setfacl.start(QStringLiteral("setfacl"), {"-d", "-m", "u::rwx,g::rwx,o::rwx", folder});
    // False here covers a program that could not be started as well as one that did not end within
    // Qt's default wait.
    if (!setfacl.waitForFinished()) {
        return setfacl.errorString();
    }
    const QString refusal = QString::fromLocal8Bit(setfacl.readAllStandardError()).trimmed();
    // The exit code has a meaning only after a normal exit, so the exit status is tested first.
    return setfacl.exitStatus() == QProcess::NormalExit && setfacl.exitCode() == 0 ? QString() : refusal;
}

// A temporary folder whose "addons" allows everything by default, in the temporary folder or else
// beside the test; null, with the reasons in refusals, when neither file system takes ACLs.
std::unique_ptr<QTemporaryDir> folderWithOpenAddOns(QStringList *refusals)
{
    // The temporary folder comes first; the test's own folder is the fallback, as it may lie on
    // another file system that takes ACLs.
    for (const QString &base : {QDir::tempPath(), QCoreApplication::applicationDirPath()}) {
        // A base that fails leaves the loop body with its unique_ptr, and the destructor removes
        // the folder made there.
        auto dir = std::make_unique<QTemporaryDir>(base + "/umask-XXXXXX");
        if (!dir->isValid() || !QDir().mkpath(dir->filePath("addons"))) {
            refusals->append(base + " cannot hold a temporary folder");
            continue;
        }
        const QString refusal = allowAllByDefault(dir->filePath("addons"));
        if (refusal.isEmpty()) {
            // Ownership passes to the caller, and the folder stays on disk for as long as the
            // returned pointer lives.
            return dir;
        }
        refusals->append(refusal);
    }
    // Reaching this point means that both bases were refused, so refusals has gained one entry for
    // each.
    return nullptr;
}
} // namespace

// Tests of the folder helpers on real files. The class has no fields, and the trees are built in
// local temporary folders, so no test depends on another having run. Most of the checks compare
// listings in which a folder ends in a slash and a file reads as path=content; one comparison
// therefore shows lost, changed and left-over entries alike. Slots ending in _data supply the rows
// for the slot named without that ending.
class TestFolderHelpers : public QObject
{
    Q_OBJECT

private slots:
    void prepareDirCreatesMissingFolder();
    void prepareDirKeepsHiddenAndLinkTargets();
    void copyLeavesOutHiddenEntriesAndLinks();
    void copyKeepsFileAlreadyThere();
    void copyOfMissingSourceFails();
    void plainNames_data();
    void plainNames();
    void furtherFolders_data();
    void furtherFolders();
    void filledFolderAndLinks_data();
    void filledFolderAndLinks();
    void workFolderIsPrivate();
    void replaceCreatesMissingTarget();
    void replaceSwapsVisibleContentKeepingHidden();
    void replaceRefusesLinkedTarget();
    void replaceFailingSwapLeavesOldFolder();
    void replaceWithLongName();
    void replaceFollowsUmask();
    void replaceSeveralAsOne();
    void replaceSeveralFailingLeavesAll();
    void replaceSeveralNeedsOneParent();
    void fileReplacedWholeOrNotAtAll();
};

// Neither a nor a/b exists at the call, so the missing parents have to be created along with the
// last folder.
void TestFolderHelpers::prepareDirCreatesMissingFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a/b/c");

    prepareDir(QDir(path));

    QVERIFY(QFileInfo(path).isDir());
}

// Emptying a folder must remove its visible entries, keep the hidden ones and treat a link as an
// entry of its own. The link leads to a folder outside the target: if the removal went through it,
// keep.txt would be lost.
void TestFolderHelpers::prepareDirKeepsHiddenAndLinkTargets()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    fillTree(target);
    const QString outside = dir.filePath("outside");
    H::writeFile(outside + "/keep.txt", "k");
    QVERIFY(QFile::link(outside, target + "/linked"));

    prepareDir(QDir(target));

    QCOMPARE(H::tree(target), (QStringList{".git/", ".git/config=c", ".hidden=h"}));
    QCOMPARE(H::tree(outside), QStringList{"keep.txt=k"});

    // A second call finds just the hidden entries and must change nothing, so preparing a folder
    // twice gives the same result as once.
    prepareDir(QDir(target));
    QCOMPARE(H::tree(target), (QStringList{".git/", ".git/config=c", ".hidden=h"}));
}

void TestFolderHelpers::copyLeavesOutHiddenEntriesAndLinks()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("source");
    fillTree(source);
    // zip -r loops on a link to ".."; the copy must neither follow nor keep it.
    QVERIFY(QFile::link("..", source + "/sub/up"));
    // This link leads to a readable file inside the source. Following it would give the copy an
    // extra alias.lua=main.
    QVERIFY(QFile::link(source + "/main.lua", source + "/alias.lua"));
    // The link has no target, yet it must not turn the copy into a failure: entries left out on
    // purpose still end in true.
    QVERIFY(QFile::link("/nonexistent", source + "/dangling"));
    const QString target = dir.filePath("target");
    QVERIFY(QDir().mkpath(target));

    QVERIFY(copyDirRecursively(source, target));

    QCOMPARE(H::tree(target), (QStringList{"main.lua=main", "sub/", "sub/deep/", "sub/deep/x.lua=x"}));
}

// The copy does not overwrite: a file already in the target keeps its content, and the call still
// reports success. A caller that wants the new content has to clear the target beforehand.
void TestFolderHelpers::copyKeepsFileAlreadyThere()
{
    QTemporaryDir dir;
    H::writeFile(dir.filePath("source/a.lua"), "new");
    H::writeFile(dir.filePath("target/a.lua"), "old");

    QVERIFY(copyDirRecursively(dir.filePath("source"), dir.filePath("target")));

    QCOMPARE(H::readFile(dir.filePath("target/a.lua")), QByteArray("old"));
}

// The target is the temporary folder itself, which exists, so the failure can come from the source
// alone. Nothing may have been created in the target by then.
void TestFolderHelpers::copyOfMissingSourceFails()
{
    QTemporaryDir dir;

    QVERIFY(!copyDirRecursively(dir.filePath("missing"), dir.path()));
    QVERIFY(H::entries(dir.path()).isEmpty());
}

// The rows mark the border between names usable as one path element and names that are not.
// Leading dots are accepted here as long as the name is more than "." or "..", while
// safeFurtherFolders below drops ".Hidden".
void TestFolderHelpers::plainNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");

    QTest::newRow("addon") << "ExampleAddon" << true;
    QTest::newRow("blanks and dots") << "My Addon.v2" << true;
    QTest::newRow("dots in front") << "..Addon" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    // A command that is given such a name as an argument could take it for an option.
    QTest::newRow("leading dash") << "-x" << false;
    QTest::newRow("newline") << "a\nb" << false;
    // Joined from parts because a plain literal would end at the NUL: the name would arrive as
    // "a", which is plain, and the row would test something else.
    QTest::newRow("nul") << QString("a") + QChar(0) + "b" << false;
    // The escape stands last in the literal on purpose, since a hexadecimal escape takes in
    // further hex digits that follow it. The character is DEL, a control character above the
    // printable ASCII range.
    QTest::newRow("delete") << "a\x7f" << false;
}

void TestFolderHelpers::plainNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);

    QCOMPARE(isPlainName(name), plain);
}

// The first argument in the test is ExampleAddon, and each row lists what may accompany it. The
// results are lists, so the order and the spelling of the kept names count too.
void TestFolderHelpers::furtherFolders_data()
{
    QTest::addColumn<QStringList>("further");
    QTest::addColumn<QStringList>("safe");

    QTest::newRow("repeated names keep the first")
        << QStringList{"LibA", "LibB", "LibA"} << QStringList{"LibA", "LibB"};
    // LIBA and the later LibA equal libA without regard to case, so the first spelling seen stays
    // and the other two go.
    QTest::newRow("case variants keep the first spelling")
        << QStringList{"libA", "LIBA", "LibB", "LibA"} << QStringList{"libA", "LibB"};
    QTest::newRow("the addon's own folder in another case")
        << QStringList{"exampleaddon", "EXAMPLEADDON", "LibA"} << QStringList{"LibA"};
    // Ä and ä must count as the same letter. A comparison that folds ASCII letters alone would
    // keep three spellings of the first name.
    QTest::newRow("beyond ASCII") << QStringList{"Ärger", "ÄRGER", "ärger", "Öl"}
                                  << QStringList{"Ärger", "Öl"};
    // Seven of the eight names are dropped. SavedVariables is refused in both spellings, so
    // reserved names are compared without regard to case as well.
    QTest::newRow("unsafe names left out")
        << QStringList{".Hidden", "..", "a/b", "SavedVariables", "savedVARIABLES", "-x", "", "LibA"}
        << QStringList{"LibA"};
    QStringList many;
    QStringList kept;
    // Builds 5,000 expected names and 10,000 inputs: for 7 it adds Lib7 and then LIB7, so the
    // mixed spelling comes first and is the one kept. The row passes the inputs twice, 20,000
    // names in all. Searching the kept list from its start for each of them would take about 50
    // million comparisons.
    for (int k = 0; k < 5000; ++k) {
        kept << QString("Lib%1").arg(k);
        many << kept.last() << kept.last().toUpper();
    }
    QTest::newRow("thousands, each in two cases") << many + many << kept;
}

void TestFolderHelpers::furtherFolders()
{
    QFETCH(QStringList, further);
    // QTEST fetches the expected list from the column "safe" itself, which is why just the input
    // is fetched above.
    QTEST(safeFurtherFolders("ExampleAddon", further), "safe");
}

// A folder counts as filled when it has visible content. The two answers are independent: the
// folder that is itself a link is neither filled nor said to contain a link, although the folder
// it leads to has a file.
void TestFolderHelpers::filledFolderAndLinks_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("linkInside");

    QTest::newRow("missing") << "missing" << false << false;
    QTest::newRow("empty") << "empty" << false << false;
    QTest::newRow("only hidden") << "hidden" << false << false;
    QTest::newRow("link to a folder") << "linked" << false << false;
    QTest::newRow("files") << "files" << true << false;
    QTest::newRow("hidden link deep inside") << "deeplink" << true << true;
}

void TestFolderHelpers::filledFolderAndLinks()
{
    QFETCH(QString, layout);
    QFETCH(bool, filled);
    QFETCH(bool, linkInside);
    QTemporaryDir dir;
    const QString path = dir.filePath("folder");
    // The link's target is made for all layouts but used by one. For "missing" no branch applies,
    // and the path stays absent.
    H::writeFile(dir.filePath("real/a.lua"), "a");
    if (layout == "empty") {
        QDir().mkpath(path);
    } else if (layout == "hidden") {
        H::writeFile(path + "/.only", "h");
    } else if (layout == "linked") {
        QVERIFY(QFile::link(dir.filePath("real"), path));
    } else if (layout == "files") {
        H::writeFile(path + "/a.lua", "a");
    } else if (layout == "deeplink") {
        H::writeFile(path + "/a.lua", "a");
        QDir().mkpath(path + "/sub/.cache");
        // The link lies in a hidden folder below a visible one, so a search that skips hidden
        // entries would miss it. The link has only to exist; its target is of no interest.
        QVERIFY(QFile::link("/etc/passwd", path + "/sub/.cache/p"));
    }

    QCOMPARE(isFilledFolder(path), filled);
    QCOMPARE(containsSymLink(path), linkInside);
}

void TestFolderHelpers::workFolderIsPrivate()
{
    // Kept outside the block, so that the path can still be checked after the object that owns the
    // folder is gone.
    QString path;
    {
        const auto work = makeWorkFolder();
        QVERIFY(work);
        path = work->path();
        const QFileInfo info(path);
        QCOMPARE(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY(info.fileName().startsWith("reziriv"));
        // The six permission bits for group and others. The next check requires all of them to be
        // off.
        const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(info.permissions() & others, QFileDevice::Permissions());
        // The first folder still exists here, so the second call must find another name. The
        // second folder is a temporary object that goes at the end of this statement.
        QVERIFY(makeWorkFolder()->path() != path);
        // A file one folder down makes sure that the removal at the end of the block works on a
        // folder that is not empty.
        H::writeFile(path + "/inner/file", "x");
    }
    QVERIFY(!QFileInfo::exists(path));
}

void TestFolderHelpers::replaceCreatesMissingTarget()
{
    QTemporaryDir dir;
    fillTree(dir.filePath("new"));
    const QString target = dir.filePath("addons/Addon");
    QVERIFY(QDir().mkpath(dir.filePath("addons")));

    QVERIFY(replaceFolder(dir.filePath("new"), target));

    // The source has .hidden and .git as well, but hidden entries are not installed.
    QCOMPARE(H::tree(target), (QStringList{"main.lua=main", "sub/", "sub/deep/", "sub/deep/x.lua=x"}));
    // The listing of the parent shows that no helper folder used on the way was left beside the
    // target.
    QCOMPARE(H::entries(dir.filePath("addons")), QStringList{"Addon"});
    // Temporary folders are created for their owner alone, with mode 0700. If such a folder were
    // moved into place with its mode unchanged, other users could not read the addon.
    QVERIFY(QFileInfo(target).permissions().testFlag(QFile::ReadOther));
}

// Hidden and visible entries go opposite ways: the target's hidden ones survive and the source's
// .fromArchive is left out, while the visible content is replaced whole. So main.lua has the new
// text, and sub and gone.lua are gone.
void TestFolderHelpers::replaceSwapsVisibleContentKeepingHidden()
{
    QTemporaryDir dir;
    H::writeFile(dir.filePath("new/main.lua"), "new");
    H::writeFile(dir.filePath("new/.fromArchive"), "a");
    const QString target = dir.filePath("addons/Addon");
    fillTree(target);
    H::writeFile(target + "/gone.lua", "old");

    QVERIFY(replaceFolder(dir.filePath("new"), target));

    QCOMPARE(H::tree(target), (QStringList{".git/", ".git/config=c", ".hidden=h", "main.lua=new"}));
    QCOMPARE(H::entries(dir.filePath("addons")), QStringList{"Addon"});
}

// The target is a link to a folder the user works in. Replacing it would either lose the link or
// overwrite that folder, so the call must refuse and leave link, folder and parent as they were.
void TestFolderHelpers::replaceRefusesLinkedTarget()
{
    QTemporaryDir dir;
    H::writeFile(dir.filePath("new/main.lua"), "new");
    H::writeFile(dir.filePath("workcopy/main.lua"), "mine");
    QDir().mkpath(dir.filePath("addons"));
    const QString target = dir.filePath("addons/Addon");
    QVERIFY(QFile::link(dir.filePath("workcopy"), target));

    QVERIFY(!replaceFolder(dir.filePath("new"), target));

    QVERIFY(QFileInfo(target).isSymLink());
    QCOMPARE(H::tree(dir.filePath("workcopy")), QStringList{"main.lua=mine"});
    QCOMPARE(H::entries(dir.filePath("addons")), QStringList{"Addon"});
}

void TestFolderHelpers::replaceFailingSwapLeavesOldFolder()
{
    QTemporaryDir dir;
    H::writeFile(dir.filePath("new/main.lua"), "new");
    const QString target = dir.filePath("addons/Addon");
    fillTree(target);
    const QStringList before = H::tree(target);
    // Not every system or user can set this, so the test is skipped where it does not work.
    if (!H::setUnmovable(target, true)) {
        QSKIP("This system cannot make a folder that rename refuses to move");
    }

    const bool replaced = replaceFolder(dir.filePath("new"), target);
    // Undone before the checks, because a failed check leaves the function at once and the
    // temporary folder could then not be removed.
    H::setUnmovable(target, false);

    QVERIFY(!replaced);
    QCOMPARE(H::tree(target), before);
    QCOMPARE(H::entries(dir.filePath("addons")), QStringList{"Addon"});
}

void TestFolderHelpers::replaceWithLongName()
{
    QTemporaryDir dir;
    // Leaves no room for anything added to the name: at most 255 bytes fit.
    const QString name(250, QLatin1Char('L'));
    H::writeFile(dir.filePath("new/main.lua"), "new");
    const QString target = dir.filePath("addons/" + name);
    fillTree(target);

    QVERIFY(replaceFolder(dir.filePath("new"), target));

    QCOMPARE(H::tree(target), (QStringList{".git/", ".git/config=c", ".hidden=h", "main.lua=new"}));
    QCOMPARE(H::entries(dir.filePath("addons")), QStringList{name});
}

// An AddOns folder with a default ACL is where the umask does not apply of itself.
void TestFolderHelpers::replaceFollowsUmask()
{
    // A missing tool fails the test, while file systems that take no ACL just skip it below.
    QVERIFY2(!QStandardPaths::findExecutable("setfacl").isEmpty(),
             "setfacl, from the acl package, is missing");
    QStringList refusals;
    const std::unique_ptr<QTemporaryDir> found = folderWithOpenAddOns(&refusals);
    if (!found) {
        QSKIP(qPrintable("No folder here takes a default ACL (" + refusals.join("; ") + ")"));
    }
    const QTemporaryDir &dir = *found;
    const QString source = dir.filePath("new");
    H::writeFile(source + "/open.lua", "o");
    H::writeFile(source + "/run.sh", "r");
    H::writeFile(source + "/sub/deep.lua", "d");
    // The modes are wide open, so that the bits missing afterwards can have been removed by the
    // umask alone. They are set before the umask changes, and chmod ignores it in any case.
    QVERIFY(setMode(source + "/open.lua", 0666) && setMode(source + "/run.sh", 0777)
            && setMode(source + "/sub/deep.lua", 0666) && setMode(source + "/sub", 0777)
            && setMode(source, 0777));
    const QString target = dir.filePath("addons/Addon");
    // Takes write from the group and everything from others: 0666 becomes 0640 and 0777 becomes
    // 0750.
    const mode_t mask = 027;
    const mode_t saved = ::umask(mask);

    // The umask belongs to the whole process. The result is stored and the old mask put back
    // before the first check, which could otherwise leave the function with 027 still in force.
    const bool replaced = replaceFolder(source, target);
    ::umask(saved);

    QVERIFY(replaced);
    QCOMPARE(modeOf(target), mode_t(0750));
    QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Finds the entry's counterpart in the source: addons/Addon/sub/deep.lua is compared with
        // new/sub/deep.lua, whose 0666 must have become 0640. An entry with no counterpart yields
        // 07777 and so fails.
        const mode_t from = modeOf(source + '/' + QDir(target).relativeFilePath(path));
        QVERIFY2(modeOf(path) == (from & ~mask), qPrintable(path));
    }
}

// One call replaces a folder that exists and creates one that does not. Alpha keeps its hidden
// entries as in a single replacement, and its main.lua and sub are gone.
void TestFolderHelpers::replaceSeveralAsOne()
{
    QTemporaryDir dir;
    H::writeFile(dir.filePath("new/Alpha/a.lua"), "new a");
    H::writeFile(dir.filePath("new/Beta/b.lua"), "new b");
    fillTree(dir.filePath("addons/Alpha"));
    const QString addons = dir.filePath("addons");

    QVERIFY(replaceFolders(
        {{dir.filePath("new/Alpha"), addons + "/Alpha"}, {dir.filePath("new/Beta"), addons + "/Beta"}}));

    QCOMPARE(H::tree(addons),
             (QStringList{"Alpha/", "Alpha/.git/", "Alpha/.git/config=c", "Alpha/.hidden=h",
                          "Alpha/a.lua=new a", "Beta/", "Beta/b.lua=new b"}));
}

// Beta comes second and cannot be moved, so Alpha may already have been exchanged when the failure
// shows. The whole listing must equal the one from before, which includes Alpha's old content and
// both folders' hidden entries.
void TestFolderHelpers::replaceSeveralFailingLeavesAll()
{
    QTemporaryDir dir;
    H::writeFile(dir.filePath("new/Alpha/a.lua"), "new a");
    H::writeFile(dir.filePath("new/Beta/b.lua"), "new b");
    const QString addons = dir.filePath("addons");
    fillTree(addons + "/Alpha");
    H::writeFile(addons + "/Beta/.keep", "k");
    H::writeFile(addons + "/Beta/b.lua", "old b");
    const QStringList before = H::tree(addons);
    if (!H::setUnmovable(addons + "/Beta", true)) {
        QSKIP("This system cannot make a folder that rename refuses to move");
    }

    const bool replaced = replaceFolders(
        {{dir.filePath("new/Alpha"), addons + "/Alpha"}, {dir.filePath("new/Beta"), addons + "/Beta"}});
    // Released before the checks, so that the temporary folder can be removed even when one of
    // them fails.
    H::setUnmovable(addons + "/Beta", false);

    QVERIFY(!replaced);
    QCOMPARE(H::tree(addons), before);
}

// Three lists are refused before anything changes: targets in two parents, the same target twice,
// and an empty list. The snapshot covers the whole temporary folder, so helper folders left beside
// a source or target would show too.
void TestFolderHelpers::replaceSeveralNeedsOneParent()
{
    QTemporaryDir dir;
    H::writeFile(dir.filePath("new/a.lua"), "new");
    H::writeFile(dir.filePath("one/Alpha/a.lua"), "old");
    H::writeFile(dir.filePath("two/Alpha/a.lua"), "old");
    const QStringList before = H::tree(dir.path());

    QVERIFY(!replaceFolders({{dir.filePath("new"), dir.filePath("one/Alpha")},
                             {dir.filePath("new"), dir.filePath("two/Alpha")}}));
    QVERIFY(!replaceFolders({{dir.filePath("new"), dir.filePath("one/Alpha")},
                             {dir.filePath("new"), dir.filePath("one/Alpha")}}));
    QVERIFY(!replaceFolders({}));

    QCOMPARE(H::tree(dir.path()), before);
}

void TestFolderHelpers::fileReplacedWholeOrNotAtAll()
{
    QTemporaryDir dir;
    // Large enough that a copy cut short or mixed with the three old bytes would not compare
    // equal.
    const QByteArray big(300000, 'n');
    H::writeFile(dir.filePath("new.tgz"), big);
    H::writeFile(dir.filePath("backups/Addon.tgz"), "old");

    // The source is missing, so the call fails, and the old backup must not have been emptied or
    // removed by then.
    QVERIFY(!copyFileReplacing(dir.filePath("missing.tgz"), dir.filePath("backups/Addon.tgz")));
    QCOMPARE(H::readFile(dir.filePath("backups/Addon.tgz")), QByteArray("old"));

    QVERIFY(copyFileReplacing(dir.filePath("new.tgz"), dir.filePath("backups/Addon.tgz")));
    QCOMPARE(H::readFile(dir.filePath("backups/Addon.tgz")), big);
    // A helper file used for the exchange must not remain beside the target.
    QCOMPARE(H::entries(dir.filePath("backups")), QStringList{"Addon.tgz"});
}

// Creates the application object, which applicationDirPath above needs, and runs the slots. The
// moc output is included after it because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestFolderHelpers)
#include "TestFolderHelpers.moc"
