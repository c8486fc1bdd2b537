// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/DescriptionPane.h"

#include "app/Constants.h"
#include "model/DependencyState.h"
#include "model/ItemData.h"
#include "model/QAddonListModel.h"
#include "net/BinaryDownloader.h"
#include "net/DownloadLimits.h"
#include "net/NetworkErrors.h"
#include "ui/FirstPaint.h"
#include "ui/ResourceFreeTextBrowser.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

// The pane was part of the window, and its texts stay in the window's translation context.
namespace {
QString removeTags(QString text)
{
    static const QRegularExpression tag(QStringLiteral("\\[[^\\]]+\\]"));
    return text.remove(tag);
}

// The description held by a details document; none when the document holds no entry.
std::optional<QString> descriptionFromDetails(const QByteArray &body)
{
    if (body.isEmpty()) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isEmpty() || !document.isArray() || document.array().isEmpty()) {
        return std::nullopt;
    }
    const QJsonObject entry = document.array().at(0).toObject();
    return removeTags(entry.value(QStringLiteral("UIDescription")).toString());
}

// One library as the game finds it; names and versions come from addon authors.
QString dependencyLine(const DependencyState &state)
{
    switch (state.kind) {
    case DependencyState::Present:
        return QCoreApplication::translate("MainWindow", "%1: present, version %2")
            .arg(state.name)
            .arg(state.has);
    case DependencyState::TooOld:
        return QCoreApplication::translate("MainWindow", "%1: too old, needs %2, has %3")
            .arg(state.name)
            .arg(state.needed)
            .arg(state.has);
    case DependencyState::Missing:
        break;
    }
    return QCoreApplication::translate("MainWindow", "%1: missing").arg(state.name);
}

// A manifest may name thousands of libraries, and each list item costs the pane more than the
// one before: past this many, the rest is only counted.
constexpr int shownLibraries = 200;

// The list of the required or the optional libraries; empty when the addon names none.
QString dependencyList(const QVector<DependencyState> &states, bool optional)
{
    QString items;
    int listed = 0;
    int more = 0;
    for (const DependencyState &state : states) {
        if (state.optional != optional) {
            continue;
        }
        if (listed == shownLibraries) {
            ++more;
            continue;
        }
        items += QStringLiteral("<li>") + dependencyLine(state).toHtmlEscaped();
        ++listed;
    }
    if (more > 0) {
        items += QStringLiteral("<li>")
            + QCoreApplication::translate("MainWindow", "and %n more", nullptr, more).toHtmlEscaped();
    }
    return items.isEmpty() ? items : QStringLiteral("<ul>%1</ul>").arg(items);
}
} // namespace

DescriptionPane::DescriptionPane(ResourceFreeTextBrowser *view, const QAbstractItemView *list,
                                 QAddonListModel *model)
    : QObject(view)
    , view(view)
    , list(list)
    , model(model)
    , detailsDownloader(new BinaryDownloader(QString(), QByteArrayLiteral("application/json"), this))
{
    connect(detailsDownloader, &BinaryDownloader::reportSuccess, this, &DescriptionPane::detailsArrived);
    connect(detailsDownloader, &BinaryDownloader::reportError, this, &DescriptionPane::detailsFailed);
}

void DescriptionPane::showAddon(const QModelIndex &current)
{
    view->clear();
    paneUid.clear();
    if (!current.isValid()) {
        return;
    }
    const QString uid = current.data(QAddonListModel::UidRole).toString();
    paneUid = uid;
    if (uid.isEmpty()) {
        showPane(current, QString());
        return;
    }
    const QString cached = model->cachedDescription(uid);
    if (!cached.isEmpty()) {
        showPane(current, cached);
        return;
    }
    if (model->catalogueState() == QAddonListModel::CatalogueState::Offline) {
        showPane(
            current,
            QCoreApplication::translate("MainWindow", "Description not available offline.").toHtmlEscaped());
        return;
    }
    showPane(current,
             QCoreApplication::translate("MainWindow", "Loading the description...").toHtmlEscaped());
    fetchRemoteDescription(uid, current.data().toString());
}

void DescriptionPane::showCurrentAddonLater()
{
    view->clear();
    paneUid.clear();
    FirstPaint::call(list->viewport(), [this] { showAddon(list->currentIndex()); });
}

