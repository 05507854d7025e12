// The document area: the tab strip, the page stack and the life of the open documents.
#include "DocViewDock.h"
#include "ui_DocViewDock.h"

#include "DocAreaPanels.h"
#include "MainAct.h"
#include "editor/BusyCursor.h"
#include "editor/DrawToolInteractive.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "properties/ObjPropertyWidget.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovParamMgr.h"
#include "widgets/CMessageBox.h"
#include "widgets/ShortKeyMgr.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

namespace {

// Numbers the names of new documents for the whole run of the program. It goes up at each attempt
// and is not lowered when a tab closes, so a number does not come back; an attempt whose creation
// then fails uses up its number too.
int s_newDocCounter = 1;

constexpr int kDefaultMaxDocNum = 10;

// Only documents made from nothing get these pens; createDoc does not touch the pens of an opened
// or imported file.
void giveDefaultPens(const std::shared_ptr<QovDoc>& doc)
{
    doc->setQovPenArray(QovParamMgr::instance()->getQovParam(0).penPars);
}

}  // namespace

// m_saving reaches this object through the Host interface. records() hands out m_titlePairs by
// reference, so a record renamed by a save is changed in the list itself, not in a copy.
DocViewDock::DocViewDock(QWidget* parent)
    : CWidget(parent), ui(std::make_unique<Ui::DocViewDock>()), m_saving(*this)
{
    ui->setupUi(this);
    m_panels = std::make_unique<DocAreaPanels>(ui->widget_docDock_background, ui->widget_view_background);
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &DocViewDock::onNotifyLanguage);
    m_titleLayout = new QHBoxLayout(ui->widget_title_container);
    m_titleLayout->setSpacing(0);
    m_titleLayout->setContentsMargins(0, 0, 0, 0);
    setupStyleSheet();
    const int em = ternvale::CalcOneEmSize();
    ui->btn_addNewDoc->setIcon(QIcon(ternvale::Theme_ImageFilePath("doc_add.svg")));
    // Sized from the font, with the fraction cut off: an em of 14 gives int(25.2) by int(22.4), so
    // 25 by 22 pixels.
    ui->btn_addNewDoc->setFixedSize(int(1.8 * em), int(1.6 * em));
    ui->btn_addNewDoc->setFlat(true);
}

DocViewDock::~DocViewDock()
{
    // The property panel holds the current scene: it goes first, so that every scene goes
    // before its view (each record releases its scene first).
    m_panels->deletePropertyPanel();
    // The records own titles and views that are also Qt children inside this widget. They go here,
    // before the QWidget base deletes the children still left, so none is deleted twice. removeDoc
    // is not used: nothing is asked, and the stored list of open documents stays as it was last
    // written, for the next start to read.
    m_titlePairs.clear();
    m_home.release();
}

int DocViewDock::maxDocNum()
{
    bool ok = false;
    // The default stands in both for a missing entry and for text that is no whole number: "25"
    // gives 25, "ten" gives 10.
    const int limit = ternvale::AppIni_Get("UI", "MaxDocNum", QString::number(kDefaultMaxDocNum)).toInt(&ok);
    return ok ? limit : kDefaultMaxDocNum;
}

bool DocViewDock::isDocSuffix(const QString& suffix)
{
    // Files named on other systems often carry the extension in capitals.
    return suffix.compare(DOC_SUFFIX, Qt::CaseInsensitive) == 0;
}

void DocViewDock::initialize()
{
    ObjPropertyWidget* properties = m_panels->createPropertyPanel();

    // createHomePage switches to the home tab and so may emit signal_currentDoc_changed. The
    // property panel is connected to that signal only further down, so this first switch does not
    // reach it.
    createHomePage();

    connect(ShortKeyMgr::instance(), &ShortKeyMgr::signal_shortkeyTriggered, this, &DocViewDock::on_slot_mainAct);
    connect(properties, &ObjPropertyWidget::signal_visible, this, &DocViewDock::on_propWidget_visible);
    connect(this, &DocViewDock::signal_currentDoc_changed, properties, &ObjPropertyWidget::on_currentDoc_changed);

    m_panels->createLeftPanels(this);
    ui->widgetLeftRight->hide();
}

void DocViewDock::createHomePage()
{
    if (m_home.isCreated() || !m_home.create())
        return;

    // The record must be in the list before notifyLanguage runs: that method does nothing unless
    // the first record is the home tab, and the title would stay without its caption.
    m_titlePairs.append(m_home.record());
    notifyLanguage();
    ui->stacked_docView->addWidget(m_home.page());
    DocTitle* title = m_home.record().title.data();
    m_titleLayout->addWidget(title);

    connect(title, &DocTitle::signal_clicked, this, &DocViewDock::on_changed_current_view);
    connect(title, &DocTitle::signal_close, this, &DocViewDock::on_close_view, Qt::QueuedConnection);

    switchDoc(m_home.id());
    m_home.page()->show();
}

