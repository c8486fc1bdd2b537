// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_DESCRIPTIONPANE_H
#define ORVANE_DESCRIPTIONPANE_H

#include <QHash>
#include <QObject>
#include <QString>

class BinaryDownloader;
class QAbstractItemView;
class QAddonListModel;
class QModelIndex;
class QNetworkReply;
class ResourceFreeTextBrowser;

// The pane beside the list: what the installed copy and the catalogue say of the current addon,
// its description from the service, fetched on the first look and kept in the model, and the
// libraries it names.
class DescriptionPane : public QObject
{
    Q_OBJECT

public:
    DescriptionPane(ResourceFreeTextBrowser *view, const QAbstractItemView *list, QAddonListModel *model);

    // The local part is shown at once, the remote part when it arrives: nothing waits for the network.
    void showAddon(const QModelIndex &current);
    // The same for the list's current row on the next turn of the event loop, after the list has
    // painted: laying out the pane's text takes a few ms that the first rows need not wait for.
    void showCurrentAddonLater();

private:
    void showPane(const QModelIndex &current, const QString &remoteHtml);
    void appendHeading(const QString &heading);
    void appendDescription(const QString &description);
    void fetchRemoteDescription(const QString &uid, const QString &title);
    void detailsArrived(const QByteArray &body, QNetworkReply *reply);
    void detailsFailed(QNetworkReply *reply);
    void showArrivedDescription(const QString &uid, const QString &remoteHtml);

    ResourceFreeTextBrowser *const view;
    const QAbstractItemView *const list;
    QAddonListModel *const model;
    // Its own, so that a description never shares a request with the catalogue.
    BinaryDownloader *const detailsDownloader;
    // The details requests on their way, each with the addon it is for.
    QHash<QNetworkReply *, QString> detailsReplies;
    // The addon whose description the pane shows.
    QString paneUid;
};

#endif // ORVANE_DESCRIPTIONPANE_H
