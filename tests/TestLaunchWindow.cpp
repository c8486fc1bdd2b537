// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "CatalogueServer.h"
#include "FakeHome.h"
#include "FileTools.h"
#include "LibraryArchives.h"
#include "ProgramRun.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

namespace {
using H = FileTools;

const QString archivePath = QStringLiteral("/downloads/dl11/AddA.zip");

// False when xdotool failed; its first line of output in *out.
bool xdotool(const QStringList &args, QString *out = nullptr)
{
    QProcess process;
    process.start("xdotool", args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        return false;
    }
    if (out) {
        *out = QString::fromUtf8(process.readAllStandardOutput()).section('\n', 0, 0).trimmed();
    }
    return true;
}
} // namespace

// The launch hook's window in game mode, on the real X display the suite provides.
class TestLaunchWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enterStartsTheGameDuringADownload();
};

void TestLaunchWindow::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
}

// The download of an update never ends; Enter on the window (a controller's A, as Steam Input
// maps it) starts the game while it is still pending, and the addon is as it was.
void TestLaunchWindow::enterStartsTheGameDuringADownload()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "scripts/test provides the X display");
    CatalogueServer server;
    QVERIFY(server.start());
    FakeHome fake;
    const QString home = fake.path("home");
    const QString addons = fake.path("game/live/AddOns");
    H::writeFile(home + "/.config/orvane/config.conf",
                 "[General]\naddonFolderPath=" + addons.toUtf8()
                     + "\nbackupPath=" + fake.path("backups").toUtf8() + '\n');
    H::writeFile(addons + "/AddA/AddA.txt", AddonFixture::manifest("Title AddA", "1.0"));
    H::writeFile(addons + "/AddA/main.lua", "old AddA");
    const QJsonObject entry = LibraryArchives::serveAddon(server, "AddA", "11", "2.0");
    server.serve("/v3/game/ESO/filelist.json", QJsonDocument(QJsonArray{entry}).toJson());
    server.serveStall(archivePath, CatalogueServer::StallAfterHeaders);
    QVERIFY(QDir().mkpath(fake.path("tmp")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_STATE_HOME", home + "/.local/state");
    env.insert("TMPDIR", fake.path("tmp"));
    env.insert("ORVANE_CATALOGUE_BASE_URL", server.baseUrl());
    const QString marker = fake.path("started");
    QProcess hook;
    hook.setProcessEnvironment(env);
    // Whatever fails, neither the hook nor its worker, which holds the guard, outlives the test.
    const auto stopAll = qScopeGuard([&hook, &home] {
        const QByteArray worker = H::readFile(home + "/.config/orvane/instance.lock").split('\n').first();
        if (worker.toLongLong() > 0) {
            QProcess::execute("kill", {"-KILL", QString::fromLatin1(worker)});
        }
        hook.kill();
        hook.waitForFinished();
    });
    hook.start(ORVANE_BINARY,
               {"--update-all", "--window", "--time-limit", "3600", "--", "sh", "-c",
                "echo game > '" + marker + "'"});
    QTRY_VERIFY_WITH_TIMEOUT(server.requestCount(archivePath) == 1, 60000);

    // The button has the focus: Enter on the window is enough.
    QString window;
    QVERIFY(
        xdotool({"search", "--sync", "--onlyvisible", "--name", "updating addons before the game"}, &window));
    QVERIFY(xdotool({"windowfocus", "--sync", window}));
    QVERIFY(xdotool({"key", "Return"}));

    QSignalSpy done(&hook, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    QVERIFY(hook.state() == QProcess::NotRunning || done.wait(60000));
    const ProgramRun run = ProgramRun::outcome(hook);
    QCOMPARE(run.status, 0);
    QCOMPARE(H::readFile(marker), QByteArray("game\n"));
    QVERIFY2(run.err.contains("Stopped, since the game was to start now"), run.err.constData());
    // The download, never answered, was still pending: the addon is as it was.
    QCOMPARE(H::readFile(addons + "/AddA/main.lua"), QByteArray("old AddA"));
}

QTEST_GUILESS_MAIN(TestLaunchWindow)
#include "TestLaunchWindow.moc"
