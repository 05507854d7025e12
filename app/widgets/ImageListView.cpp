// Thumbnail list: the view's sizes, folder loading and the signals of mouse actions.
#include "ImageListView.h"

#include "ImageListDelegate.h"
#include "ImageListModel.h"
#include "foundation/styleText.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QStringList>

#include <algorithm>

namespace {

// Names compared without case, runs of digits by their value ("pdf_2" before "pdf_10").
bool numberAwareLess(const QString& a, const QString& b)
{
    // The two positions advance separately because equal numbers can be written in runs of
    // different length, such as "01" and "1".
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int endA = i, endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            // Leading zeros aside, a longer run is the larger number; equal lengths compare as text.
            QStringRef runA = a.midRef(i, endA - i), runB = b.midRef(j, endB - j);
            // The last digit stays, so "000" becomes "0". Comparing lengths and then text needs no
            // conversion to an integer, so long runs cannot overflow: "007" against "12" becomes
            // "7" against "12", one digit against two, and sorts first.
            while (runA.size() > 1 && runA.at(0) == '0')
                runA = runA.mid(1);
            while (runB.size() > 1 && runB.at(0) == '0')
                runB = runB.mid(1);
            if (runA.size() != runB.size())
                return runA.size() < runB.size();
            if (const int c = runA.compare(runB); c != 0)
                return c < 0;
            i = endA;
            j = endB;
            continue;
        }
        // At most one side is a digit here, so the two characters are compared by their
        // case-folded codes.
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    // One name has run out, and what is left of each decides, not the total length: "a01" against
    // "a1b" leaves 0 against 1 characters, so "a01" sorts first. Names that differ only in case or
    // leading zeros count as equal.
    return a.size() - i < b.size() - j;
}

}  // namespace

ImageListView::ImageListView(QWidget* parent)
    : QListView(parent)
    , m_model(new ImageListModel(parent))
{
    setModel(m_model);
    m_delegate = new ImageListDelegate(this);
    setItemDelegate(m_delegate);
    // Names typed into the delegate's editor arrive from the model and leave as the view's own
    // signal; renameImage does not pass through here.
    connect(m_model, &ImageListModel::textEdited, this,
            [this](ImageListView::Image& img, QString text, QModelIndex& index) {
                emit textChanged(img, text, index);
            });

    const int em = ternvale::CalcOneEmSize();
    setTextElideMode(Qt::ElideRight);
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    // Has to precede setImageSize, which reads spacing() to work out the grid cell.
    setSpacing(em / 2);
    setImageSize(QSize(em * 3, em * 3));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setMovement(QListView::Snap);
}

ImageListView::~ImageListView()
{
    // The model is a child of the view's parent, not of the view, so the view deletes it itself;
    // without a parent nothing else would.
    delete m_model;
}

void ImageListView::setImageSize(QSize size)
{
    // The model scales the pictures to this size and the view lays them out for it, so the two
    // must stay equal.
    m_model->setIconSize(size);
    setIconSize(size);
    const int s = spacing();
    if (m_model->displayFlags() & ShowName) {
        const int em = ternvale::CalcOneEmSize();
        // With 48 x 48 thumbnails, an em of 16 and a spacing of 8, the cell is 112 x 104 with
        // names and 64 x 64 without.
        setGridSize(QSize(2 * size.width() + 2 * s, size.height() + 2 * em + 3 * s));
    } else {
        setGridSize(QSize(size.width() + 2 * s, size.height() + 2 * s));
    }
}

QSize ImageListView::getImageSize() const
{
    return m_model->iconSize();
}

int ImageListView::getFlags() const
{
    return m_model->displayFlags();
}

void ImageListView::setFlag(Flag flag, bool on)
{
    int flags = m_model->displayFlags();
    flags = on ? (flags | flag) : (flags & ~flag);
    m_model->setDisplayFlags(flags);
    // This only repaints. The grid cell keeps its size until the next setImageSize, and the
    // constructor's own call ran with no flag set.
    viewport()->update();
}

void ImageListView::clear()
{
    m_model->clear();
}

bool ImageListView::addFile(const QString& path, const QString& name)
{
    return m_model->addImage(path, name, nullptr);
}

bool ImageListView::addImage(QPixmap& pixmap, const QString& path, const QString& name)
{
    return m_model->addImage(pixmap, path, name, nullptr);
}

bool ImageListView::removeImage(const QString& id)
{
    return m_model->removeImageByID(id);
}

bool ImageListView::removeImage(int row)
{
    return m_model->removeImageByID(row);
}

ImageListView::Image ImageListView::getImage(const QString& id) const
{
    return m_model->getImageByID(id);
}

bool ImageListView::renameImage(const QString& id, const QString& name)
{
    const bool renamed = m_model->renameByID(id, name);
    // The model changes the name silently, so without this update the old one would stay on screen
    // until the next repaint.
    if (renamed)
        viewport()->update();
    return renamed;
}

bool ImageListView::renameImage(const QString& name, QModelIndex& index)
{
    const QVariant record = m_model->data(index, Qt::UserRole);
    // The model gives no record for an index outside the list, which ends the call before an id is
    // looked up.
    if (!record.isValid())
        return false;
    return renameImage(record.value<Image>().id, name);
}

bool ImageListView::loadDirectory(const QString& folder, bool recursive)
{
    m_model->clear();
    // A stack replaces recursion. The folder queued last is read first: with sub-folders A and B,
    // B and everything below it come before A.
    QStringList pending{folder};
    while (!pending.isEmpty()) {
        const QDir dir(pending.takeLast());
        QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
        // Numbered files (the pages of a PDF) in their numbers' order: 2 before 10.
        std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return numberAwareLess(a.fileName(), b.fileName());
        });
        for (const QFileInfo& entry : entries) {
            // Each file is tried whatever its extension, and addImage turns down those that do not
            // load. The empty name makes it use the full file name.
            if (entry.isFile())
                m_model->addImage(entry.absoluteFilePath(), QString(), nullptr);
            else if (entry.isDir() && recursive)
                pending << entry.absoluteFilePath();
        }
    }
    return false;
}

bool ImageListView::recordAt(const QPoint& position, Image& record, QModelIndex& index) const
{
    index = indexAt(position);
    if (!index.isValid())
        return false;
    record = index.data(Qt::UserRole).value<Image>();
    return true;
}

void ImageListView::mousePressEvent(QMouseEvent* event)
{
    Image record;
    QModelIndex index;
    // Emitted before the base class handles the press, so a directly connected slot still sees the
    // selection as it was before the click.
    if (recordAt(event->pos(), record, index))
        emit imagePressed(record, event->button(), index);
    QListView::mousePressEvent(event);
}

void ImageListView::mouseReleaseEvent(QMouseEvent* event)
{
    Image record;
    QModelIndex index;
    // The record is the one under the release point, which need not be the one that was pressed.
    if (recordAt(event->pos(), record, index))
        emit imageReleased(record, event->button(), index);
    QListView::mouseReleaseEvent(event);
}

void ImageListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    Image record;
    QModelIndex index;
    if (recordAt(event->pos(), record, index)) {
        emit imageDblClicked(record, event->button(), index);
        // Leaving here also skips the base class's doubleClicked signal; a double click on empty
        // space still goes to the base class.
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

// The material panel uses the signal to put the canvas back to its selection tool; the list
// itself refuses every drop.
void ImageListView::dragEnterEvent(QDragEnterEvent* event)
{
    emit imagedragEnter();
    // With the enter event ignored, Qt sends this list no move or drop events for the drag.
    event->ignore();
}
