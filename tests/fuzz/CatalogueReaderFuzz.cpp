// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

// Mutates catalogue documents and reads each with the program's reader and with a QJsonDocument
// tree, for a sanitizer build (scripts/fuzz-catalogue). Stops at the first input the two read
// differently, that takes longer than the watchdog allows, or whose entries hold more than its
// bytes could; the input is kept in the folder given, and the exit status is 1.
//   CatalogueReaderFuzz <inputs> <seconds> <seed> <folder for a failing input>

#include "CatalogueBodies.h"
#include "TreeCatalogue.h"
#include "model/CatalogueCopy.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

namespace {
constexpr unsigned watchdogSeconds = 10;
QByteArray keptPath;

const QVector<QByteArray> pieces{"\"",
                                 "\\",
                                 "{",
                                 "}",
                                 "[",
                                 "]",
                                 ",",
                                 ":",
                                 "\\u",
                                 "\\ud83d",
                                 "\\udc00",
                                 "\\\xc3",
                                 "\xed\xa0\x80",
                                 "\xc0\x80",
                                 "\xf0\x9f\x97\xba",
                                 "\xe2\x82",
                                 "\x80",
                                 "\xff",
                                 "e",
                                 "-",
                                 ".",
                                 "0",
                                 "1e400",
                                 "true",
                                 "null",
                                 "\"UIDir\":",
                                 "\"UID\":",
                                 "\"UIName\":",
                                 "\"UIDownloadTotal\":",
                                 " ",
                                 "\n",
                                 QByteArray(1, '\0'),
                                 "[[[[[[[[",
                                 "{\"a\":"};

void keep(const QByteArray &input)
{
    QFile file(QString::fromLocal8Bit(keptPath));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(input);
    }
}

[[noreturn]] void timedOut(int)
{
    const char text[] = "hang: an input took longer than the watchdog allows\n";
    (void)!write(STDERR_FILENO, text, sizeof text - 1);
    _exit(1);
}

int spot(QRandomGenerator &random, const QByteArray &bytes)
{
    return static_cast<int>(random.bounded(static_cast<quint32>(bytes.size() + 1)));
}

QByteArray mutated(QRandomGenerator &random, const QVector<QByteArray> &seeds)
{
    QByteArray bytes = seeds.at(static_cast<int>(random.bounded(static_cast<quint32>(seeds.size()))));
    // Mostly one change, so that many inputs stay documents and their entries are compared too.
    const quint32 steps = random.bounded(4) == 0 ? random.bounded(2, 9) : 1;
    for (quint32 s = 0; s < steps; ++s) {
        const int at = spot(random, bytes);
        switch (random.bounded(8)) {
        case 0:
            if (at < bytes.size()) {
                bytes[at] = static_cast<char>(random.bounded(256));
            }
            break;
        case 1:
            bytes.insert(at,
                         pieces.at(static_cast<int>(random.bounded(static_cast<quint32>(pieces.size())))));
            break;
        case 2:
            bytes.remove(at, static_cast<int>(random.bounded(1, 16)));
            break;
        case 3:
            bytes.insert(at, bytes.mid(spot(random, bytes), static_cast<int>(random.bounded(1, 64))));
            break;
        case 4:
            if (random.bounded(4) == 0) {
                bytes.truncate(at);
            }
            break;
        case 5: {
            const QByteArray &other
                = seeds.at(static_cast<int>(random.bounded(static_cast<quint32>(seeds.size()))));
            bytes = bytes.left(at) + other.mid(spot(random, other));
            break;
        }
        default:
            if (at < bytes.size()) {
                bytes[at] = static_cast<char>(bytes.at(at) ^ (1 << random.bounded(8)));
            }
            break;
        }
    }
    return bytes;
}

// Every text comes from the body's own bytes, and every entry from at least two of them.
bool withinBounds(const CatalogueCopy &copy, int bodyBytes)
{
    qint64 units = 0;
    for (const CatalogueEntry &entry : copy.entries) {
        for (const CataloguePool::Field field :
             {CataloguePool::Uid, CataloguePool::CategoryId, CataloguePool::Version, CataloguePool::Name,
              CataloguePool::AuthorName, CataloguePool::AddonDir, CataloguePool::FileInfoUrl}) {
            units += entry.view(field).size();
        }
        for (const QString &dir : entry.bundledDirs()) {
            units += dir.size();
        }
    }
    return copy.entries.size() <= bodyBytes / 2 && units <= bodyBytes;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <inputs> <seconds> <seed> <folder for a failing input>\n", argv[0]);
        return 2;
    }
    const long inputs = std::atol(argv[1]);
    const qint64 budgetMs = std::atol(argv[2]) * 1000;
    QRandomGenerator random(static_cast<quint32>(std::atol(argv[3])));
    keptPath = QByteArray(argv[4]) + "/failing-input.json";
    std::signal(SIGALRM, timedOut);

    QVector<QByteArray> seeds;
    for (const CatalogueBodies::Body &body : CatalogueBodies::all()) {
        // The largest bodies slow every mutation down and add no shape the small ones lack.
        if (body.bytes.size() <= 64 * 1024) {
            seeds.append(body.bytes);
        }
    }
    seeds.append(CatalogueBodies::realistic(20, 7));
    seeds.append(CatalogueBodies::asciiEscaped(CatalogueBodies::realistic(20, 8)));

    QElapsedTimer clock;
    clock.start();
    long done = 0;
    long valid = 0;
    qint64 slowestMs = 0;
    for (; done < inputs && clock.elapsed() < budgetMs; ++done) {
        const QByteArray input = mutated(random, seeds);
        alarm(watchdogSeconds);
        QElapsedTimer one;
        one.start();
        const CatalogueCopy read = CatalogueCopy::fromJson(input);
        slowestMs = std::max(slowestMs, one.elapsed());
        alarm(0);
        // Qt 5.15's parser loses a container on some malformed documents; only the program's own
        // reader is held to leaking nothing.
        __lsan_disable();
        const CatalogueCopy expected = TreeCatalogue::fromJson(input);
        __lsan_enable();
        const QString difference = TreeCatalogue::firstDifference(expected, read);
        if (!difference.isEmpty() || !withinBounds(read, input.size())) {
            keep(input);
            std::fprintf(stderr, "input %ld: %s\nkept in %s\n", done,
                         difference.isEmpty() ? "entries beyond the body's bytes" : qPrintable(difference),
                         keptPath.constData());
            return 1;
        }
        valid += read.valid ? 1 : 0;
    }
    std::printf("%ld inputs (%ld read as catalogues) in %.1f s, slowest read %lld ms, no difference\n", done,
                valid, static_cast<double>(clock.elapsed()) / 1000.0, static_cast<long long>(slowestMs));
    return 0;
}
