/*
 * Shows the start page: a list of recent documents with thumbnails, plus a web tab when the OEM
 * settings name an address. Requests to create or open documents leave as signals, while renaming
 * and deleting act directly on the files here. Both of these also update the document history in
 * the UI settings, so that list, disk and history have to be changed together. The web view is put
 * off until its tab is first shown.
 */
#include "HomePageWidget.h"

#include "OnlineWeb.h"
#include "foundation/CApp.h"
#include "foundation/MSecsElapse.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "homePageFiles.h"
#include "ui_HomePageWidget.h"
#include "widgets/CMessageBox.h"

#include "doc/document.h"
#include "param/colorMgr.h"

#include <QDebug>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QMenu>
#include <QPushButton>

namespace {
// A static inside a function is built on first use, so it is ready whenever setOpenDocumentQuery()
// is called. The one query serves all home page widgets.
std::function<bool(const QString&)>& openDocumentQuery()
{
    static std::function<bool(const QString&)> query;
    return query;
}

constexpr int kThumbnailSide = 500;
constexpr int kThumbnailMargin = 5;
// Number of colour table entries, counted from 0, that thumbnails draw in black.
constexpr int kBlackPens = 32;
}  // namespace

HomePageWidget::HomePageWidget(QWidget* parent) : CWidget(parent), ui(new Ui::HomePageWidget)
{
    ui->setupUi(this);
    setupStyle(this);
    setupLanguage();
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &HomePageWidget::onNotifyLanguage);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    notifyLanguage();

    ui->btnClickNewFile->setIcon(QIcon(ternvale::Theme_ImageFilePath("new_file.png")));
    // The lookup can yield null; the button then keeps the icon it has.
    if (QIcon* icon = ternvale::LookupIcon(ternvale::Theme_ImageFilePath("file_new.png"), 0, 0))
        ui->btnNew->setIcon(*icon);
    if (QIcon* icon = ternvale::LookupIcon(ternvale::Theme_ImageFilePath("file_open.png"), 0, 0))
        ui->btnOpen->setIcon(*icon);
    ui->tabHomePage->tabBar()->setExpanding(true);
    ui->widget_4->hide();
    ui->widget_6->hide();
    ui->btnRecentFile->hide();
    ui->btnHelp->hide();
    ui->gridLayout->setVerticalSpacing(int(1.2 * ternvale::CalcOneEmSize()));
    const int em = ternvale::CalcOneEmSize();
    ui->lvwRecentFiles->setSpacing(0);
    ui->lvwRecentFiles->setFlag(ImageListView::ShowName, true);
    ui->lvwRecentFiles->setFlag(ImageListView::ShowToolTip, true);
    // Sized from the font: an em of 16 pixels gives 48 x 48 images.
    ui->lvwRecentFiles->setImageSize(QSize(3 * em, 3 * em));

    ui->btnNew->setText("  " + ui->btnNew->text() + "  ");
    ui->btnOpen->setText("  " + ui->btnOpen->text() + "  ");

    // Queued, so the slot runs from the event loop after the button has finished handling its
    // click.
    connect(ui->btnNew, &QPushButton::clicked, this, &HomePageWidget::slot_new_clicked, Qt::QueuedConnection);
    connect(ui->btnClickNewFile, &QPushButton::clicked, this, &HomePageWidget::slot_new_clicked);
    connect(ui->btnOpen, &QPushButton::clicked, this, &HomePageWidget::slot_open_clicked);
    connect(ui->lvwRecentFiles, &ImageListView::textChanged, this, &HomePageWidget::slot_text_changed);
    connect(ui->lvwRecentFiles, &ImageListView::imageReleased, this, &HomePageWidget::slot_rightKey_clicked);
    connect(ui->lvwRecentFiles, &ImageListView::imageDblClicked, this, &HomePageWidget::slot_double_clicked);

    m_homePageAddress = ternvale::OEMIni_Get("UI", "HomePageUrl", "");
    if (!m_homePageAddress.isEmpty()) {
        // The web view (and with it the web engine) is made when the tab first shows.
        ui->tabHomePage->setCurrentWidget(ui->tab_web);
        ui->tab_web->installEventFilter(this);
    } else {
        // removeTab() does not delete the page widget, so the pointer stays valid and the page is
        // hidden separately.
        ui->tabHomePage->removeTab(ui->tabHomePage->indexOf(ui->tab_web));
        ui->tab_web->hide();
    }
}

