#ifndef ORVANE_FOLDERHELPERS_H
#define ORVANE_FOLDERHELPERS_H

#include <QDir>
#include <QString>

// Afterwards the folder exists and holds no visible entries; hidden ones stay.
void prepareDir(const QDir &dir);

// Copies the visible files and sub-folders of source into the existing target.
void copyDirRecursively(const QString &source, const QString &target);

#endif // ORVANE_FOLDERHELPERS_H
