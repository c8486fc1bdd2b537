// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FakeHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// Redirects the process environment to a throwaway home and builds game folders, files and links
// inside it. The constructor depends on the temporary folder existing and on the old values being
// saved before HOME is replaced; the destructor puts them back. The helpers resolve relative names
// through path(), which builds on root().
FakeHome::FakeHome()
    : oldHome(qgetenv("HOME"))
    , oldWinePrefix(qgetenv("WINEPREFIX"))
    , hadWinePrefix(qEnvironmentVariableIsSet("WINEPREFIX"))
{
    QDir().mkpath(path(QStringLiteral("home")));
    qputenv("HOME", path(QStringLiteral("home")).toLocal8Bit());
    qunsetenv("WINEPREFIX");
}

FakeHome::~FakeHome()
{
    qputenv("HOME", oldHome);
    // An unset and an empty variable both read as empty bytes, so the flag decides which of the
    // two is restored.
    if (hadWinePrefix) {
        qputenv("WINEPREFIX", oldWinePrefix);
    } else {
        qunsetenv("WINEPREFIX");
    }
}

QString FakeHome::root() const
{
    // Symbolic links in the temporary path are resolved, so results compare equal to canonical
    // paths.
    return QFileInfo(dir.path()).canonicalFilePath();
}

QString FakeHome::path(const QString &relative) const
{
    return root() + QLatin1Char('/') + relative;
}

QString FakeHome::addGame(const QString &prefix, const QString &server, const QString &documents)
{
    const QString addons = prefix + QStringLiteral("/drive_c/users/steamuser/") + documents
        + QStringLiteral("/Elder Scrolls Online/") + server + QStringLiteral("/AddOns");
    makeFolder(addons);
    // The result is still relative to the root, ready for writeFile() or path().
    return addons;
}

bool FakeHome::makeFolder(const QString &relative)
{
    return QDir().mkpath(path(relative));
}

bool FakeHome::writeFile(const QString &relative, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path(relative)).path());
    QFile file(path(relative));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

bool FakeHome::link(const QString &target, const QString &linkName)
{
    QDir().mkpath(QFileInfo(path(linkName)).path());
    return QFile::link(path(target), path(linkName));
}

bool FakeHome::touch(const QString &relative, const QString &date)
{
    return QProcess::execute(QStringLiteral("touch"), {QStringLiteral("-d"), date, path(relative)}) == 0;
}