bool HomePageWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The null test and the removal of the filter make this a one-time step; later shows of the
    // tab reuse the view.
    if (watched == ui->tab_web && event->type() == QEvent::Show && m_webView == nullptr) {
        ui->tab_web->removeEventFilter(this);
        if (OnlineWeb* web = OnlineWeb::instance()) {
            auto* layout = new QGridLayout(ui->tab_web);
            m_webView = web->createHomePageView(ui->tab_web, m_homePageAddress);
            layout->addWidget(m_webView);
            m_webView->setFocus();
        }
    }
    // The event is passed on, so the tab still handles its own show event.
    return CWidget::eventFilter(watched, event);
}

HomePageWidget::~HomePageWidget() = default;

ImageListView* HomePageWidget::recentFiles() const
{
    return ui->lvwRecentFiles;
}

void HomePageWidget::setOpenDocumentQuery(std::function<bool(const QString&)> query)
{
    openDocumentQuery() = std::move(query);
}

void HomePageWidget::notifyLanguage()
{
    ui->retranslateUi(this);
    ui->tabHomePage->setTabText(0, tr("Recent Files"));
    // The second tab is missing when no home page address is configured.
    if (ui->tabHomePage->count() > 1)
        ui->tabHomePage->setTabText(1, tr("front page"));
}

QPixmap HomePageWidget::documentThumbnail(const QString& path)
{
    // A private copy: the document the application may have open under this path keeps its
    // colour table, and nothing joins the list of open documents.
    SdkError error = 0;
    // Unreadable documents yield a null pixmap, which showRecentlyFiles() takes as a reason to
    // leave the file out.
    const std::shared_ptr<DocEntity> doc = DocEntity::open(utils::path(path.toStdString()), error);
    if (!doc || error != 0)
        return QPixmap();
    const std::shared_ptr<ColorMgr> colors = doc->getColorMgr();
    colors->reset();
    // Runs after reset(), which would otherwise undo it; entries from 32 on keep their reset
    // colours.
    for (int pen = 0; pen < kBlackPens; ++pen)
        colors->at(pen) = utils::Color(utils::rgba_t{0, 0, 0, 255});
    SdkError drawError = 0;
    const std::shared_ptr<utils::Image> image =
        doc->toImage(doc->getShapeList(), kThumbnailSide, kThumbnailSide, RectF2d(0, 0, -1, -1),
                     Point2dConcept<int>(kThumbnailMargin, kThumbnailMargin), drawError);
    if (!image || image->width() == 0)
        return QPixmap();
    QImage picture(int(image->width()), int(image->height()), QImage::Format_RGBA8888);
    // Copied row by row because QImage manages its own line stride, while the source rows follow
    // each other without gaps: with a width of 500, row 2 starts at pixel 1000.
    for (uint32_t y = 0; y < image->height(); ++y)
        memcpy(picture.scanLine(int(y)), &image->pixels()[size_t(y) * image->width()],
               size_t(image->width()) * sizeof(utils::rgba_t));
    return QPixmap::fromImage(picture);
}

// Rebuilds the list in the order given. A null pointer leaves the present list alone, whereas an
// empty vector clears it. Each listed file is opened and drawn, so the time taken grows with the
// number and size of the documents.
void HomePageWidget::showRecentlyFiles(const std::vector<std::string>* files)
{
    if (!files)
        return;
    ui->lvwRecentFiles->clear();
    QStringList shown;
    for (const std::string& file : *files) {
        const QString path = QString::fromStdString(file);
        if (!QFileInfo::exists(path))
            continue;
        QString key = path;
        // Makes both spellings of a path compare equal: jobs/a and jobs\a give the same key, so
        // the second is skipped. Upper and lower case still count as different.
        key.replace('/', '\\');
        if (shown.contains(key))
            continue;
        QPixmap thumbnail = documentThumbnail(path);
        if (thumbnail.isNull()) {
            qDebug().noquote() << "Failed to open file: " + path;
            continue;
        }
        // Recorded only after the thumbnail worked, so a file that failed is tried again if it is
        // listed twice.
        shown.append(key);
        ui->lvwRecentFiles->addImage(thumbnail, path, QString());
    }
}

