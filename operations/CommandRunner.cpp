#include "operations/CommandRunner.h"

CommandResult runProcess(const QString &, QStringList, const QString &)
{
    return {};
}
