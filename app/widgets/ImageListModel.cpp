// Thumbnail records and what the list shows of them by role.
#include "ImageListModel.h"

#include "PixmapCut.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QUuid>
#include <QtDebug>

#include <algorithm>

const QString ImageListModel::mimeType = QStringLiteral("image/x-qov-image");

ImageListModel::ImageListModel(QObject* parent) : QAbstractListModel(parent)
{
    qRegisterMetaType<ImageListView::Image>("ImageListView::Image");
}

int ImageListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a record, and records have no children.
    return parent.isValid() ? 0 : m_images.size();
}

QVariant ImageListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row and column -1 and stops here; a row left over from a longer list is
    // caught by the last test.
    if (index.row() < 0 || index.column() < 0 || index.row() >= m_images.size())
        return QVariant();
    const ImageListView::Image& image = m_images.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (!(m_flags & ImageListView::ShowName))
            return QVariant();
        return image.name.isEmpty() ? image.path : image.name;
    case Qt::DecorationRole:
        // Scaled anew from the stored picture at each request, proportions kept: 400 x 200 with an
        // icon size of 48 x 48 gives 48 x 24.
        return image.pixmap.scaled(m_iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    case Qt::EditRole:
        return image.name;
    case Qt::ToolTipRole:
        if (!(m_flags & ImageListView::ShowToolTip))
            return QVariant();
        return image.path.isEmpty() ? image.name : image.path;
    case Qt::UserRole:
        // The whole record by value; the view's mouse signals and its renaming by index read it
        // through this role.
        return QVariant::fromValue(image);
    default:
        return QVariant();
    }
}

bool ImageListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.row() < 0 || index.column() < 0)
        return false;
    if (role != Qt::EditRole)
        return index.model() == this;
    if (index.row() >= m_images.size())
        return false;
    ImageListView::Image& image = m_images[index.row()];
    const QString text = value.toString();
    // Committing an unchanged name succeeds without a signal.
    if (text != image.name) {
        image.name = text;
        QModelIndex edited = index;
        emit dataChanged(index, index);
        // The signal hands out a reference into m_images, so a slot may alter the record but must
        // not add or remove rows while it uses it. The index goes as a local copy because the
        // signal takes a non-const reference.
        emit textEdited(image, text, edited);
    }
    return true;
}

QStringList ImageListModel::mimeTypes() const
{
    return {mimeType};
}

QMimeData* ImageListModel::mimeData(const QModelIndexList& indexes) const
{
    QList<QUrl> urls;
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.row() < m_images.size())
            urls << QUrl::fromLocalFile(m_images.at(index.row()).path);
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

bool ImageListModel::dropMimeData(const QMimeData*, Qt::DropAction, int, int column,
                                  const QModelIndex&)
{
    return column >= 0;
}

Qt::DropActions ImageListModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool ImageListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row + count <= 0 || row >= m_images.size())
        return false;
    // The range is clamped to the list. With five records, row -1 and count 3 remove rows 0 and 1,
    // while row 3 and count 10 remove rows 3 and 4.
    const int first = std::max(row, 0);
    const int last = std::min(m_images.size() - 1, row + count - 1);
    // Views must hear of the removal before the records go. Both row numbers are inclusive,
    // whereas erase stops before its end, hence the last + 1.
    beginRemoveRows(QModelIndex(), first, last);
    m_images.erase(m_images.begin() + first, m_images.begin() + last + 1);
    endRemoveRows();
    return true;
}

Qt::ItemFlags ImageListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (index.isValid())
        result |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return result;
}

void ImageListModel::clear()
{
    // An empty list would announce the rows 0 to -1, which beginRemoveRows does not allow.
    if (m_images.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_images.size() - 1);
    m_images.clear();
    endRemoveRows();
}

bool ImageListModel::append(ImageListView::Image record)
{
    // Both addImage overloads end here, so each record gets a fresh id that replaces whatever the
    // field held.
    record.id = QUuid::createUuid().toString();
    const int row = m_images.size();
    beginInsertRows(QModelIndex(), row, row);
    m_images.append(std::move(record));
    endInsertRows();
    return true;
}

bool ImageListModel::addImage(const QPixmap& pixmap, const QString& path, const QString& name,
                              const QVariant* data)
{
    if (pixmap.isNull())
        return false;
    ImageListView::Image record;
    record.pixmap = pixmap;
    record.path = path;
    record.name = name;
    if (record.name.isEmpty()) {
        const QString fileName = QFileInfo(path).fileName();
        // The name is cut at the first dot: "page.1.png" becomes "page". Without a dot indexOf
        // gives -1, and left(-1) keeps the whole name. A file called ".png" leaves the name empty,
        // and the display role then falls back to the path.
        record.name = fileName.left(fileName.indexOf('.'));
    }
    if (data != nullptr)
        record.data = *data;
    return append(std::move(record));
}

bool ImageListModel::addImage(const QString& path, const QString& name, const QVariant* data)
{
    QPixmap loaded(path);
    if (loaded.isNull()) {
        qDebug("Invalid image file: %s", qUtf8Printable(path));
        return false;
    }
    ImageListView::Image record;
    record.pixmap = PixmapCut(loaded);
    record.path = path;
    record.name = name.isEmpty() ? QFileInfo(path).fileName() : name;
    if (data != nullptr)
        record.data = *data;
    return append(std::move(record));
}

ImageListView::Image ImageListModel::getImageByID(const QString& id) const
{
    for (const ImageListView::Image& image : m_images) {
        if (image.id == id)
            return image;
    }
    return ImageListView::Image();
}

ImageListView::Image* ImageListModel::findImageById(const QString& id, int* row)
{
    // Searches row by row. The pointer returned goes into m_images and holds only until the list
    // next changes; `row` is written only on a match.
    for (int i = 0; i < m_images.size(); ++i) {
        if (m_images[i].id == id) {
            if (row != nullptr)
                *row = i;
            return &m_images[i];
        }
    }
    return nullptr;
}

bool ImageListModel::removeImageByID(const QString& id)
{
    int row = -1;
    if (findImageById(id, &row) == nullptr)
        return false;
    // The int argument selects the overload that takes a row, so this is no recursion.
    return removeImageByID(row);
}

bool ImageListModel::removeImageByID(int row)
{
    // A row outside the list is refused rather than trusted.
    if (row < 0 || row >= m_images.size())
        return false;
    return removeRows(row, 1);
}

bool ImageListModel::renameByID(const QString& id, const QString& name)
{
    ImageListView::Image* image = findImageById(id);
    if (image == nullptr)
        return false;
    // Views are not told through dataChanged either, so the caller has to repaint, as
    // ImageListView::renameImage does.
    image->name = name;
    return true;
}