void HomePageWidget::slot_new_clicked()
{
    ternvale::MSecsElapse elapse;
    // sender() is set only while a signal is being delivered, so calling this slot directly emits
    // nothing.
    if (qobject_cast<QPushButton*>(sender()))
        emit newDocumentRequested();
}

void HomePageWidget::slot_open_clicked()
{
    emit openDocumentRequested();
}

void HomePageWidget::slot_double_clicked(ImageListView::Image& img, Qt::MouseButton, QModelIndex&)
{
    emit documentOpenRequested(img.path);
}

void HomePageWidget::slot_rightKey_clicked(ImageListView::Image& img, Qt::MouseButton button, QModelIndex& index)
{
    if (button != Qt::RightButton)
        return;
    // Without a query installed, each document counts as not open, and renaming and deleting are
    // offered.
    const bool open = openDocumentQuery() && openDocumentQuery()(img.path);
    QMenu menu(this);
    QAction* openAction = menu.addAction(tr("Open"));
    QAction* renameAction = open ? nullptr : menu.addAction(tr("Rename"));
    QAction* deleteAction = open ? nullptr : menu.addAction(tr("Delete"));
    QAction* chosen = menu.exec(QCursor::pos());
    // This return also protects the comparisons below: for an open document renameAction and
    // deleteAction are null and would match a null choice.
    if (!chosen)
        return;
    // A copy, because deleteDocument() removes the entry from the list and should not depend on a
    // reference into it.
    const ImageListView::Image image = img;
    if (chosen == openAction)
        emit documentOpenRequested(image.path);
    else if (chosen == renameAction)
        ui->lvwRecentFiles->edit(index);
    else if (chosen == deleteAction)
        deleteDocument(image);
}

void HomePageWidget::deleteDocument(const ImageListView::Image& img)
{
    const QString path = img.path;
    // A file that is already gone needs no question, and its entry is still dropped from list and
    // history. If the user declines or the removal fails, both keep the entry.
    if (QFileInfo::exists(path)) {
        const int answer = CMessageBox::showMes(this, tr("Delete the file %1?").arg(path), tr("Delete"),
                                                CMessageBox::Yes | CMessageBox::No);
        if (answer != CMessageBox::Yes || !QFile::remove(path))
            return;
    }
    ui->lvwRecentFiles->removeImage(img.id);
    // param is a copy of the settings, so the change takes effect only through set().
    UiParam param = UiParamMgr::instance()->get();
    online::eraseHistoryEntry(param.historyDocuments, path);
    UiParamMgr::instance()->set(param);
}

void HomePageWidget::slot_text_changed(ImageListView::Image& img, QString text, QModelIndex& index)
{
    const QString oldPath = img.path;
    const QString newPath = online::renamedDocumentPath(oldPath, text);
    // The order matters: the file is renamed only if the new path is valid and not taken. In the
    // other cases the list gets the old file name back, since it already shows the edited text.
    if (newPath.isEmpty() || QFileInfo::exists(newPath) || !QFile::rename(oldPath, newPath)) {
        ui->lvwRecentFiles->renameImage(QFileInfo(oldPath).fileName(), index);
        return;
    }
    UiParam param = UiParamMgr::instance()->get();
    if (online::replaceHistoryEntry(param.historyDocuments, oldPath, newPath))
        img.path = newPath;
    UiParamMgr::instance()->set(param);
}

void HomePageWidget::on_btnHelp_clicked()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(UiParamMgr::instance()->get().serverUrl.c_str())));
}

void deleteHomePageWeb()
{
    // Does nothing when loaded() returns null.
    if (OnlineWeb* web = OnlineWeb::loaded())
        web->deleteHomePageViews();
}
