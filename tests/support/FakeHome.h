// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_FAKEHOME_H
#define ORVANE_TEST_FAKEHOME_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder holding "home" (HOME points at it for the object's lifetime, WINEPREFIX is
// unset) and room beside it for other disks. Relative paths below are taken from the root.
class FakeHome
{
public:
    FakeHome();
    ~FakeHome();
    FakeHome(const FakeHome &) = delete;
    FakeHome &operator=(const FakeHome &) = delete;

    bool isValid() const { return dir.isValid(); }
    QString root() const;
    QString path(const QString &relative) const;

    // <prefix>/drive_c/users/<user>/<documents>/Elder Scrolls Online/<server>/AddOns, made.
    QString addGame(const QString &prefix, const QString &server, const QString &documents = "Documents");
    bool makeFolder(const QString &relative);
    bool writeFile(const QString &relative, const QByteArray &content);
    bool link(const QString &target, const QString &linkName);
    // Sets the modification time, as `touch -d` does.
    bool touch(const QString &relative, const QString &date);

private:
    QTemporaryDir dir;
    QByteArray oldHome;
    QByteArray oldWinePrefix;
    bool hadWinePrefix;
};

#endif // ORVANE_TEST_FAKEHOME_H
