// The seven filters, their thumbnails and the commit of the chosen one.
#include "FiltersTool.h"

#include "MyQGraphicsView.h"
#include "canvas/PictureWork.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr int kThumbWidth = 80;
constexpr int kThumbHeight = 60;
// The picture takes 60 of these 100 pixels, which leaves about 40 for the caption and the layout's
// spacing.
constexpr int kEntryHeight = 100;

}  // namespace

void CustomListWidgetItemEx(QListWidget* list, const QImage& image, const QString& name)
{
    // Wide enough for the caption's longest word and for the whole caption on two lines, which
    // is all the entry's height holds under the picture.
    const QFontMetrics metrics(list->font());
    // With an average character width of 8, a caption 200 pixels wide needs 200 / 2 + 16 = 116. If
    // its longest word is 130 wide, the loop raises that to 138.
    int width = std::max(kThumbWidth, metrics.horizontalAdvance(name) / 2 + 2 * metrics.averageCharWidth());
    for (const QString& word : name.split(' ', Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(word) + metrics.averageCharWidth());
    auto* item = new QListWidgetItem();
    // Read before addItem, so the first entry gets 0. InitControl adds results and entries in
    // step, which makes this number the index into m_results.
    item->setData(Qt::UserRole, list->count());
    item->setData(Qt::SizeHintRole, QSize(width, kEntryHeight));
    list->addItem(item);
    auto* widget = new QWidget();
    widget->setContentsMargins(0, 0, 0, 0);
    widget->setStyleSheet("QVBoxLayout { border: 0px; padding: 0px; }");
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    auto* picture = new QLabel(widget);
    // The aspect ratio is kept, so a square image becomes 60 x 60 and is centred in the wider
    // label.
    picture->setPixmap(QPixmap::fromImage(
        image.scaled(kThumbWidth, kThumbHeight, Qt::KeepAspectRatio, Qt::FastTransformation)));
    picture->setFixedSize(width, kThumbHeight);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::NoFrame);
    auto* caption = new QLabel(name, widget);
    caption->setContentsMargins(0, 0, 0, 0);
    caption->setWordWrap(true);  // longer names take a second line under the picture
    caption->setStyleSheet("QLabel { border: 0px; padding: 0px; }");
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter);
    layout->addWidget(picture);
    layout->addWidget(caption);
    // The item must already be in the list here; the list then takes ownership of the widget.
    list->setItemWidget(item, widget);
}

// The connection's context is the list, which can outlive the tool, while its lambda holds this
// tool's pointer. Without the disconnect, a later selection would call into a deleted tool.
FiltersTool::~FiltersTool() { QObject::disconnect(m_connection); }

void FiltersTool::Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image)
{
    _scene = scene;
    _view = view;
    _img = image;
}

// Needs Init first, since the thumbnails are made from _img. It can be called again: the old
// connection, entries and results are dropped before the new ones are built.
void FiltersTool::InitControl(QListWidget* list)
{
    if (list == nullptr)
        return;
    // Done before clear, which can change the current item and would otherwise trigger a selection
    // from the old results.
    QObject::disconnect(m_connection);
    list->clear();
    m_results.clear();
    list->setViewMode(QListView::ListMode);
    list->setFlow(QListView::LeftToRight);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setIconSize(QSize(80, 80));
    list->setDragEnabled(false);
    m_connection = QObject::connect(list, &QListWidget::currentItemChanged, list,
                                    [this](QListWidgetItem* current, QListWidgetItem*) {
                                        if (current != nullptr)
                                            select(current->data(Qt::UserRole).toInt());
                                    });

    // The unchanged image takes position 0, so choosing the first entry brings back the picture as
    // it was when the list was built.
    const QImage o = _img.copy();
    m_results.push_back(o);
    CustomListWidgetItemEx(list, o, QCoreApplication::translate("FiltersTool", "原图"));
    qDebug() << "QImage:" << o.format();
    // Without the picture module the list holds the original alone.
    PictureWorkModule* work = PictureWorkModule::instance();
    if (work == nullptr)
        return;
    // The filters are computed once from this copy, so choosing one after another does not stack
    // their effects.
    const std::vector<QImage> filtered = work->filters(o);
    const char* const names[] = {"灰度图", "素描1", "素描2", "漫画", "黑白", "雕刻", "浮雕"};
    // Bounded by both lists: a result without a name is left out, and a missing result shortens
    // the list.
    for (size_t i = 0; i < filtered.size() && i < std::size(names); ++i) {
        m_results.push_back(filtered[i]);
        CustomListWidgetItemEx(list, m_results.back(), QCoreApplication::translate("FiltersTool", names[i]));
    }
}

// Runs when the list's current entry changes; an index outside the results is ignored.
void FiltersTool::select(int index)
{
    if (index < 0 || size_t(index) >= m_results.size())
        return;
    // Stored as the tool's image too, so MakeImg returns the chosen result from now on.
    _img = m_results[size_t(index)];
    if (auto* view = dynamic_cast<MyQGraphicsView*>(_view))
        view->RefreshImg(_img, true);
    qDebug() << "ui->lw_page_Filters Clicked item: " << index;
}