void DocViewDock::setHomePageFactory(HomePageFactory factory) { HomeTab::setPageFactory(std::move(factory)); }

void DocViewDock::setHomePageRecentFiles(HomePageRecentFiles show) { HomeTab::setRecentFiles(std::move(show)); }

void DocViewDock::showRecentlyFiles(const std::vector<std::string>& files) { m_home.showRecentFiles(files); }

bool DocViewDock::createDoc(QString path, bool addToRecent)
{
    const int limit = maxDocNum();
    // The home tab has a record too, which is why the test is "greater than". With a limit of 10,
    // nine documents and the home tab make 10 records and a tenth document is let in; after it
    // there are 11 and the next is refused.
    if (m_titlePairs.size() > limit) {
        CMessageBox::showMes(this, tr("You can only open a maximum of %1 documents").arg(limit), Translate::tipString(),
                             CMessageBox::Ok);
        return false;
    }
    if (!path.isEmpty()) {
        if (isDocExisted(path)) {
            TitleWidgetPair open;
            findDoc(path, open);
            // An open file only gets its tab shown. The answer is still false, because it tells
            // whether a new tab was made.
            switchDoc(sceneIdOf(open.scene));
            return false;
        }
        if (!QFileInfo::exists(path)) {
            CMessageBox::showMes(this, QStringLiteral("%1:%2").arg(tr("Document does not exist"), path),
                                 Translate::tipString(), CMessageBox::Ok);
            return false;
        }
    }

    BusyCursor busy(10, true);
    TitleWidgetPair record;
    std::shared_ptr<QovDoc> doc;
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        SdkError error = 0;
        // Only a file in the document's own format gives the record a filePath. An imported one
        // leaves it empty, so findDoc never matches it and importing the same file twice gives two
        // tabs.
        if (isDocSuffix(info.suffix())) {
            // Paths stay as given: on this system a backslash is part of a file name.
            doc = QovDocMgr::instance()->openDoc(path.toStdWString().c_str(), error);
            record.filePath = path;
            record.tabName = info.fileName();
        } else {
            doc = QovDocMgr::instance()->importDocFile(utils::path(path.toUtf8().toStdString()), error);
            // baseName() stops at the first dot, so an import of "plan.v2.dxf" is shown as "plan"
            // with the document suffix.
            record.tabName = QStringLiteral("%1.%2").arg(info.baseName(), DOC_SUFFIX);
        }
        if (error != 0 || doc == nullptr) {
            CMessageBox::showMes(this, Translate::qovErrorString(error), Translate::questionString(), CMessageBox::Ok);
            return false;
        }
        if (addToRecent)
            emit signal_addRecentlyFile(path.toUtf8().toStdString());
    } else {
        record.tabName = QStringLiteral("%1%2.%3").arg(UNNAME_DOC_NAME).arg(s_newDocCounter++).arg(DOC_SUFFIX);
        doc = QovDocMgr::instance()->createDoc(nullptr);
        if (doc == nullptr) {
            CMessageBox::showMes(this, Translate::failString(), Translate::questionString(), CMessageBox::Ok);
            return false;
        }
        giveDefaultPens(doc);
        {
            // The lock covers the title alone. The block ends before notifyDocPropChanged, so
            // whatever that call reaches can take the document lock itself.
            utils::LockGuard<utils::SharedMutex> lock(doc->content().locks[DocContent::kDocLock]);
            doc->content().setTitle(record.tabName.toUtf8().toStdString());
        }
        doc->notifyDocPropChanged();
    }

    const UiParam param = UiParamMgr::instance()->get();
    record.title = QSharedPointer<DocTitle>(new DocTitle());
    record.view = QSharedPointer<DocView>(new DocView(nullptr, false));
    // The scene is given a plain pointer to the view, so the view is made first, and the record
    // holds both so that the view outlives its scene.
    record.scene = DocSceneHandle(new DocScene(doc, record.view.data()));
    setViewStyle(record.view.data(), param);
    record.view->setScene(record.scene.data());
    const QString id = sceneIdOf(record.scene);
    record.title->setSceneId(id);
    record.title->setCurrentDocFlag(true);
    record.title->setTitle(record.tabName);
    record.scene->readDocumentObject({});

    m_titlePairs.append(record);
    ui->stacked_docView->addWidget(record.view.data());
    m_titleLayout->addWidget(record.title.data());

    connect(record.title.data(), &DocTitle::signal_clicked, this, &DocViewDock::on_changed_current_view);
    // Closing destroys the title that sent the signal. The queued connection runs on_close_view
    // only after the title's own event handler has returned; with a direct one the title would be
    // deleted while its code is still running.
    connect(record.title.data(), &DocTitle::signal_close, this, &DocViewDock::on_close_view, Qt::QueuedConnection);
    connect(record.view.data(), &DocView::signal_scale, this, &DocViewDock::on_scale_view, Qt::QueuedConnection);
    connect(record.view.data(), &DocView::signal_zoom, this, &DocViewDock::on_zoom_shape, Qt::QueuedConnection);

    switchDoc(id);
    // Connected only after the document was read and shown, so changes the scene reports during
    // loading do not reach on_docChanged and cannot set the modified mark of a tab just opened.
    connect(record.scene.data(), &Scene::signal_doc_changed, this, &DocViewDock::on_docChanged);
    connect(record.scene.data(), &DocScene::signal_pdf_open, this, &DocViewDock::on_signal_pdf_open);

    record.view->zoomArea(20);
    // The view may be gone (its tab closed) before the timer fires.
    QPointer<DocView> view(record.view.data());
    // With this as its context the timer is dropped when the document area goes; the QPointer
    // covers the other case, where only the view is gone.
    QTimer::singleShot(10, this, [view] {
        if (view != nullptr)
            view->setAnchorsUnderMouse(true);
    });

    saveLastOpenedDocuments();
    return true;
}

