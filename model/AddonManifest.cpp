#include "model/AddonManifest.h"

#include "model/CatalogueEntry.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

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

// Sets the field the line's tag names; false when the line is no tag line.
bool applyTagLine(const QStringRef &line, AddonManifest &manifest)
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
    QString *field = fieldForTag(manifest, match.capturedRef(QStringLiteral("tag")));
    if (field) {
        *field = match.captured(QStringLiteral("content"));
    }
    return true;
}

// Reading stops once the four values are set, so the lines are taken one at a time.
void readTagLines(const QString &text, AddonManifest &manifest)
{
    int pos = 0;
    while (pos < text.size()) {
        if (applyTagLine(takeLine(text, pos), manifest) && isComplete(manifest)) {
            return;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    // Raw bytes: line ends are handled by the parser, CR LF included.
    file.setTextModeEnabled(false);
    *manifest = parseAddonManifest(file.readAll());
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
    const QJsonValue dir = firstAddonDir(entry);
    return dir.isString() && dir.toString() == folderName;
}
