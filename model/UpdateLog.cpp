// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/UpdateLog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
// The marks count only at the start of a line. lastOutcome() spells the end mark out again in its
// pattern, so the two must change together.
const QByteArray runMark = QByteArrayLiteral("# run ");
const QByteArray endMark = QByteArrayLiteral("# end ");
// Room kept for a run's own lines and its end when older runs are dropped.
constexpr qint64 runRoom = 64 * 1024;
constexpr qint64 tailBytes = 64 * 1024;

QByteArray now()
{
    // Local time to the second, without spaces, so the end line's pattern takes it as one word.
    return QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
}

// The runs' starts in the text, in order.
QVector<int> runStarts(const QByteArray &text)
{
    QVector<int> starts;
    for (int at = 0; at >= 0 && at < text.size(); at = text.indexOf('\n', at) + 1) {
        if (text.mid(at, runMark.size()) == runMark) {
            starts.append(at);
        }
        // Without this check a last line with no newline would make indexOf() return -1, and the
        // search would start again at 0 for ever.
        if (text.indexOf('\n', at) < 0) {
            break;
        }
    }
    return starts;
}

// The log without its oldest runs, so that a new one fits in both bounds.
QByteArray trimmed(const QByteArray &text)
{
    const QVector<int> starts = runStarts(text);
    int first = 0;
    // Leaves room for the run about to start: with 200 runs in the text, tooMany is 1 and the
    // newest 199 stay.
    const int tooMany = starts.size() - (UpdateLog::keptRuns - 1);
    if (tooMany > 0) {
        first = starts.at(tooMany);
    }
    // Drops one more run at a time until the rest is at most 1 MiB less 64 KiB, or 983040 bytes.
    // If even the newest run is too long, first reaches the end of the text and nothing is kept.
    for (int i = qMax(0, tooMany); i < starts.size() && text.size() - first > UpdateLog::maxBytes - runRoom;
         ++i) {
        first = i + 1 < starts.size() ? starts.at(i + 1) : text.size();
    }
    // Still true only when a text that long holds no run mark, so there is no place to cut it.
    if (text.size() - first > UpdateLog::maxBytes - runRoom) {
        return {};
    }
    return text.mid(first);
}
} // namespace

QString UpdateLog::filePath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset variable gives an empty string, which is not absolute either, so it takes the same
    // way as a relative path.
    if (!QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/orvane/update-all.log");
}

QString UpdateLog::shownMarkerPath()
{
    return QFileInfo(filePath()).path() + QStringLiteral("/update-all.shown");
}

bool UpdateLog::begin()
{
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile old(path);
    if (old.open(QIODevice::ReadOnly)) {
        // Nothing but this program writes the log; a larger file is read in its last part only.
        if (old.size() > maxBytes) {
            // The cut may fall inside a line, but a full 1 MiB is over the bound in trimmed(),
            // which then keeps only text from a run mark on, or none.
            old.seek(old.size() - maxBytes);
        }
        const QByteArray text = old.readAll();
        old.close();
        const QByteArray kept = trimmed(text);
        if (kept.size() != text.size() || QFileInfo(path).size() > maxBytes) {
            // The old log is replaced only at commit(), so a kill during the rewrite leaves it
            // whole.
            QSaveFile rewritten(path);
            if (!rewritten.open(QIODevice::WriteOnly) || rewritten.write(kept) != kept.size()
                || !rewritten.commit()) {
                return false;
            }
        }
    }
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    write(runMark + now() + '\n');
    return true;
}

void UpdateLog::line(const QString &folder, const QString &text)
{
    QString flat = text;
    // Newlines and tabs separate the log's lines and fields, so a message of several lines has to
    // become one.
    flat.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    write(now() + '\t' + folder.toUtf8() + '\t' + flat.toUtf8() + '\n');
}

void UpdateLog::end(int updated, int failed)
{
    // Lets the end line through even after lines were left out, so that lastOutcome() still finds
    // this run.
    full = false;
    write(endMark + now() + " updated=" + QByteArray::number(updated)
          + " failed=" + QByteArray::number(failed) + '\n');
}

// A run's lines beyond its room are left out, so that the log stays within its bound.
void UpdateLog::write(const QByteArray &bytes)
{
    if (!file.isOpen() || full) {
        return;
    }
    const bool isEnd = bytes.startsWith(endMark);
    // Ordinary lines stop 256 bytes short of the bound, which keeps space for the end line. Once
    // one is refused, later ones are too, even shorter ones, so the log has no gaps before the
    // point where it breaks off.
    if (!isEnd && file.size() + bytes.size() > maxBytes - 256) {
        full = true;
        return;
    }
    if (file.size() + bytes.size() > maxBytes) {
        return;
    }
    file.write(bytes);
    file.flush();
}

std::optional<UpdateLog::Outcome> UpdateLog::lastOutcome(const QString &path)
{
    QFile log(path);
    if (!QFileInfo(path).isFile() || !log.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    if (log.size() > tailBytes) {
        log.seek(log.size() - tailBytes);
    }
    const QByteArray tail = log.readAll();
    static const QRegularExpression endLine(QStringLiteral("^# end (\\S+) updated=(\\d+) failed=(\\d+)$"),
                                            QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator matches = endLine.globalMatch(QString::fromUtf8(tail));
    std::optional<Outcome> last;
    // The last match wins. A run that was cut off has no end line, so the result is then the
    // finished run before it, or nothing when the tail holds no end line.
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        last = Outcome{QDateTime::fromString(match.captured(1), Qt::ISODate), match.captured(2).toInt(),
                       match.captured(3).toInt()};
    }
    return last;
}