void DescriptionPane::showPane(const QModelIndex &current, const QString &remoteHtml)
{
    const QString link = current.data(QAddonListModel::FileInfoUrlRole).toString();
    const QString localDescription = current.data(QAddonListModel::DescriptionRole).toString();
    const QString version = current.data(QAddonListModel::VersionRole).toString();
    const QString author = current.data(QAddonListModel::AuthorRole).toString();
    ItemData::ItemStatus converted = ItemData::Installed;
    const int status
        = statusFromVariant(current.data(QAddonListModel::StatusRole), &converted) ? converted : 0;

    view->clear();
    // Descriptions are their authors' markup; every other value is shown as the text it is. Each
    // description goes in on its own, so that a tag it leaves open cannot swallow what follows.
    view->setHtml(QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(link.toHtmlEscaped()));
    if (status != ItemData::NotInstalled) {
        appendHeading(QCoreApplication::translate("MainWindow", "Local Description"));
        appendDescription(localDescription);
        appendHeading(QCoreApplication::translate("MainWindow", "Remote Description"));
    }
    appendDescription(remoteHtml);
    view->append(
        QStringLiteral("<ul><li>%1<li>%2</ul>")
            .arg(QCoreApplication::translate("MainWindow", "Version: %1").arg(version).toHtmlEscaped(),
                 QCoreApplication::translate("MainWindow", "Author: %1").arg(author).toHtmlEscaped()));
    const auto dependencies
        = current.data(QAddonListModel::DependenciesRole).value<QVector<DependencyState>>();
    const QString required = dependencyList(dependencies, false);
    const QString optional = dependencyList(dependencies, true);
    if (!required.isEmpty()) {
        appendHeading(QCoreApplication::translate("MainWindow", "Required libraries"));
        view->append(required);
    }
    if (!optional.isEmpty()) {
        appendHeading(QCoreApplication::translate("MainWindow", "Optional libraries"));
        view->append(optional);
    }
    const QStringList folded = current.data(QAddonListModel::FoldedFoldersRole).toStringList();
    if (!folded.isEmpty()) {
        appendHeading(QCoreApplication::translate("MainWindow", "Folders that came with it"));
        QString items;
        for (const QString &folder : folded) {
            items += QStringLiteral("<li>%1").arg(folder.toHtmlEscaped());
        }
        view->append(QStringLiteral("<ul>%1</ul>").arg(items));
    }
}

void DescriptionPane::appendHeading(const QString &heading)
{
    view->append(QStringLiteral("<b><i><p>%1</p></i></b>").arg(heading.toHtmlEscaped()));
}

void DescriptionPane::appendDescription(const QString &description)
{
    view->append(QStringLiteral("<pre>%1</pre>").arg(description));
}

void DescriptionPane::fetchRemoteDescription(const QString &uid, const QString &title)
{
    // One request per addon at a time: its answer serves every later look at the row.
    if (std::find(detailsReplies.cbegin(), detailsReplies.cend(), uid) != detailsReplies.cend()) {
        return;
    }
    detailsDownloader->setUrl(fileDetailsUrlPrefix + uid + QStringLiteral(".json"));
    QNetworkReply *const reply = detailsDownloader->download(
        QCoreApplication::translate("MainWindow", "the description of %1").arg(title),
        downloadLimits(DownloadKind::Details));
    if (!reply) {
        return;
    }
    // The pane says it is loading; the status bar and the top buttons stay with the player's jobs.
    detailsReplies.insert(reply, uid);
}

// Each answer is cached for its own addon; the pane takes it only while that addon is current.
void DescriptionPane::detailsArrived(const QByteArray &body, QNetworkReply *reply)
{
    const QString uid = detailsReplies.take(reply);
    if (uid.isEmpty()) {
        return;
    }
    const std::optional<QString> description = descriptionFromDetails(body);
    if (description) {
        model->cacheDescription(uid, *description);
    }
    showArrivedDescription(uid, description.value_or(QString()));
}

void DescriptionPane::detailsFailed(QNetworkReply *reply)
{
    const QString uid = detailsReplies.take(reply);
    if (uid.isEmpty()) {
        return;
    }
    // Without the service the pane says it is offline; any other failure says what went wrong.
    const QString text = isUnreachable(reply)
        ? QCoreApplication::translate("MainWindow", "Description not available offline.")
        : replyErrorText(reply);
    showArrivedDescription(uid, text.toHtmlEscaped());
}

void DescriptionPane::showArrivedDescription(const QString &uid, const QString &remoteHtml)
{
    if (uid != paneUid) {
        return;
    }
    showPane(list->currentIndex(), remoteHtml);
}
