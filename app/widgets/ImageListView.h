// Grid of picture thumbnails with their names under them: filled from pictures or a folder,
// renamed in place, dragged out as local-file URLs; mouse actions come out as signals that
// carry the clicked record.
#pragma once

#include <QListView>
#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QVariant>

class ImageListModel;
class ImageListDelegate;

class ImageListView : public QListView {
    Q_OBJECT
public:
    // One thumbnail; travels in a QVariant under the name "ImageListView::Image".
    struct Image {
        QString id;     // a new UUID with braces, made when the record joins a list
        QPixmap pixmap; // full size
        QString path;   // the file the picture belongs to
        QString name;   // display name
        QVariant data;  // the caller's, null unless given
    };

    enum Flag {
        ShowName = 1,     // names under the thumbnails, editable; the cell has room for two lines
        ShowToolTip = 2,  // the path as tool tip
    };

    explicit ImageListView(QWidget* parent = nullptr);
    ~ImageListView() override;

    // Thumbnail size; the grid cell follows from it and the flags, so set the flags first.
    void setImageSize(QSize size);
    QSize getImageSize() const;
    int getFlags() const;
    void setFlag(Flag flag, bool on);

    void clear();
    bool addFile(const QString& path, const QString& name = QString());
    bool addImage(QPixmap& pixmap, const QString& path, const QString& name = QString());
    bool removeImage(const QString& id);
    bool removeImage(int row);
    Image getImage(const QString& id) const;
    // Both rename without a signal; false when there is no such record.
    bool renameImage(const QString& id, const QString& name);
    bool renameImage(const QString& name, QModelIndex& index);
    // Replaces the list with the pictures of `folder` (and, when recursive, of its sub-folders,
    // each read after the folder holding it). Files that are no picture are skipped. Callers
    // rely on the result being false.
    bool loadDirectory(const QString& folder, bool recursive);

    ImageListModel* imageModel() const { return m_model; }

signals:
    // The record is a copy taken for the signal.
    void imagePressed(ImageListView::Image& img, Qt::MouseButton button, QModelIndex& index);
    void imageReleased(ImageListView::Image& img, Qt::MouseButton button, QModelIndex& index);
    void imageDblClicked(ImageListView::Image& img, Qt::MouseButton button, QModelIndex& index);
    // The record is the one held in the model, already renamed.
    void textChanged(ImageListView::Image& img, QString text, QModelIndex& index);
    // A drag entered the list; the list itself takes no drops.
    void imagedragEnter();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // On a thumbnail only the signal: a double click never starts renaming.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    // The record under `position` and its index, when there is one.
    bool recordAt(const QPoint& position, Image& record, QModelIndex& index) const;

    ImageListModel* m_model = nullptr;
    ImageListDelegate* m_delegate = nullptr;
};

Q_DECLARE_METATYPE(ImageListView::Image)
