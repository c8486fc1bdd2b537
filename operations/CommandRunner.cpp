#include "operations/CommandRunner.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
int timeLimitSeconds = 30;

// The terminal window shows the text up to the first NUL byte.
QString textUpToNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}
} // namespace

CommandResult runProcess(const QString &workingDir, QStringList args, const QString &lastArg)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    const QString program = args.isEmpty() ? QString() : args.takeFirst();
    args.append(lastArg);
    process.start(program, args, QIODevice::ReadWrite);

    CommandResult result;
    const bool ended = process.waitForFinished(timeLimitSeconds * 1000);
    result.started = process.error() != QProcess::FailedToStart;
    result.timedOut = result.started && !ended;
    result.finished = ended && process.exitStatus() == QProcess::NormalExit;
    if (result.finished) {
        result.exitCode = process.exitCode();
    }
    result.output = textUpToNul(process.readAllStandardOutput());
    result.errors = textUpToNul(process.readAllStandardError());
    // A program still running past the limit is killed and reaped as the process object goes.
    return result;
}

int commandTimeLimitSeconds()
{
    return timeLimitSeconds;
}

void setCommandTimeLimitSeconds(int seconds)
{
    timeLimitSeconds = seconds;
}

QString commandLineName(const QString &name)
{
    return name.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + name : name;
}

QStringList splitAtWhitespace(const QString &command)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    return command.split(whitespace, Qt::SkipEmptyParts);
}
