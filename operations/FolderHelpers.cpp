#include "operations/FolderHelpers.h"

void prepareDir(const QDir &) {}

void copyDirRecursively(const QString &, const QString &) {}