// Walks all records without stopping at the match, because every other title must lose its current
// mark. The pick tool is chosen again in any case, even when no record has the id and the result
// is false.
bool DocViewDock::switchDoc(QString id)
{
    bool found = false;
    for (const TitleWidgetPair& record : m_titlePairs) {
        const QString recordId = sceneIdOf(record.scene);
        if (recordId != id) {
            if (record.title != nullptr)
                record.title->setCurrentDocFlag(false);
            continue;
        }
        if (record.title != nullptr)
            record.title->setCurrentDocFlag(true);
        // The home page is held by m_home and not looked up through the record's view, so the home
        // id is treated apart.
        QWidget* page = (m_home.page() != nullptr && id == m_home.id()) ? m_home.page() : record.view.data();
        if (page != nullptr)
            ui->stacked_docView->setCurrentWidget(page);
        // Directly connected receivers run inside this loop over m_titlePairs, so they must not
        // add or remove records.
        if (record.scene != nullptr)
            emit signal_currentDoc_changed(record.scene);
        found = true;
    }
    DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
    return found;
}

// The question comes before any change, so a refusal leaves the tab as it was. The home tab is
// passed over: its id, like an unknown one, removes nothing and gives true.
bool DocViewDock::removeDoc(QString id)
{
    for (int i = 0; i < m_titlePairs.size(); ++i) {
        // A copy, not a reference: it keeps the scene, view and title alive after the list entry
        // is removed below, until this block is left.
        const TitleWidgetPair record = m_titlePairs[i];
        if (sceneIdOf(record.scene) != id || id == m_home.id())
            continue;

        if (!m_saving.mayClose(record))
            return false;
        if (const std::shared_ptr<QovDoc> doc = record.scene != nullptr ? record.scene->m_doc : nullptr)
            QovDocMgr::instance()->closeDoc(doc);
        // removeWidget only takes the view out of the stack; deleting it remains with the record's
        // shared pointer.
        if (record.view != nullptr)
            ui->stacked_docView->removeWidget(record.view.data());
        if (record.title != nullptr) {
            m_titleLayout->removeWidget(record.title.data());
            record.title->hide();
        }
        // The tab to the right takes over, or the left one when the last tab closes. With home, A
        // and B, closing A (1) shows B (2), while closing B (2) shows A (1).
        const int neighbour = i + 1 < m_titlePairs.size() ? i + 1 : i - 1;
        if (neighbour >= 0)
            switchDoc(sceneIdOf(m_titlePairs[neighbour].scene));
        // Removed only after the switch, since the neighbour's index counts in the list that still
        // holds this record.
        m_titlePairs.remove(i);
        break;
    }
    saveLastOpenedDocuments();
    return true;
}

bool DocViewDock::isDocExisted(QString path) const
{
    TitleWidgetPair ignored;
    return findDoc(path, ignored);
}

bool DocViewDock::findDoc(QString path, TitleWidgetPair& out) const
{
    for (const TitleWidgetPair& record : m_titlePairs) {
        // The paths are compared as text, letter case included. Records without a file are passed
        // over, so an empty path finds nothing; out is written only on a match.
        if (!record.filePath.isEmpty() && record.filePath == path) {
            out = record;
            return true;
        }
    }
    return false;
}

int DocViewDock::recordIndexOfView(QWidget* page) const
{
    // A record without a view holds a null pointer, which a null page would otherwise match.
    if (page == nullptr)
        return -1;
    for (int i = 0; i < m_titlePairs.size(); ++i) {
        if (m_titlePairs[i].view.data() == page)
            return i;
    }
    return -1;
}

