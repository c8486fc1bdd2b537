// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/DataSetGenerator.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStringList>

namespace {
// Folder names are three words; the tables give 32,000 distinct names.
const char *const firstWords[]
    = {"Harvest", "Dungeon", "Quest", "Guild", "Craft", "Bank",    "Loot",     "Combat", "Raid",   "Trade",
       "Skill",   "Map",     "Chat",  "Mount", "Pet",   "Housing", "Furnish",  "Recipe", "Master", "Writ",
       "Dolmen",  "Anchor",  "Sky",   "Shard", "Lore",  "Book",    "Bounty",   "Thief",  "Fence",  "Stable",
       "Champ",   "Trial",   "Arena", "Cyro",  "Keep",  "Siege",   "Alliance", "Pledge", "Event",  "Ticket"};
// Besides filling the middle of folder names, this table supplies the suffix that entryTitle()
// adds to some titles.
const char *const middleWords[]
    = {"Buff",   "Timer", "Tracker", "Helper", "Notes", "Status", "Bar",    "Frame",  "Panel", "Window",
       "Icon",   "Alert", "Count",   "Queue",  "Sort",  "Filter", "Search", "Sale",   "Price", "Stock",
       "Node",   "Pin",   "Route",   "Zone",   "Group", "Member", "Roster", "Mail",   "Gear",  "Set",
       "Weapon", "Armor", "Jewel",   "Trait",  "Style", "Motif",  "Dye",    "Outfit", "Emote", "Memento"};
const char *const lastWords[]
    = {"Plus", "Pro",   "Lite",    "Redux", "Ex",    "Reloaded", "Tools", "Assist", "Kit", "Suite",
       "Mini", "Extra", "Classic", "Next",  "Fixed", "UI",       "Core",  "Box",    "Hub", "Log"};
constexpr quint32 firstCount = sizeof(firstWords) / sizeof(firstWords[0]);
constexpr quint32 middleCount = sizeof(middleWords) / sizeof(middleWords[0]);
constexpr quint32 lastCount = sizeof(lastWords) / sizeof(lastWords[0]);
// 40 * 40 * 20 = 32000. Adding or removing a word changes this count, and with it the names that a
// given seed produces; the stride below must stay coprime to the new count.
constexpr quint32 nameCount = firstCount * middleCount * lastCount;
// Coprime to nameCount, so numbers spread over the name table without repeating.
constexpr quint32 nameStride = 7919;

const char *const authors[]
    = {"Ayantir",  "Baertram", "Calamath",  "Dolgubon",  "Elsweyr", "Fyrakin", "Garkin", "Hyperioxes",
       "Iakoni",   "Jarth",    "Kyoma",     "Lumbrin",   "Marify",  "Nogaruk", "Otlaw",  "Phinix",
       "Quisquil", "Rhyono",   "Sirinsidi", "Tonyleila", "Urich",   "Votan",   "Wheels", "Xeio"};
const char *const categories[] = {"5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
                                  "15", "16", "17", "18", "19", "27", "35", "88", "91", "92"};
// writeBackup() indexes this table with forms 0 to 6, and form 7 stands for an unpacked folder. A
// new suffix needs a matching change there and in the modulo in writeAddonFolder().
const char *const backupSuffixes[] = {".tgz", ".tar.gz", ".tar.bz2", ".tar.xz", ".zip", ".gzip", ".gz"};
const char *const fileStems[]
    = {"Core", "Settings", "Menu", "Data", "Events", "Util", "Slash", "Tooltip", "Bindings", "Window"};
const char *const descriptionWords[]
    = {"shows",  "tracks", "your", "the",     "every",   "nearby", "group", "timers", "alerts",  "and",
       "keeps",  "a",      "list", "of",      "all",     "known",  "items", "across", "zones",   "with",
       "simple", "panel",  "for",  "players", "quickly", "sorts",  "saves", "per",    "account", "settings"};

// The libraries addons share, with their current AddOnVersion. The last two are installed nowhere,
// so the few addons that need them miss them; a few are installed at the top level older than
// what some addons ask for, and the rest that are not at the top level live only inside addons.
struct Library
{
    const char *name;
    int version;
};
const Library libraries[] = {
    {"LibAddonMenu-2.0", 35},     {"LibCustomMenu", 730},    {"LibAsync", 30300},
    {"LibDebugLogger", 263},      {"LibChatMessage", 112},   {"LibGPS", 30},
    {"LibMapPins-1.0", 10054},    {"LibMapPing", 10},        {"LibSets", 10045},
    {"LibFilters-3.0", 342},      {"LibMainMenu-2.0", 40},   {"LibHarvensAddonSettings", 20003},
    {"LibMediaProvider-1.0", 25}, {"LibZone", 903},          {"LibGroupBroadcast", 4},
    {"LibSavedVars", 60103},      {"LibLazyCrafting", 4015}, {"LibPrice", 70503},
    {"LibDialog", 123},           {"LibTextFilter", 70},
};
constexpr quint32 libraryCount = sizeof(libraries) / sizeof(libraries[0]);
// Leaves out the last two table rows, so indexes 0 to 17 count as installed. New libraries that
// should be installed must go before those two rows.
constexpr quint32 installedLibraries = libraryCount - 2;
constexpr quint32 bundledOnlyEvery = 5; // libraries 4, 9 and 14 are never at the top level
constexpr quint32 olderAtTopEvery = 7; // libraries 3, 10 and 17 are installed older than current
const char *const moduleNames[] = {"Crafting", "Combat", "Inventory", "Group", "Map", "Options", "Guild"};
const char *const textureNames[] = {"icon", "background", "border", "arrow", "marker", "highlight"};

// Stream numbers keep entries, addons and top-level libraries on separate random sequences even
// where their index is the same; streamSeed() shifts them into the high bits.
constexpr quint32 entryStream = 1;
constexpr quint32 addonStream = 2;
constexpr quint32 libraryStream = 3;
constexpr quint32 bundlingEvery = 3; // addons 1, 4, 7, ... bundle one or two libraries
constexpr quint32 noListingEvery = 10; // one addon in ten has no catalogue entry
// One listed addon in eight, on average, gets a version that differs from its catalogue entry.
// Unlike the two constants above, this is a random draw and not a fixed position.
constexpr quint32 olderVersionEvery = 8;

// The table size N is deduced from the array, so a table can grow without a change here. Each call
// takes a draw from the generator, which shifts all later draws of that sequence.
template <typename T, size_t N> const char *pick(QRandomGenerator &random, T (&table)[N])
{
    return table[random.bounded(static_cast<quint32>(N))];
}

QString words(QRandomGenerator &random, int count)
{
    QStringList text;
    for (int i = 0; i < count; ++i) {
        text << QLatin1String(pick(random, descriptionWords));
    }
    return text.join(QLatin1Char(' '));
}

// Both the writer and topLevelLibraries() ask this, which keeps the reported count equal to what
// is installed. Of indexes 0 to 17, 4, 9 and 14 are refused because they leave remainder 4 when
// divided by 5, so 15 remain.
bool isAtTopLevel(quint32 library)
{
    return library < installedLibraries && library % bundledOnlyEvery != bundledOnlyEvery - 1;
}

// Popular libraries come first in the table and are picked more often.
const Library &pickLibrary(QRandomGenerator &random, quint32 among)
{
    // The smaller of two even draws favours low indexes: among 20, index 0 comes up with chance
    // 39/400 and index 19 with 1/400. The order in which the two draws are evaluated does not
    // matter, as the minimum is the same.
    return libraries[qMin(random.bounded(among), random.bounded(among))];
}

// Builds the value of a dependency line, such as two names with a lowest version on one of them.
// Repeated picks are skipped and tries stop at eight, so the list can be shorter than count, but
// for a count of one or more it holds at least one name.
QString libraryList(QRandomGenerator &random, int count)
{
    // Bare names are kept apart from the finished items, because an item may carry a version and
    // would no longer match a repeated name.
    QStringList picked;
    QStringList names;
    for (int tries = 0; names.size() < count && tries < 8; ++tries) {
        const Library &library = pickLibrary(random, libraryCount);
        const QString name = QLatin1String(library.name);
        if (picked.contains(name)) {
            continue;
        }
        picked << name;
        // Forms 6 to 11 give a bare name, forms 1 to 5 a version at or up to five below the
        // current one, and form 0 a version one to three above it.
        const quint32 form = random.bounded(12);
        if (form >= 6) {
            names << name;
            continue;
        }
        // Half name a lowest version, one in twelve a version newer than the current one.
        const int lowest = form == 0 ? library.version + 1 + static_cast<int>(random.bounded(3))
                                     : library.version - static_cast<int>(random.bounded(6));
        // The floor of 1 matters for small versions: LibGroupBroadcast is at 4, and 4 - 5 would
        // give -1.
        names << QStringLiteral("%1>=%2").arg(name).arg(qMax(1, lowest));
    }
    return names.join(QLatin1Char(' '));
}

// The count is of repeats, and each repeat is two lines of text, so 20 makes 40 lines. The single
// arg() call fills all three places of the name.
QString luaSource(const QString &name, int lines)
{
    return QStringLiteral("local %1 = {}\n%1.name = \"%1\"\n").arg(name).repeated(lines);
}

// Puts a space before each capital except at the very start, so HarvestEmoteEx becomes Harvest
// Emote Ex. It depends on the table words starting with a capital.
QString splitWords(const QString &folder)
{
    QString spaced;
    for (const QChar c : folder) {
        if (c.isUpper() && !spaced.isEmpty()) {
            spaced += QLatin1Char(' ');
        }
        spaced += c;
    }
    return spaced;
}

QString hexText(QRandomGenerator &random, int digits)
{
    QString text;
    for (int i = 0; i < digits; ++i) {
        text += QString::number(random.bounded(16), 16);
    }
    return text;
}

// Gives zero to four links. The index at the end of each link keeps links of one list distinct
// even when the random number repeats.
QJsonArray imageList(QRandomGenerator &random, const QString &uid, const char *kind)
{
    QJsonArray images;
    const int count = static_cast<int>(random.bounded(5));
    for (int i = 0; i < count; ++i) {
        images.append(QStringLiteral("https://cdn.example.org/preview/%1/%2/%3-%4.jpg")
                          .arg(QLatin1String(kind), uid, QString::number(random.generate() % 100000))
                          .arg(i));
    }
    return images;
}

// Replaces any earlier content. QFile makes no folders, so callers create the parent folder first.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
    }
}
} // namespace

