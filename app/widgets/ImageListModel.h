// The records of a thumbnail list, in row order, with the thumbnail size and display flags.
#pragma once

#include "ImageListView.h"

#include <QAbstractListModel>
#include <QList>
#include <QSize>

class ImageListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Announced by mimeTypes(); drags carry the URL list only.
    static const QString mimeType;

    explicit ImageListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Edit role: a changed name is stored and textEdited emitted.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Never inserts anything.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    // Removes the part of [row, row + count) that lies in the list.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void clear();
    // An empty name becomes the file name of `path` up to its first dot. False for a null
    // pixmap.
    bool addImage(const QPixmap& pixmap, const QString& path, const QString& name,
                  const QVariant* data);
    // Loads and trims the picture; an empty name becomes the whole file name. False, with a
    // debug line, when the file is no readable picture.
    bool addImage(const QString& path, const QString& name, const QVariant* data);
    // A record with every field empty when no record has the id.
    ImageListView::Image getImageByID(const QString& id) const;
    ImageListView::Image* findImageById(const QString& id, int* row = nullptr);
    bool removeImageByID(const QString& id);
    bool removeImageByID(int row);
    // Without a signal.
    bool renameByID(const QString& id, const QString& name);

    QSize iconSize() const { return m_iconSize; }
    void setIconSize(QSize size) { m_iconSize = size; }
    int displayFlags() const { return m_flags; }
    void setDisplayFlags(int flags) { m_flags = flags; }

signals:
    void textEdited(ImageListView::Image& img, QString text, QModelIndex& index);

private:
    bool append(ImageListView::Image record);

    QList<ImageListView::Image> m_images;
    QSize m_iconSize{10, 10};
    int m_flags = 0;
};
