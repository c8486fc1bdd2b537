// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/AddonManifest.h"

#include "operations/ManifestFile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {
QString bracketed(const char *text)
{
    return QLatin1Char('[') + QCoreApplication::translate("QAddonListModel", text) + QLatin1Char(']');
}

bool isComplete(const AddonManifest &manifest)
{
    return !manifest.title.isEmpty() && !manifest.version.isEmpty() && !manifest.author.isEmpty()
        && !manifest.description.isEmpty();
}

// The field a tag sets, or null for the tags the list does not show.
QString *fieldForTag(AddonManifest &manifest, const QStringRef &tag)
{
    if (tag == QLatin1String("Title") || tag == QLatin1String("Name")) {
        return &manifest.title;
    }
    if (tag == QLatin1String("Version")) {
        return &manifest.version;
    }
    if (tag == QLatin1String("Author") || tag == QLatin1String("Credits")) {
        return &manifest.author;
    }
    if (tag == QLatin1String("Description")) {
        return &manifest.description;
    }
    return nullptr;
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The line that starts at pos; pos moves past the run of CR and LF that ends it.
QStringRef takeLine(const QString &text, int &pos)
{
    const int start = pos;
    while (pos < text.size() && !isLineEnd(text.at(pos))) {
        ++pos;
    }
    const QStringRef line = text.midRef(start, pos - start);
    while (pos < text.size() && isLineEnd(text.at(pos))) {
        ++pos;
    }
    return line;
}

// A whole number of decimal digits alone, blanks around it allowed; none when it is not one.
std::optional<int> wholeNumber(const QStringRef &text)
{
    const QStringRef digits = text.trimmed();
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// The game runs under Windows rules, where folder names hold none of these characters.
bool isFolderName(const QStringRef &name)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    if (name.isEmpty()) {
        return false;
    }
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c.unicode() < 0x20 || forbidden.contains(c); });
}

// Sets what the game reads from the tags it uses to load the addon.
void applyGameTag(const QStringRef &tag, const QString &content, AddonManifest &manifest)
{
    if (tag == QLatin1String("DependsOn")) {
        manifest.dependsOn += parseDependencyList(content);
    } else if (tag == QLatin1String("OptionalDependsOn")) {
        manifest.optionalDependsOn += parseDependencyList(content);
    } else if (tag == QLatin1String("AddOnVersion")) {
        manifest.addOnVersion = wholeNumber(QStringRef(&content)).value_or(manifest.addOnVersion);
    } else if (tag == QLatin1String("IsLibrary")) {
        manifest.isLibrary = content.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
}

// Sets the value the line's tag names; false when the line is no tag line. Once the four shown
// values were complete they stay as they are.
bool applyTagLine(const QStringRef &line, bool shownComplete, AddonManifest &manifest)
{
    static const QRegularExpression tagLine(QStringLiteral("##\\s+(?<tag>[A-Za-z]+):\\s+(?<content>.*)"));
    // Most lines are file names; only a line holding the marker can be a tag line.
    if (!line.contains(QLatin1String("##"))) {
        return false;
    }
    const QRegularExpressionMatch match = tagLine.match(line);
    if (!match.hasMatch()) {
        return false;
    }
    const QStringRef tag = match.capturedRef(QStringLiteral("tag"));
    QString *field = shownComplete ? nullptr : fieldForTag(manifest, tag);
    if (field) {
        *field = match.captured(QStringLiteral("content"));
    } else {
        applyGameTag(tag, match.captured(QStringLiteral("content")), manifest);
    }
    return true;
}

// The game reads its own tags anywhere in the file, so every line is looked at.
void readTagLines(const QString &text, AddonManifest &manifest)
{
    int pos = 0;
    bool shownComplete = false;
    while (pos < text.size()) {
        if (applyTagLine(takeLine(text, pos), shownComplete, manifest)) {
            shownComplete = shownComplete || isComplete(manifest);
        }
    }
}

void fillDefault(QString &value, const char *text)
{
    if (value.isEmpty()) {
        value = bracketed(text);
    }
}
} // namespace

QVector<AddonDependency> parseDependencyList(const QString &value)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QVector<AddonDependency> dependencies;
    const QVector<QStringRef> tokens = value.splitRef(blanks, Qt::SkipEmptyParts);
    for (const QStringRef &token : tokens) {
        const int mark = token.indexOf(QLatin1String(">="));
        const QStringRef name = mark < 0 ? token : token.left(mark);
        if (!isFolderName(name)) {
            continue;
        }
        const int minVersion = mark < 0 ? 0 : wholeNumber(token.mid(mark + 2)).value_or(0);
        dependencies.append({name.toString(), minVersion});
    }
    return dependencies;
}

AddonManifest parseAddonManifest(const QByteArray &content)
{
    // The game stops reading at a NUL byte, so everything after it is ignored.
    const int end = content.indexOf('\0');
    const QString text = QString::fromUtf8(content.constData(), end < 0 ? content.size() : end);

    AddonManifest manifest;
    readTagLines(text, manifest);
    fillDefault(manifest.description, QT_TRANSLATE_NOOP("QAddonListModel", "No description"));
    fillDefault(manifest.author, QT_TRANSLATE_NOOP("QAddonListModel", "Unknown Author"));
    fillDefault(manifest.title, QT_TRANSLATE_NOOP("QAddonListModel", "Unknown Title"));
    fillDefault(manifest.version, QT_TRANSLATE_NOOP("QAddonListModel", "Unknown Version"));
    stripColorCodes(manifest.author);
    stripColorCodes(manifest.title);
    stripColorCodes(manifest.description);
    return manifest;
}

bool readAddonManifest(const QString &path, AddonManifest *manifest)
{
    // Raw bytes: line ends are handled by the parser, CR LF included.
    QByteArray content;
    if (!readManifestPrefix(path, &content)) {
        return false;
    }
    *manifest = parseAddonManifest(content);
    return true;
}

QString &stripColorCodes(QString &text)
{
    static const QRegularExpression colorStart(QStringLiteral("\\|c[A-Za-z0-9]{6}"));
    static const QRegularExpression texture(QStringLiteral("\\|t.*?\\|t"));
    text.remove(colorStart);
    text.remove(QStringLiteral("|r"), Qt::CaseSensitive);
    text.remove(texture);
    return text;
}

bool matchesAddonDir(const QString &folderName, const QJsonObject &entry)
{
    const QJsonValue dir = entry.value(QLatin1String("UIDir")).toArray().at(0);
    return dir.isString() && dir.toString() == folderName;
}

int addOnVersionOf(const QString &manifestPath)
{
    AddonManifest manifest;
    return readAddonManifest(manifestPath, &manifest) ? manifest.addOnVersion : 0;
}

QString versionTextOf(const QString &manifestPath)
{
    AddonManifest manifest;
    return readAddonManifest(manifestPath, &manifest) ? manifest.version : QString();
}
