#ifndef ORVANE_UNPACKCHECK_H
#define ORVANE_UNPACKCHECK_H

#include "operations/CommandRunner.h"

#include <QString>

// Why an unpacked addon folder must not be put in place, or an empty text when it may:
// only a clean extract that produced a filled folder without links is trusted.
QString unpackProblem(const CommandResult &extract, const QString &unpackedFolder, const QString &name);

#endif // ORVANE_UNPACKCHECK_H