int DocViewDock::currentRecordIndex() const
{
    return recordIndexOfView(ui->stacked_docView->currentWidget());
}

// Gives a null handle while the home page is shown, so callers have to test it before use.
DocSceneHandle DocViewDock::currentDoc() const
{
    const int index = currentRecordIndex();
    return index < 0 ? DocSceneHandle() : m_titlePairs[index].scene;
}

std::vector<DocSceneHandle> DocViewDock::docList() const
{
    std::vector<DocSceneHandle> scenes;
    for (const TitleWidgetPair& record : m_titlePairs) {
        if (record.scene != nullptr)
            scenes.push_back(record.scene);
    }
    return scenes;
}

void DocViewDock::setViewStyle(const UiParam& param)
{
    for (const TitleWidgetPair& record : m_titlePairs) {
        if (record.view != nullptr)
            setViewStyle(record.view.data(), param);
    }
}

void DocViewDock::setViewStyle(DocView* view, const UiParam& param)
{
    view->setWorkRect(param);
    view->setViewElementVisible(View_Rulers, param.showRuler);
    view->setViewElementVisible(View_MainGrid, param.showGrid);
    view->setViewElementVisible(View_SubGrid, param.showGrid);
    view->setFixedGrid(param.gridStyle == 0);
    view->setFixedGridInterval(param.fixGridInterval);
    view->regenerateView();
    view->viewport()->update();
}

void DocViewDock::setPenDataToAllDoc(const QovPenArray& pens)
{
    for (const TitleWidgetPair& record : m_titlePairs) {
        if (record.scene != nullptr && record.scene->m_doc != nullptr)
            record.scene->m_doc->setQovPenArray(pens);
    }
}

QRect DocViewDock::propWidgetGeometry() const { return m_panels->propertyPanelGeometry(); }

void DocViewDock::setPropWidgetVisible(bool visible) { m_panels->setPropertyPanelVisible(visible); }

void DocViewDock::on_propWidget_visible(bool visible)
{
    setPropWidgetVisible(visible);
}

void DocViewDock::resizeEvent(QResizeEvent* event)
{
    m_panels->followPageArea();
    ui->widget_title_background->setMinimumWidth(0);
    // The strip may not grow wider than the area itself, however many titles it holds.
    ui->widget_title_background->setMaximumWidth(width());
    CWidget::resizeEvent(event);
}

// Runs at creation and at each language change. The list holds its own copy of the home record, so
// the caption is written there as well as through m_home.
void DocViewDock::notifyLanguage()
{
    if (m_titlePairs.isEmpty() || sceneIdOf(m_titlePairs.first().scene) != m_home.id())
        return;
    const QString caption = tr("Front Page");
    m_titlePairs.first().tabName = caption;
    m_home.setCaption(caption);
}

void DocViewDock::onNotifyLanguage()
{
    notifyLanguage();
}

// No connect call names this slot: setupUi connects it by name to the clicked signal of
// btn_addNewDoc. Renaming the button or the slot breaks that link without a compile error.
void DocViewDock::on_btn_addNewDoc_clicked()
{
    createDoc(QString(), true);
}

void DocViewDock::on_docOpen(QString path)
{
    createDoc(path, true);
}

void DocViewDock::on_changed_current_view(QString id)
{
    switchDoc(id);
}

void DocViewDock::on_close_view(QString id)
{
    m_panels->hideAll();
    removeDoc(id);
}

void DocViewDock::on_scale_view(float scale)
{
    emit signal_view_scale(scale);
}

// The signal arrives queued and carries no document, so the zoom goes to the document that is
// current on arrival.
void DocViewDock::on_zoom_shape(bool in)
{
    const DocSceneHandle scene = currentDoc();
    if (scene == nullptr)
        return;
    if (in)
        scene->zoomIn();
    else
        scene->zoomOut();
    if (scene->view() != nullptr)
        scene->view()->viewport()->update();
}

void DocViewDock::on_docChanged(QString id)
{
    for (const TitleWidgetPair& record : m_titlePairs) {
        if (sceneIdOf(record.scene) != id)
            continue;
        const std::shared_ptr<QovDoc> doc = record.scene->m_doc;
        if (doc == nullptr || record.title == nullptr)
            return;
        // A document with a file asks its content whether it changed. One without a file has no
        // saved state to differ from, so it counts as modified while its undo list holds at least
        // one step.
        const bool modified = !doc->getFilePathW().empty() ? doc->content().isContentChanged_s()
                                                           : !doc->actionMgr().undoList().empty();
        record.title->setModifiedFlag(modified);
        return;
    }
}

void DocViewDock::on_currentDoc_changed(DocSceneHandle)
{
    qDebug("DocViewDock::on_currentDoc_changed");
}
