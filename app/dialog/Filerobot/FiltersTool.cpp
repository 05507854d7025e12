// The seven filters, their thumbnails and the commit of the chosen one.
#include "FiltersTool.h"

#include "MyQGraphicsView.h"
#include "cvImageConvert.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

constexpr int kThumbWidth = 80;
constexpr int kThumbHeight = 60;
constexpr int kEntryHeight = 100;

// Colour relief: each channel of the pixel becomes its neighbour difference plus 128; the
// one-pixel border keeps the picture. forward: lower-right minus upper-left.
cv::Mat relief(const cv::Mat& bgr, bool forward)
{
    CV_Assert(bgr.channels() == 3);
    cv::Mat out = bgr.clone();
    for (int y = 1; y + 1 < bgr.rows; ++y) {
        for (int x = 1; x + 1 < bgr.cols; ++x) {
            const cv::Vec3b& a = bgr.at<cv::Vec3b>(y + 1, x + 1);
            const cv::Vec3b& b = bgr.at<cv::Vec3b>(y - 1, x - 1);
            cv::Vec3b& p = out.at<cv::Vec3b>(y, x);
            for (int c = 0; c < 3; ++c) {
                const int d = forward ? int(a[c]) - int(b[c]) : int(b[c]) - int(a[c]);
                p[c] = cv::saturate_cast<uchar>(d + 128);
            }
        }
    }
    return out;
}

cv::Mat pencil(const cv::Mat& grey, int kernel, double sigma, double scale)
{
    cv::Mat negative;
    cv::bitwise_not(grey, negative);
    cv::GaussianBlur(negative, negative, cv::Size(kernel, kernel), sigma, sigma, cv::BORDER_DEFAULT);
    cv::Mat out;
    cv::divide(grey, cv::Mat(255 - negative), out, scale);
    return out;
}

}  // namespace

void CustomListWidgetItemEx(QListWidget* list, const QImage& image, const QString& name)
{
    // Wide enough for the caption's longest word and for the whole caption on two lines, which
    // is all the entry's height holds under the picture.
    const QFontMetrics metrics(list->font());
    int width = std::max(kThumbWidth, metrics.horizontalAdvance(name) / 2 + 2 * metrics.averageCharWidth());
    for (const QString& word : name.split(' ', Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(word) + metrics.averageCharWidth());
    auto* item = new QListWidgetItem();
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
    list->setItemWidget(item, widget);
}

FiltersTool::~FiltersTool() { QObject::disconnect(m_connection); }

void FiltersTool::Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image)
{
    _scene = scene;
    _view = view;
    _img = image;
}

void FiltersTool::InitControl(QListWidget* list)
{
    if (list == nullptr)
        return;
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

    const QImage o = _img.copy();
    m_results.push_back(o);
    CustomListWidgetItemEx(list, o, QCoreApplication::translate("FiltersTool", "原图"));
    const cv::Mat src = QImageToCvMat(o);
    qDebug() << "Mat:" << src.type() << " QImage:" << o.format();
    if (src.empty())
        return;

    // src holds red, green, blue, alpha: the grey weights follow that order.
    cv::Mat grey;
    cv::cvtColor(src, grey, cv::COLOR_RGBA2GRAY);
    cv::Mat bgr;
    cv::cvtColor(src, bgr, cv::COLOR_RGBA2BGR);
    cv::Mat median;
    cv::medianBlur(grey, median, 7);
    cv::Mat edges;
    cv::Laplacian(median, edges, CV_8U, 5, 1, 0, cv::BORDER_DEFAULT);
    cv::Mat comic;
    cv::threshold(edges, comic, 80, 255, cv::THRESH_BINARY_INV);
    cv::Mat twoLevel;
    cv::threshold(grey, twoLevel, 127, 255, cv::THRESH_BINARY);

    const struct {
        const char* name;
        cv::Mat mat;
    } filters[] = {
        {"灰度图", grey},
        {"素描1", pencil(grey, 15, 50, 255)},
        {"素描2", pencil(grey, 75, 0, 250)},
        {"漫画", comic},
        {"黑白", twoLevel},
        {"雕刻", relief(bgr, true)},
        {"浮雕", relief(bgr, false)},
    };
    for (const auto& f : filters) {
        m_results.push_back(RestoreTransparent(CvMatToQImage(f.mat), o));
        CustomListWidgetItemEx(list, m_results.back(), QCoreApplication::translate("FiltersTool", f.name));
    }
}

void FiltersTool::select(int index)
{
    if (index < 0 || size_t(index) >= m_results.size())
        return;
    _img = m_results[size_t(index)];
    if (auto* view = dynamic_cast<MyQGraphicsView*>(_view))
        view->RefreshImg(_img, true);
    qDebug() << "ui->lw_page_Filters Clicked item: " << index;
}