// The seed is the only state. The methods build fresh generators or compute directly from the seed
// and an index, so they can be called in any order and repeated with the same result.
DataSetGenerator::DataSetGenerator(quint32 seed)
    : seed(seed)
{
}

QByteArray DataSetGenerator::catalogueJson(int entries) const
{
    QJsonArray array;
    for (int k = 0; k < entries; ++k) {
        array.append(entry(k));
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QByteArray DataSetGenerator::revisedCatalogueJson(int entries, int addons, int *changed) const
{
    // Flags instead of a list let an entry be both an addon's source and a twentieth entry and
    // still count once. Unflagged entries are rebuilt from the same seed and so come out equal to
    // those in catalogueJson().
    QVector<bool> revised(entries, false);
    for (int i = 0; i < addons; ++i) {
        // The entry chosen for an addon depends on the catalogue size as well. The revisions reach
        // the installed addons only if writeAddonFolder() was given the same number of entries.
        const int k = entryOfAddon(i, entries);
        if (k >= 0) {
            revised[k] = true;
        }
    }
    for (int k = 0; k < entries; k += 20) {
        revised[k] = true;
    }
    *changed = static_cast<int>(revised.count(true));
    QJsonArray array;
    for (int k = 0; k < entries; ++k) {
        array.append(entry(k, revised.at(k)));
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

void DataSetGenerator::writeAddonFolder(const QString &addonFolder, const QString &backupFolder, int count,
                                        int catalogueEntries) const
{
    QDir().mkpath(addonFolder);
    QDir().mkpath(backupFolder);
    for (int i = 0; i < count; ++i) {
        const Addon one = addon(i, catalogueEntries);
        writeAddon(addonFolder, one, i);
        if (i % 3 == 0) {
            // Addons 0, 3, 6 and so on get backups, cycling through eight forms: addon 0 has form
            // 0, addon 21 has form 7, and addon 24 starts again at form 0.
            writeBackup(backupFolder, one, (i / 3) % 8);
        }
    }
    for (quint32 j = 0; j < installedLibraries; ++j) {
        if (!isAtTopLevel(j)) {
            continue;
        }
        // Each library has a generator of its own, so the top-level copies stay the same however
        // many addons were written before them.
        QRandomGenerator random(streamSeed(libraryStream, j));
        const Library &library = libraries[j];
        // Indexes 3, 10 and 17 leave remainder 3 when divided by 7 and are written four versions
        // back; LibDebugLogger, for example, gets 259 instead of 263, so a dependency on 263 is
        // not met by this copy.
        const int version = j % olderAtTopEvery == 3 ? library.version - 4 : library.version;
        writeLibrary(addonFolder + QDir::separator() + QLatin1String(library.name), library.name, version,
                     random);
    }
    // What else lives in a real addon folder: tool state and a folder that is no addon.
    QDir(addonFolder).mkpath(QStringLiteral(".cache"));
    QDir(addonFolder).mkpath(QStringLiteral("Screenshots"));
}

// With seed 1, entry 0 gets name number 1 and entry 1 gets 7920, which is HarvestEmoteEx. As long
// as the 32-bit sum does not wrap, names repeat only after 32000 entries.
QString DataSetGenerator::entryFolderName(int k) const
{
    return nameForNumber((static_cast<quint32>(k) * nameStride + seed) % nameCount);
}

int DataSetGenerator::libraryNames()
{
    return static_cast<int>(libraryCount);
}

int DataSetGenerator::topLevelLibraries()
{
    int count = 0;
    for (quint32 j = 0; j < installedLibraries; ++j) {
        count += isAtTopLevel(j) ? 1 : 0;
    }
    return count;
}

// The multiplications wrap at 32 bits by design of unsigned arithmetic. The stream number sits in
// bits 28 and up, which the last term leaves untouched for numbers up to 6627, so within that
// range two streams of one seed never share a generator seed. Within a stream, the odd factor
// keeps different numbers apart.
quint32 DataSetGenerator::streamSeed(quint32 stream, quint32 number) const
{
    return seed * 2654435761u ^ (stream << 28) ^ (number * 40503u + 1u);
}

// Builds one catalogue record. Values that addon folders must share, such as the title, author and
// version, come from the entry helpers and take no random draws; the rest comes from the entry's
// own generator.
QJsonObject DataSetGenerator::entry(int k, bool revised) const
{
    QRandomGenerator random(streamSeed(entryStream, static_cast<quint32>(k)));
    const QString folder = entryFolderName(k);
    const QString uid = entryUid(k);
    QJsonArray dirs{folder};
    // Seven entries in ten have one folder, the others two or three. The entry's own folder stays
    // first, which entryFolderName() relies on.
    const quint32 extraDirs = random.bounded(10) < 7 ? 0 : random.bounded(1, 3);
    for (quint32 d = 0; d < extraDirs; ++d) {
        dirs.append(d == 0 ? QStringLiteral("Lib") + folder : folder + QStringLiteral("_Data"));
    }
    // At least 200 downloads. The monthly and favourite figures below are this total divided by a
    // random number of at least 20 and 100, so neither can exceed the total or divide by zero.
    const quint32 total = random.bounded(200, 4000000);
    QJsonArray compatibility;
    const int compatible = static_cast<int>(random.bounded(1, 4));
    for (int c = 0; c < compatible; ++c) {
        compatibility.append(
            QJsonObject{{QStringLiteral("version"), QStringLiteral("10.%1.%2").arg(c).arg(k % 7)},
                        {QStringLiteral("name"), QStringLiteral("Update %1").arg(44 - c)}});
    }
    // The braces evaluate these values from top to bottom, so the position of each random call is
    // part of the data set. Moving or inserting one changes the values drawn after it for the same
    // seed.
    QJsonObject made{
        {QStringLiteral("UID"), uid},
        {QStringLiteral("UICATID"), entryCategory(k)},
        {QStringLiteral("UIVersion"), entryVersion(k)},
        {QStringLiteral("UIDate"), 1.6e12 + static_cast<double>(random.bounded(100000000)) * 1000.0},
        {QStringLiteral("UIName"), entryTitle(k)},
        {QStringLiteral("UIAuthorName"), entryAuthor(k)},
        {QStringLiteral("UIFileInfoURL"),
         QStringLiteral("https://www.example.org/downloads/info%1-%2.html").arg(uid, folder)},
        {QStringLiteral("UIDownloadTotal"), QString::number(total)},
        {QStringLiteral("UIDownloadMonthly"), QString::number(total / random.bounded(20, 400))},
        {QStringLiteral("UIFavoriteTotal"), QString::number(total / random.bounded(100, 2000))},
        {QStringLiteral("UIDir"), dirs},
        {QStringLiteral("UICompatibility"), compatibility},
        {QStringLiteral("UIIMG_Thumbs"), imageList(random, uid, "thumb")},
        {QStringLiteral("UIIMGs"), imageList(random, uid, "full")},
        {QStringLiteral("UIDonationLink"),
         QStringLiteral("https://www.example.org/downloads/donate.php?id=%1&author=%2")
             .arg(uid, entryAuthor(k))},
        {QStringLiteral("UIFileName"), QStringLiteral("%1-%2.zip").arg(folder, entryVersion(k))},
        {QStringLiteral("UIMD5"), hexText(random, 32)},
    };
    // The revision starts here, after the draws of the ordinary entry, so the fields it does not
    // replace keep their values. The second checksum continues the same sequence and replaces the
    // first.
    if (!revised) {
        return made;
    }
    // A fourth part makes the new release differ from the old: 6.2.1 becomes 6.2.1.1. The file
    // name is rebuilt to agree with it.
    const QString version = entryVersion(k) + QStringLiteral(".1");
    made.insert(QStringLiteral("UIVersion"), version);
    made.insert(QStringLiteral("UIDate"), made.value(QStringLiteral("UIDate")).toDouble() + 86400000.0);
    made.insert(QStringLiteral("UIDownloadTotal"), QString::number(total + 1000));
    made.insert(QStringLiteral("UIFileName"), QStringLiteral("%1-%2.zip").arg(folder, version));
    made.insert(QStringLiteral("UIMD5"), hexText(random, 32));
    return made;
}

// Describes an addon without writing it. A listed addon repeats the folder, title and author of
// its entry, which is what ties the two data sets together; an unlisted one gets a name starting
// with My and a version from 0.1 to 0.19.
DataSetGenerator::Addon DataSetGenerator::addon(int i, int catalogueEntries) const
{
    QRandomGenerator random(streamSeed(addonStream, static_cast<quint32>(i)));
    const int k = entryOfAddon(i, catalogueEntries);
    if (k < 0) {
        const QString folder
            = QStringLiteral("My") + nameForNumber((static_cast<quint32>(i) * 31u + 7u) % nameCount);
        return {folder, splitWords(folder), QLatin1String(pick(random, authors)),
                QStringLiteral("0.%1").arg(random.bounded(1, 20)), false};
    }
    const bool older = random.bounded(olderVersionEvery) == 0;
    const QString version = older ? entryVersion(k) + QStringLiteral("-beta") : entryVersion(k);
    return {entryFolderName(k), entryTitle(k), entryAuthor(k), version, true};
}

int DataSetGenerator::entryOfAddon(int i, int catalogueEntries) const
{
    // Subtracting the unlisted addons passed so far numbers the listed ones without gaps: addon 8
    // is 8, addon 9 is unlisted, and addon 10 is 10 - 1 = 9.
    const quint32 listedIndex = static_cast<quint32>(i) - static_cast<quint32>(i) / noListingEvery;
    const bool listed = static_cast<quint32>(i) % noListingEvery != noListingEvery - 1
        && listedIndex < static_cast<quint32>(catalogueEntries);
    if (!listed) {
        return -1;
    }
    // Both strides are prime. The second serves catalogue sizes that are multiples of 7919, where
    // the first would send every addon to the same entry.
    const quint32 stride = catalogueEntries % nameStride == 0 ? 7907u : nameStride;
    // For 1000 entries, addon 10 has listed index 9 and gives (9 * 7919 + 13) % 1000 = 284. The
    // stride scatters addons over the catalogue while different listed indexes reach different
    // entries, as long as the product does not wrap.
    return static_cast<int>((listedIndex * stride + 13u) % static_cast<quint32>(catalogueEntries));
}

QString DataSetGenerator::entryTitle(int k) const
{
    const QString title = splitWords(entryFolderName(k));
    // Every fifth title gets a suffix, so it cannot be derived from the folder name alone. With
    // seed 1, entry 0 is titled Dungeon Buff Plus - Buff.
    return k % 5 == 0
        ? title + QStringLiteral(" - ") + QLatin1String(middleWords[static_cast<quint32>(k) % middleCount])
        : title;
}

QString DataSetGenerator::entryAuthor(int k) const
{
    const quint32 number = static_cast<quint32>(k) * 2246822519u + seed;
    return QLatin1String(authors[number % (sizeof(authors) / sizeof(authors[0]))]);
}

QString DataSetGenerator::entryVersion(int k) const
{
    // Taking the three parts from different shifts of one number gives versions from 0.0.0 to
    // 6.19.49. For entry 0 and seed 1000 they are 1000 % 7 = 6, 62 % 20 = 2 and 1 % 50 = 1, so
    // 6.2.1.
    const quint32 number = static_cast<quint32>(k) * 3266489917u + seed;
    return QStringLiteral("%1.%2.%3").arg(number % 7).arg((number >> 4) % 20).arg((number >> 9) % 50);
}

QString DataSetGenerator::entryCategory(int k) const
{
    const quint32 number = static_cast<quint32>(k) * 668265263u + seed;
    return QLatin1String(categories[(number >> 3) % (sizeof(categories) / sizeof(categories[0]))]);
}

// Neighbouring entries are three apart, so identifiers are distinct within a catalogue, and the
// seed moves them all by 0 to 2. Entry 5 with seed 7 gets 100 + 15 + 1 = 116.
QString DataSetGenerator::entryUid(int k) const
{
    return QString::number(100 + k * 3 + static_cast<int>(seed % 3));
}

// Reads the number as three digits with the bases 40, 40 and 20, lowest first, so each number
// below 32000 has its own combination. For 7920 they are 0, 38 and 4: Harvest, Emote, Ex.
QString DataSetGenerator::nameForNumber(quint32 number) const
{
    return QLatin1String(firstWords[number % firstCount])
        + QLatin1String(middleWords[(number / firstCount) % middleCount])
        + QLatin1String(lastWords[(number / (firstCount * middleCount)) % lastCount]);
}

void DataSetGenerator::writeAddon(const QString &addonFolder, const Addon &addon, int i) const
{
    // The fixed XOR gives the contents a different sequence from the one addon() draws for the
    // same index, so the two do not repeat each other's numbers.
    QRandomGenerator random(streamSeed(addonStream, static_cast<quint32>(i)) ^ 0x5bd1e995u);
    const QString folder = addonFolder + QDir::separator() + addon.folder;
    // Has to come before the other writes, as it creates the addon folder. Its file list, followed
    // by the bundled libraries' files, ends up in the manifest written last.
    QStringList files = writeSources(folder, addon, random);
    if (static_cast<quint32>(i) % bundlingEvery == 1) {
        files << writeBundledLibraries(folder, random);
    }
    const QString colour = hexText(random, 6).toUpper();
    QString manifest;
    // Colour marks surround the title, so the raw manifest line differs from the catalogue title
    // even for an addon taken from an entry.
    manifest += QStringLiteral("## Title: |c%1%2|r\n").arg(colour, addon.title);
    manifest += QStringLiteral("## Author: |c%1%2|r, with help from %3\n")
                    .arg(hexText(random, 6).toUpper(), addon.author, QLatin1String(pick(random, authors)));
    manifest += QStringLiteral("## Version: %1\n").arg(addon.version);
    manifest += QStringLiteral("## AddOnVersion: %1\n").arg(random.bounded(1, 5000));
    manifest += QStringLiteral("## APIVersion: 101041 101042\n");
    // Most addons need a library or three, and many can use a few more.
    if (random.bounded(10) >= 2) {
        manifest += QStringLiteral("## DependsOn: %1\n")
                        .arg(libraryList(random, 1 + static_cast<int>(random.bounded(3))));
    }
    if (random.bounded(10) < 4) {
        // Drawn independently of the required list above, so one library can appear in both.
        manifest += QStringLiteral("## OptionalDependsOn: %1\n")
                        .arg(libraryList(random, 1 + static_cast<int>(random.bounded(2))));
    }
    manifest += QStringLiteral("## SavedVariables: %1_SV %1_Account\n").arg(addon.folder);
    manifest += QStringLiteral("## Description: %1 |t24:24:%2/icon.dds|t\n")
                    .arg(words(random, static_cast<int>(random.bounded(8, 30))), addon.folder);
    manifest
        += QStringLiteral("\n; This Add-on is not created by, affiliated with or sponsored by the game's "
                          "publisher.\n\n");
    manifest += files.join(QLatin1Char('\n')) + QLatin1Char('\n');
    writeFile(folder + QDir::separator() + addon.folder + QStringLiteral(".txt"), manifest.toUtf8());
}

// The addon's own code, strings and textures, in the sub-folders real addons keep them in; the
// files the game loads come back in load order.
QStringList DataSetGenerator::writeSources(const QString &folder, const Addon &addon,
                                           QRandomGenerator &random) const
{
    QDir().mkpath(folder + QStringLiteral("/Lang"));
    // The second item is a placeholder in the manifest and has no file of that name; the loop
    // below writes one file per language instead.
    QStringList files{QStringLiteral("Lang/en.lua"), QStringLiteral("Lang/$(language).lua")};
    for (const char *language : {"en", "de", "fr"}) {
        writeFile(folder + QStringLiteral("/Lang/%1.lua").arg(QLatin1String(language)),
                  QStringLiteral("ZO_CreateStringId(\"SI_%1_TITLE\", \"%2\")\n")
                      .arg(addon.folder, addon.title)
                      .toUtf8());
    }
    const int sources = static_cast<int>(random.bounded(3, 11));
    for (int n = 0; n < sources; ++n) {
        // The running number keeps file names apart when the same stem is picked twice. The first
        // of the three to ten sources is the longest.
        const QString file = addon.folder + QLatin1String(pick(random, fileStems)) + QString::number(n)
            + QStringLiteral(".lua");
        writeFile(folder + QDir::separator() + file, luaSource(addon.folder, n == 0 ? 20 : 2).toUtf8());
        files << file;
    }
    const int modules = static_cast<int>(random.bounded(4));
    for (int m = 0; m < modules; ++m) {
        const QString module
            = QStringLiteral("Modules/%1%2").arg(QLatin1String(pick(random, moduleNames))).arg(m);
        QDir().mkpath(folder + QDir::separator() + module);
        for (const char *suffix : {".lua", ".xml"}) {
            const QString file = module + QStringLiteral("/Module") + QLatin1String(suffix);
            writeFile(folder + QDir::separator() + file, luaSource(addon.folder, 3).toUtf8());
            files << file;
        }
    }
    // Textures are written to disk but not added to the returned list, so the manifest does not
    // name them.
    if (random.bounded(2) == 0) {
        QDir().mkpath(folder + QStringLiteral("/Textures"));
        const int textures = static_cast<int>(random.bounded(2, 7));
        for (int t = 0; t < textures; ++t) {
            writeFile(folder
                          + QStringLiteral("/Textures/%1%2.dds")
                                .arg(QLatin1String(pick(random, textureNames)))
                                .arg(t),
                      QByteArray(128, '\0'));
        }
    }
    files << addon.folder + QStringLiteral(".xml");
    writeFile(folder + QDir::separator() + addon.folder + QStringLiteral(".xml"),
              QByteArrayLiteral("<GuiXml>\n  <Controls/>\n</GuiXml>\n"));
    return files;
}

// One or two libraries shipped inside the addon, most in "libs", some directly in its folder,
// a little older or newer than the copies at the top level.
QStringList DataSetGenerator::writeBundledLibraries(const QString &folder, QRandomGenerator &random) const
{
    QStringList files;
    const char *previous = nullptr;
    const int count = random.bounded(3) == 0 ? 2 : 1;
    for (int b = 0; b < count; ++b) {
        const Library &library = pickLibrary(random, installedLibraries);
        // Comparing pointers is enough, since both come from the same table row. A second pick
        // equal to the first is dropped without replacement, which leaves one library.
        if (library.name == previous) {
            continue;
        }
        previous = library.name;
        const QString place = random.bounded(4) == 0 ? QString() : QStringLiteral("libs/");
        const QString relative = place + QLatin1String(library.name);
        // Ranges from three below to two above the current version. The smallest version among the
        // installed rows is 4, so the result is at least 1.
        const int version = library.version - 3 + static_cast<int>(random.bounded(6));
        for (const QString &file :
             writeLibrary(folder + QDir::separator() + relative, library.name, version, random)) {
            // writeLibrary() returns paths relative to the library's folder; the addon's manifest
            // needs them relative to the addon's folder.
            files << relative + QLatin1Char('/') + file;
        }
    }
    return files;
}

// Writes a library for either place, top level or inside an addon, and returns its loadable files
// without the manifest. Top-level callers ignore the list.
QStringList DataSetGenerator::writeLibrary(const QString &folder, const char *name, int version,
                                           QRandomGenerator &random) const
{
    const QString library = QLatin1String(name);
    QStringList files{library + QStringLiteral(".lua")};
    QDir().mkpath(folder);
    writeFile(folder + QDir::separator() + files.first(), luaSource(library, 30).toUtf8());
    // Menu and settings libraries keep their controls in a folder of their own.
    if (random.bounded(2) == 0) {
        QDir().mkpath(folder + QStringLiteral("/controls"));
        const int controls = static_cast<int>(random.bounded(3, 9));
        for (int c = 0; c < controls; ++c) {
            const QString file = QStringLiteral("controls/control%1.lua").arg(c);
            writeFile(folder + QDir::separator() + file, luaSource(library, 4).toUtf8());
            files << file;
        }
    }
    QString manifest;
    manifest += QStringLiteral("## Title: %1\n").arg(library);
    manifest += QStringLiteral("## Author: %1\n").arg(QLatin1String(pick(random, authors)));
    // Splits the number into a readable version: 730 becomes 7.30 and 35 becomes 0.35.
    // AddOnVersion below keeps the whole number, the form that the dependency lists use.
    manifest += QStringLiteral("## Version: %1.%2\n").arg(version / 100).arg(version % 100);
    manifest += QStringLiteral("## AddOnVersion: %1\n").arg(version);
    manifest += QStringLiteral("## APIVersion: 101041 101042\n");
    manifest += QStringLiteral("## IsLibrary: true\n");
    if (random.bounded(4) == 0) {
        manifest += QStringLiteral("## OptionalDependsOn: LibDebugLogger>=263\n");
    }
    manifest += QStringLiteral("## Description: %1\n\n")
                    .arg(words(random, static_cast<int>(random.bounded(5, 15))));
    manifest += files.join(QLatin1Char('\n')) + QLatin1Char('\n');
    writeFile(folder + QDir::separator() + library + QStringLiteral(".txt"), manifest.toUtf8());
    return files;
}

void DataSetGenerator::writeBackup(const QString &backupFolder, const Addon &addon, int form) const
{
    const QString base = backupFolder + QDir::separator() + addon.folder;
    // Only forms 0 to 6 have a suffix, so this test also keeps the table index in range.
    if (form < 7) {
        // The list only asks whether a backup of that name exists, so a short stand-in payload will do.
        writeFile(base + QLatin1String(backupSuffixes[form]), addon.folder.toUtf8().repeated(64));
        return;
    }
    QDir().mkpath(base);
    writeFile(base + QDir::separator() + addon.folder + QStringLiteral(".txt"),
              QStringLiteral("## Title: %1\n## Version: %2\n").arg(addon.title, addon.version).toUtf8());
    // All folder backups share this one SavedVariables folder, each with a file named after its
    // addon, beside the addon folders themselves.
    const QString saved = backupFolder + QStringLiteral("/SavedVariables");
    QDir().mkpath(saved);
    writeFile(saved + QDir::separator() + addon.folder + QStringLiteral(".lua"),
              QStringLiteral("%1_SV =\n{\n}\n").arg(addon.folder).toUtf8());
}
