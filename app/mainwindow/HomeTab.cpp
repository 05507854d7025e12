// The home tab's placeholder document, start page and title.
#include "HomeTab.h"

#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovParamMgr.h"
#include "widgets/CMessageBox.h"

#include <QEvent>
#include <QIcon>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The function-local static is built on the first call, so a factory may be installed before any
// tab exists. It is one slot for the whole program: a later setPageFactory() replaces the factory
// for tabs whose start page is not made yet.
HomeTab::PageFactory& pageFactory()
{
    static HomeTab::PageFactory factory;
    return factory;
}

HomeTab::RecentFiles& recentFiles()
{
    static HomeTab::RecentFiles show;
    return show;
}

// Runs `then` once, when the watched widget first shows.
class OnFirstShow : public QObject {
public:
    // The watched widget becomes the QObject parent, so the filter is deleted with it and nobody
    // has to hold a pointer to it.
    OnFirstShow(QWidget* watched, std::function<void()> then) : QObject(watched), m_then(std::move(then))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // The filter comes off before the callback runs, so a further show event, even one
            // caused by the callback, cannot run it again.
            watched->removeEventFilter(this);
            m_then();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

}  // namespace

void HomeTab::setPageFactory(PageFactory factory) { pageFactory() = std::move(factory); }

void HomeTab::setRecentFiles(RecentFiles show) { recentFiles() = std::move(show); }

HomeTab::~HomeTab() { release(); }

void HomeTab::release()
{
    // The scene and view handles go before the page. Deleting the page also deletes its children,
    // the start page and the first-show filter, so m_startPage is only cleared. A second call
    // finds null pointers and does nothing more.
    m_record = TitleWidgetPair();
    delete m_page;
    m_page = nullptr;
    m_startPage = nullptr;
}

bool HomeTab::create()
{
    std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->createDoc(nullptr);
    if (doc == nullptr) {
        // The empty page is made even on failure, so isCreated() answers true although create()
        // returns false.
        m_page = new QWidget();
        CMessageBox::showMes(nullptr, Translate::failString(), Translate::questionString(), CMessageBox::Ok);
        return false;
    }
    doc->setQovPenArray(QovParamMgr::instance()->getQovParam(0).penPars);

    m_record.view = QSharedPointer<DocView>(new DocView(nullptr, true));
    m_record.scene = DocSceneHandle(new DocScene(doc, m_record.view.data()));
    m_id = sceneIdOf(m_record.scene);
    m_page = new QWidget();
    m_page->setObjectName("homePage");
    auto* layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The lambda holds a bare this. That works because release(), which the destructor calls,
    // deletes the page and the filter with it.
    new OnFirstShow(m_page, [this] { makeStartPage(); });
    // What the page shows when it is made, unless newer files are handed over before.
    m_recentFiles = UiParamMgr::instance()->get().historyDocuments;
    m_record.view->setScene(m_record.scene.data());
    m_record.scene->readDocumentObject({});
    m_record.scene->m_isUserDoc = 0;

    m_record.title = QSharedPointer<DocTitle>(new DocTitle());
    m_record.title->setSceneId(m_id);
    m_record.title->setCurrentDocFlag(true);
    // A caption set before create() was kept in tabName and reaches the new title here.
    m_record.title->setTitle(m_record.tabName);
    m_record.title->setCloseButtonVisible(false);
    // The cast drops the fraction: an em of 16 pixels gives 12.8, so a 12 pixel icon.
    const int iconSize = static_cast<int>(ternvale::CalcOneEmSize() * 0.8);
    QPixmap icon = QIcon(ternvale::Theme_ImageFilePath("home.png")).pixmap(iconSize, iconSize);
    m_record.title->setIcon(icon);
    return true;
}

void HomeTab::makeStartPage()
{
    const PageFactory& factory = pageFactory();
    if (m_startPage != nullptr || !factory)
        return;
    m_startPage = factory(m_id);
    if (m_startPage == nullptr)
        return;
    m_page->layout()->addWidget(m_startPage);
    // Made while its place shows: shown with it and laid out in it now, not an event later.
    m_startPage->show();
    m_page->layout()->activate();
    if (m_recentFiles) {
        // The list is moved out and the member emptied first; m_startPage is set by now, so
        // showRecentFiles() passes the list on instead of storing it again.
        const std::vector<std::string> files = *std::move(m_recentFiles);
        m_recentFiles.reset();
        showRecentFiles(files);
    }
}

void HomeTab::setCaption(const QString& caption)
{
    m_record.tabName = caption;
    if (m_record.title != nullptr)
        m_record.title->setTitle(caption);
}

void HomeTab::showRecentFiles(const std::vector<std::string>& files)
{
    if (m_page == nullptr)
        return;
    if (m_startPage == nullptr) {
        // Each call before the page exists replaces the stored list, so the last one handed over
        // is shown.
        m_recentFiles = files;
        return;
    }
    if (const RecentFiles& show = recentFiles())
        show(m_startPage, files);
}
