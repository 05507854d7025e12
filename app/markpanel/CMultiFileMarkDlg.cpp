/*
 * Lets the operator build a plan, a list of project documents each with an input condition and a
 * count, and hands it to qovMultiFileMgr to be marked. The row number ties the data together:
 * table row i, m_items[i], m_docs[i] and m_itemObjs[i] describe the same plan item, so a change to
 * one has to reach all four. Paths go through documentPath() before they are stored, and state
 * reports from the device are later matched against those stored names. initialize() has to follow
 * construction, because it makes the preview scene and loads the settings and the last plan.
 * m_bModified guards the list: New, Open and closing ask before a changed plan is dropped.
 */
#include "CMultiFileMarkDlg.h"

#include "MultiFileMarkItemDlg.h"
#include "canvas/InteractiveObject.h"
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "editor/RecordFileGuard.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "ui_CMultiFileMarkDlg.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"

#include "mark/markControl.h"
#include "param/seriDocument.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovMultiFileMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QSignalBlocker>

#include <algorithm>

// Held without a dot, because documentPath() compares it with QFileInfo::suffix(), which gives
// only the part after the last dot. The plan extension below does carry its dot.
extern QString DOC_SUFFIX;

namespace {

constexpr const char* kPlanExtension = ".fcdx";
constexpr const char* kDefaultDocSuffix = "qazt";  // as the start-up's default
// Start input types: the first is set on the device while this dialog holds its inputs, the second
// is what the device gets back afterwards.
constexpr int kMultiFileMarkType = 31;
constexpr int kFlatMarkType = 1;
constexpr int kColumnFile = 0;
constexpr int kColumnCount = 1;
constexpr int kColumnCondition = 2;
constexpr int kColumnState = 3;
// Message codes that slot_devMsg() shows to the operator; it ignores other codes.
constexpr int32_t kDoorOpen = 0x10000041;
constexpr int32_t kStopInput = 0x10000042;
constexpr int32_t kLaserAlarm = 0x10000044;

// Gives the file dialogs a filter such as "File(*.fcdx)". As a free function it borrows the
// dialog's tr(), so the word is looked up in that class's translation context.
QString planFilter()
{
    return QStringLiteral("%1(*%2)").arg(CMultiFileMarkDlg::tr("File"), QLatin1String(kPlanExtension));
}

// An entry of -1 means the item does not care about that input, while any other level makes the
// input part of its condition. Inputs past the end of portState count as not used, so a short list
// needs no padding.
bool inputUsed(const MultiFileItem& item, size_t input)
{
    return input < item.portState.size() && item.portState[input] != -1;
}

}  // namespace

CMultiFileMarkDlg::CMultiFileMarkDlg(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString())
    , ui(std::make_unique<Ui::CMultiFileMarkDlg>())
{
    ui->setupUi(this);
    setupStyleSheet();
    // The inputs are claimed for as long as the dialog exists, not just during a run; the
    // destructor gives them back.
    takeStartInputs(QovDevMgr::instance()->getCurrentDev());
    // Without an application object or its message sink the dialog still works as a plan editor,
    // but it receives no state reports or device messages.
    if (CApp::instance() != nullptr && CApp::instance()->m_mesObject != nullptr) {
        MesObject* sink = CApp::instance()->m_mesObject;
        connect(sink, &MesObject::signal_devMarkstateMulit, this, &CMultiFileMarkDlg::slot_devMarkstateMulit);
        connect(sink, &MesObject::signal_devMsg, this, &CMultiFileMarkDlg::slot_devMsg);
    }
}

CMultiFileMarkDlg::~CMultiFileMarkDlg()
{
    // A run must not outlive the dialog that shows and stops it.
    if (m_bMarking)
        qovMultiFileMgr::instance()->stopMark();
    QovClientProcess::setStartInputType(m_inputDev.lock(), kFlatMarkType);
    // QGraphicsView does not take ownership of the scene it shows, so the scene is deleted here.
    delete m_scene;
}

// Claims the start inputs of `dev` and gives back those of the device held before, so at most one
// device is left in the multi-file type. Calling it again for the same device just sets the type
// once more.
void CMultiFileMarkDlg::takeStartInputs(const std::shared_ptr<QovDev>& dev)
{
    const std::shared_ptr<QovDev> before = m_inputDev.lock();
    if (before && before != dev)
        QovClientProcess::setStartInputType(before, kFlatMarkType);
    QovClientProcess::setStartInputType(dev, kMultiFileMarkType);
    // Kept as a weak reference: remembering which device to restore must not keep that device
    // alive.
    m_inputDev = dev;
}

// Turns a path into the one form the plan stores, or an empty string when it is not an existing
// file with the project suffix. Case is ignored, so with the default suffix both "a.qazt" and
// "a.QAZT" pass. The canonical form resolves links and "..", so different spellings of a path end
// up as the same name.
QString CMultiFileMarkDlg::documentPath(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = DOC_SUFFIX.isEmpty() ? QString::fromLatin1(kDefaultDocSuffix) : DOC_SUFFIX;
    if (!info.isFile() || info.suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        return QString();
    return info.canonicalFilePath();
}

void CMultiFileMarkDlg::initialize()
{
    m_previewDoc = std::make_shared<QovDoc>();
    m_scene = new DocScene(m_previewDoc, ui->view, nullptr);
    // The scene is a preview only, so the mouse must not edit the copied shapes.
    m_scene->m_bMouseEnabled = false;
    ui->view->setScene(m_scene);
    ui->view->fitInView(QRectF(0, 0, 5, 5), Qt::KeepAspectRatio);

    m_param = MultiFileParamMgr::instance()->m_param;
    {
        // clear() and the first addItem() change the current index, which would call the trigger
        // port slot while the list is still being filled.
        const QSignalBlocker quiet(ui->comb_TriggerPort);
        ui->comb_TriggerPort->clear();
        // "NULL" takes index 0 and stands for port -1, so a port is always its index minus one:
        // port 3 sits at index 4.
        for (const char* port : {"NULL", "0", "1", "2", "3", "4"})
            ui->comb_TriggerPort->addItem(QString::fromLatin1(port));
    }
    // Must come before loadPlanFile(), which reads the m_planName set here.
    updateData(false);

    ui->tab_PlanWnd->setColumnWidth(kColumnFile, 300);
    ui->tab_PlanWnd->setColumnWidth(kColumnCondition, 200);
    // The count column's header is longer than its numbers: show it whole in either language.
    ui->tab_PlanWnd->setColumnWidth(kColumnCount, ui->tab_PlanWnd->horizontalHeader()->sectionSizeHint(kColumnCount));
    ui->tab_PlanWnd->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tab_PlanWnd->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tab_PlanWnd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->chk_PreviewAll->hide();

    // When the last plan cannot be loaded, or none is named, the dialog starts with an empty,
    // unnamed plan.
    if (loadPlanFile()) {
        initTabList();
        changePreviewShapes(ui->tab_PlanWnd->currentRow(), ui->chk_Preview->isChecked(), false);
    } else {
        on_btn_NewPlan_clicked();
    }
}

// Moves the settings between m_param and the widgets: false fills the widgets, true reads them
// back and stores the result through MultiFileParamMgr. It covers the settings and the plan's
// name, not the list of items, which savePlanFile() writes.
void CMultiFileMarkDlg::updateData(bool save)
{
    if (!save) {
        m_planName = QString::fromStdString(m_param.PlanName);
        ui->edit_PlanName->setText(m_planName);
        ui->radio_DoAll->setChecked(m_param.samePort == 2);
        ui->radio_DoInOrder->setChecked(m_param.samePort == 1);
        ui->radio_DoFirst->setChecked(m_param.samePort == 0);
        ui->comb_TriggerPort->setCurrentIndex(m_param.triggerPort + 1);
        ui->chk_Preview->setChecked(m_param.previewShapes);
        ui->chk_PreviewAll->setChecked(m_param.previewAll);
        // The item dialog keeps these two values in statics, so they are loaded here before one is
        // opened and read back when the settings are saved.
        MultiFileMarkItemDlg::m_nPulsePatternStatic = m_param.pulsePattern;
        MultiFileMarkItemDlg::m_nTimeIntervalStatic = m_param.timeInterval;
        return;
    }
    m_planName = ui->edit_PlanName->text();
    // With no button checked, samePort keeps its former value.
    if (ui->radio_DoFirst->isChecked())
        m_param.samePort = 0;
    else if (ui->radio_DoInOrder->isChecked())
        m_param.samePort = 1;
    else if (ui->radio_DoAll->isChecked())
        m_param.samePort = 2;
    m_param.PlanName = m_planName.toStdString();
    m_param.triggerPort = ui->comb_TriggerPort->currentIndex() - 1;
    m_param.previewShapes = ui->chk_Preview->isChecked();
    m_param.previewAll = ui->chk_PreviewAll->isChecked();
    m_param.pulsePattern = MultiFileMarkItemDlg::m_nPulsePatternStatic;
    m_param.timeInterval = MultiFileMarkItemDlg::m_nTimeIntervalStatic;
    MultiFileParamMgr::instance()->m_param = m_param;
    MultiFileParamMgr::instance()->save();
}

// Opens the document at `path`, or returns null both when documentPath() rejects the path and when
// open() reports anything but 0. Callers rely on this one test to decide whether an item may join
// the plan.
std::shared_ptr<QovDoc> CMultiFileMarkDlg::creatDocPtr(QString path)
{
    const QString document = documentPath(path);
    if (document.isEmpty())
        return nullptr;
    auto doc = std::make_shared<QovDoc>();
    if (doc->open(document.toStdWString().c_str()) != 0)
        return nullptr;
    return doc;
}

QSharedPointer<InteractiveObject> CMultiFileMarkDlg::findObjByShape(const ObjectList& objects,
                                                                     const std::shared_ptr<ShapeEntity>& shape)
{
    // Compares the pointers, not the shapes' contents, so two equal shapes from different
    // documents are not mixed up.
    for (const auto& object : objects)
        if (object->sdk_shape() == shape)
            return object;
    return {};
}

// Copies the document's shapes into the shared preview document and returns the scene objects that
// stand for those copies. The plan's own document is only read. Shapes that cannot be copied or
// have no scene object are skipped, so the result can be shorter than the shape list, and it is
// empty before initialize() has made the scene.
CMultiFileMarkDlg::ObjectList CMultiFileMarkDlg::getDocObjList(std::shared_ptr<QovDoc> doc)
{
    ObjectList found;
    if (!doc || !m_scene)
        return found;
    ShapeList copies;
    for (const auto& shape : doc->getShapeList())
        if (auto copy = m_previewDoc->createShape(*shape))
            copies.push_back(copy);
    // The scene has to take in the new copies first; only then can objList() hold objects for
    // them.
    m_scene->readDocumentObject({});
    m_previewDoc->setShapeSelected(m_previewDoc->getSelectedShapes(), false);
    const ObjectList objects = m_scene->objList();
    for (const auto& copy : copies)
        if (auto object = findObjByShape(objects, copy))
            found.push_back(object);
    return found;
}

void CMultiFileMarkDlg::changePreviewShapes(int row, bool preview, bool all)
{
    // All items share one scene, so each object is set explicitly, either shown or hidden. A row
    // of -1, meaning no selection, matches no item and hides everything unless `all` is set.
    for (size_t i = 0; i < m_itemObjs.size(); ++i)
        for (const auto& object : m_itemObjs[i])
            object->setVisible(preview && (all || int(i) == row));
}

// Writes an item's path, count and condition into an existing row; levels 1, -1, 0 appear as
// "1,-1,0". The state column is left alone, since it belongs to the run and not to the plan.
void CMultiFileMarkDlg::setTabItem(int row, const MultiFileItem& item)
{
    QStringList levels;
    for (int level : item.portState)
        levels << QString::number(level);
    auto put = [this, row](int column, const QString& text) {
        ui->tab_PlanWnd->setItem(row, column, new QTableWidgetItem(text));
    };
    put(kColumnFile, QString::fromStdString(item.docName));
    put(kColumnCount, QString::number(item.markCount));
    put(kColumnCondition, levels.join(QLatin1Char(',')));
    // The document column shows its longest path whole (the table scrolls sideways); it keeps
    // its starting width for short ones.
    QTableWidget* table = ui->tab_PlanWnd;
    // The width can grow here but not shrink: at 300, a path needing 420 widens the column to 420,
    // while one needing 180 leaves it at 300.
    const int before = table->columnWidth(kColumnFile);
    table->resizeColumnToContents(kColumnFile);
    if (table->columnWidth(kColumnFile) < before)
        table->setColumnWidth(kColumnFile, before);
}

void CMultiFileMarkDlg::initTabList()
{
    ui->tab_PlanWnd->clearContents();
    ui->tab_PlanWnd->setRowCount(int(m_items.size()));
    for (size_t i = 0; i < m_items.size(); ++i)
        setTabItem(int(i), m_items[i]);
}

// While a run is on, the controls that alter the list or its settings are locked, so the rows keep
// matching what was handed to the manager. The mark button stays enabled because it is also the
// way to stop.
void CMultiFileMarkDlg::updateMarkStateUI(bool marking)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->btn_OpenPlan, ui->btn_NewPlan, ui->btn_SavePlan, ui->btn_Add, ui->btn_Del, ui->btn_Up,
             ui->btn_Down, ui->btn_Motify, ui->btn_ResetCount, ui->group_SamePort, ui->comb_TriggerPort})
        w->setEnabled(!marking);
    ui->btn_Mark->setText(marking ? tr("Stop") : tr("Mark"));
}

// Empties the scene, the three lists and the table together. The name and m_bModified are left to
// the caller.
void CMultiFileMarkDlg::clearPlan()
{
    if (m_scene)
        m_scene->removeAllObj();
    m_items.clear();
    m_docs.clear();
    m_itemObjs.clear();
    initTabList();
}

// Appends the items of the file named by m_planName. It clears nothing and does not touch the
// table, so callers start from empty lists and call initTabList() when it returns true. False
// means no name, no file or an unreadable list; documents that fail to open are reported but do
// not make the load fail.
bool CMultiFileMarkDlg::loadPlanFile()
{
    if (m_planName.isEmpty())
        return false;
    const utils::path file(m_planName.toStdString());
    if (!file.isExist()) {
        CMessageBox::showMes(this, tr("File is not exist!"), CMessageBox::MSG_STRING_WARN(), CMessageBox::Ok);
        return false;
    }
    SeriDocument doc(utils::JsonLoad{});
    doc.readFromFile(file);
    MultiFileItemArray loaded;
    if (loaded.load(doc) != 0)
        return false;
    // Only items that name an existing project document join the plan; the others are told.
    QStringList leftOut;
    for (const MultiFileItem& item : loaded) {
        std::shared_ptr<QovDoc> document = creatDocPtr(QString::fromStdString(item.docName));
        if (!document) {
            leftOut << QString::fromStdString(item.docName);
            continue;
        }
        MultiFileItem kept = item;
        kept.docName = documentPath(QString::fromStdString(item.docName)).toStdString();
        // The three lists grow only for an accepted item, which keeps their indexes equal even
        // when entries before it were left out.
        m_items.push_back(kept);
        m_docs.push_back(document);
        m_itemObjs.push_back(getDocObjList(document));
    }
    if (!leftOut.isEmpty())
        CMessageBox::showMes(this, tr("These documents cannot be opened and are left out of the plan:") +
                                       QLatin1Char('\n') + leftOut.join(QLatin1Char('\n')),
                             CMessageBox::MSG_STRING_WARN(), CMessageBox::Ok);
    return true;
}

// Writes the list to the plan's file, asking for a name if there is none. False tells the callers
// that are about to drop the plan to stop, for instance because the file dialog was cancelled. An
// unmodified plan returns true without being written.
bool CMultiFileMarkDlg::savePlanFile()
{
    if (!m_bModified)
        return true;
    // Takes the name from the edit field, so a name typed there is the one used for saving.
    updateData(true);
    if (m_planName.isEmpty()) {
        // With an index of 1 the proposal is "default1.fcdx"; the index moves on only once a name
        // was chosen.
        const QString proposal = QStringLiteral("default%1%2").arg(m_nNameIndex).arg(QLatin1String(kPlanExtension));
        const QString chosen = FileDialogProxy::getSaveFileName(this, tr("Save Scheme"), proposal, planFilter());
        if (chosen.isEmpty())
            return false;
        ++m_nNameIndex;
        ui->edit_PlanName->setText(chosen);
        m_planName = chosen;
    }
    // Only the list is written; the documents it names stay as they are on disk.
    SeriDocument doc(utils::JsonSave{}, kPlanExtension);
    if (m_items.save(doc) != 0)
        return false;
    if (doc.writeToFile(utils::path(m_planName.toStdString()), SeriOption()) == 0)
        m_bModified = false;
    return true;
}

void CMultiFileMarkDlg::on_btn_NewPlan_clicked()
{
    if (m_bModified) {
        const int answer = CMessageBox::showMes(nullptr, tr("The plan has been modified, is it saved?"),
                                                CMessageBox::MSG_STRING_ASK(),
                                                CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel);
        if (answer == CMessageBox::Cancel)
            return;
        if (answer == CMessageBox::Yes) {
            // If saving was broken off, the plan stays as it is rather than being cleared.
            if (!savePlanFile())
                return;
        } else {
            // The operator gave up the changes, so the flag must not raise the same question again
            // for the empty plan.
            m_bModified = false;
        }
    }
    clearPlan();
    m_planName.clear();
    ui->edit_PlanName->clear();
}

void CMultiFileMarkDlg::on_btn_OpenPlan_clicked()
{
    if (m_bModified) {
        const int answer = CMessageBox::showMes(nullptr, tr("Document already exists"), CMessageBox::MSG_STRING_TIP(),
                                                CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel);
        if (answer == CMessageBox::Cancel)
            return;
        if (answer == CMessageBox::No)
            m_bModified = false;
        else if (answer == CMessageBox::Yes && !savePlanFile())
            return;
    }
    const QString path = FileDialogProxy::getOpenFileName(this, tr("Open Plan"), QString(), planFilter());
    if (!path.isEmpty())
        openPlanFile(path);
}

void CMultiFileMarkDlg::openPlanFile(const QString& path)
{
    if (path == m_planName) {
        CMessageBox::showMes(nullptr, tr("Plan already exists"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    // Checked before clearPlan(), so a path that does not exist leaves the current plan in place.
    if (!QFileInfo::exists(path)) {
        CMessageBox::showMes(nullptr, QStringLiteral("%1:%2").arg(tr("Plan does not exist"), path),
                             CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    clearPlan();
    // Set before the call because loadPlanFile() takes its path from this member; it is emptied
    // again if loading fails.
    m_planName = path;
    if (loadPlanFile()) {
        ui->edit_PlanName->setText(path);
        initTabList();
        changePreviewShapes(ui->tab_PlanWnd->currentRow(), ui->chk_Preview->isChecked(), false);
    } else {
        m_planName.clear();
    }
}

void CMultiFileMarkDlg::on_btn_SavePlan_clicked()
{
    if (m_items.empty()) {
        CMessageBox::showMes(this, tr("Cannot save empty data"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    savePlanFile();
}

// Appends an item after checking that it uses the same inputs as those already in the plan, and
// returns false with nothing changed when it is refused. Only the use of an input counts, not its
// level: 1,-1,0 fits beside 0,-1,1, but not beside 1,1,-1, where the second and third inputs
// differ in use.
bool CMultiFileMarkDlg::addItem(const MultiFileItem& added)
{
    for (const MultiFileItem& existing : m_items) {
        for (size_t j = 0; j < added.portState.size(); ++j) {
            if (inputUsed(added, j) != inputUsed(existing, j)) {
                CMessageBox::showMes(this, tr("The mask must be the same"), CMessageBox::MSG_STRING_WARN(),
                                     CMessageBox::Ok);
                return false;
            }
        }
    }
    std::shared_ptr<QovDoc> document = creatDocPtr(QString::fromStdString(added.docName));
    if (!document) {
        CMessageBox::showMes(this, tr("Please select a file"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return false;
    }
    MultiFileItem item = added;
    item.docName = documentPath(QString::fromStdString(added.docName)).toStdString();
    // Taken before the table grows, so it is both the new row and the index the item gets in the
    // lists.
    const int row = ui->tab_PlanWnd->rowCount();
    ui->tab_PlanWnd->setRowCount(row + 1);
    setTabItem(row, item);
    ui->tab_PlanWnd->setCurrentCell(row, kColumnFile);
    m_items.push_back(item);
    m_docs.push_back(document);
    m_itemObjs.push_back(getDocObjList(document));
    // Runs after the objects were added to m_itemObjs, so the new item's shapes are shown and
    // those of the row selected before are hidden.
    changePreviewShapes(ui->tab_PlanWnd->currentRow(), ui->chk_Preview->isChecked(), false);
    m_bModified = true;
    return true;
}

void CMultiFileMarkDlg::on_btn_Add_clicked()
{
    // Refreshes m_param from the widgets, so the item dialog gets the trigger port chosen right
    // now.
    updateData(true);
    MultiFileMarkItemDlg dialog(nullptr);
    dialog.m_nTriggerPort = m_param.triggerPort;
    dialog.initialize();
    if (dialog.exec() == QDialog::Accepted)
        addItem(dialog.m_item);
}

void CMultiFileMarkDlg::on_btn_Del_clicked()
{
    const int row = ui->tab_PlanWnd->currentRow();
    if (row < 0 || row >= int(m_items.size()))
        return;
    // The objects leave the scene first, while m_itemObjs still says which ones belong to this
    // row.
    if (m_scene)
        m_scene->removeObj(m_itemObjs[size_t(row)]);
    m_items.erase(m_items.begin() + row);
    m_docs.erase(m_docs.begin() + row);
    m_itemObjs.erase(m_itemObjs.begin() + row);
    ui->tab_PlanWnd->removeRow(row);
    m_bModified = true;
}

void CMultiFileMarkDlg::swapRows(int a, int b)
{
    // The texts are written crosswise from the lists before these are swapped; after the swap the
    // same two calls would write the old order back.
    setTabItem(a, m_items[size_t(b)]);
    setTabItem(b, m_items[size_t(a)]);
    std::swap(m_items[size_t(a)], m_items[size_t(b)]);
    std::swap(m_docs[size_t(a)], m_docs[size_t(b)]);
    std::swap(m_itemObjs[size_t(a)], m_itemObjs[size_t(b)]);
}

void CMultiFileMarkDlg::on_btn_Up_clicked()
{
    const int row = ui->tab_PlanWnd->currentRow();
    if (row <= 0 || row >= int(m_items.size()))
        return;
    swapRows(row - 1, row);
    // The selection follows the moved item. Its objects moved with it in m_itemObjs, so the
    // preview needs no update.
    ui->tab_PlanWnd->setCurrentCell(row - 1, kColumnFile);
    m_bModified = true;
}

void CMultiFileMarkDlg::on_btn_Down_clicked()
{
    updateData(true);
    const int row = ui->tab_PlanWnd->currentRow();
    if (row < 0 || row + 1 >= int(m_items.size()))
        return;
    swapRows(row, row + 1);
    ui->tab_PlanWnd->setCurrentCell(row + 1, kColumnFile);
    m_bModified = true;
}

void CMultiFileMarkDlg::on_btn_Motify_clicked()
{
    updateData(true);
    const int row = ui->tab_PlanWnd->currentRow();
    if (row < 0 || row >= int(m_items.size())) {
        CMessageBox::showMes(this, tr("Please select a item"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    MultiFileMarkItemDlg dialog(nullptr);
    dialog.m_nTriggerPort = m_param.triggerPort;
    dialog.m_item = m_items[size_t(row)];
    dialog.initialize();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new document is opened before anything is removed, so a cancelled dialog or a bad path
    // leaves the old item whole.
    std::shared_ptr<QovDoc> document = creatDocPtr(QString::fromStdString(dialog.m_item.docName));
    if (!document) {
        CMessageBox::showMes(this, tr("Please select a file"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    MultiFileItem item = dialog.m_item;
    item.docName = documentPath(QString::fromStdString(item.docName)).toStdString();
    if (m_scene)
        m_scene->removeObj(m_itemObjs[size_t(row)]);
    setTabItem(row, item);
    ui->tab_PlanWnd->setCurrentCell(row, kColumnFile);
    m_items[size_t(row)] = item;
    m_docs[size_t(row)] = document;
    // Old objects were removed above and new ones are made here, because the item may now name
    // another document or one whose content has changed.
    m_itemObjs[size_t(row)] = getDocObjList(document);
    changePreviewShapes(row, ui->chk_Preview->isChecked(), false);
    m_bModified = true;
}

void CMultiFileMarkDlg::on_btn_ResetCount_clicked()
{
    if (m_items.empty())
        return;
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i].markCount = 0;
        setTabItem(int(i), m_items[i]);
    }
    // The device's own count is reset along with the plan's, if a client is there to do it.
    if (CApp::instance() != nullptr && CApp::instance()->m_client)
        CApp::instance()->m_client->resetCount(QovDevMgr::instance()->getCurrentDev());
}

// Ends the run and brings the dialog back to editing: the controls are unlocked and the state
// column is emptied, since its texts described the run.
void CMultiFileMarkDlg::stopRun()
{
    qovMultiFileMgr::instance()->stopMark();
    m_bMarking = false;
    updateMarkStateUI(false);
    for (int row = 0; row < ui->tab_PlanWnd->rowCount(); ++row)
        ui->tab_PlanWnd->setItem(row, kColumnState, new QTableWidgetItem(QString()));
}

// Starts a run, or stops the one that is on. All checks and questions come before the first change
// of state, so each early return leaves the dialog ready for editing.
void CMultiFileMarkDlg::on_btn_Mark_clicked()
{
    if (m_bMarking) {
        stopRun();
        return;
    }
    std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getCurrentDev();
    updateData(true);
    if (m_items.empty()) {
        CMessageBox::showMes(nullptr, tr("Data is Null"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    if (!dev) {
        CMessageBox::showMes(nullptr, tr("invalid"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    // Each plan's document writes its record files only with the operator's consent.
    for (const std::shared_ptr<QovDoc>& doc : m_docs)
        if (!record_files::confirmMarking(this, doc))
            return;
    // Without a mark control the state column starts from -1, the same value a failure report
    // carries.
    int state = -1;
    if (auto control = dev->getMarkCtrl())
        state = control->getMarkStateData().markState;
    for (int row = 0; row < ui->tab_PlanWnd->rowCount(); ++row)
        ui->tab_PlanWnd->setItem(row, kColumnState, new QTableWidgetItem(Translate::markStateString(state)));
    // Set before doMark(), because slot_devMarkstateMulit() calls stopRun() on a failure report
    // only while this is true.
    m_bMarking = true;
    updateMarkStateUI(true);

    QovMarkCtrlData ctrl;
    ctrl.markType = 1;
    ctrl.bAsyn = true;
    ctrl.bOnline = true;
    ctrl.markCount = 1;
    ctrl.bContinuousMark = false;
    ctrl.bSelectMark = false;
    ctrl.bRedLightMark = false;
    ctrl.bSimulateMark = false;
    ctrl.bNoLightMode = false;
    ctrl.pointTime = 100;
    ctrl.extParam.clear();
    ctrl.mrPara.clear();
    qovMultiPar request;
    request.samePortMode = m_param.samePort;
    request.triggerPort = m_param.triggerPort;
    request.items = m_items;
    request.docs = m_docs;
    // The current device may have changed since the dialog was opened, so the inputs are claimed
    // again for the one about to run.
    takeStartInputs(dev);
    qovMultiFileMgr::instance()->doMark(dev, ctrl, request);
}

void CMultiFileMarkDlg::on_chk_Preview_clicked()
{
    changePreviewShapes(ui->tab_PlanWnd->currentRow(), ui->chk_Preview->isChecked(), false);
}

void CMultiFileMarkDlg::on_chk_PreviewAll_clicked()
{
    changePreviewShapes(ui->tab_PlanWnd->currentRow(), ui->chk_Preview->isChecked(), false);
}

void CMultiFileMarkDlg::on_tab_PlanWnd_cellClicked(int row, int)
{
    changePreviewShapes(row, ui->chk_Preview->isChecked(), false);
}

// Checks a newly chosen trigger port against the stop inputs, the door input and the inputs used
// by the plan's items, and falls back to "NULL" on a conflict. Index 3 means port 2; "NULL" and an
// empty box need no check. The choice reaches m_param later, through updateData(true).
void CMultiFileMarkDlg::on_comb_TriggerPort_currentIndexChanged(int index)
{
    if (index <= 0)
        return;
    const int port = index - 1;
    const QovIOPortExtParam io =
        QovParamMgr::instance()->getTolmParam(QovDevMgr::instance()->getCurrentDev()).tolmExtParam.IOExtPara;
    auto refuse = [this](const QString& text, QWidget* parent) {
        CMessageBox::showMes(parent, text, CMessageBox::MSG_STRING_WARN(), CMessageBox::Ok);
        // Keeps the fallback to "NULL" from calling this slot again.
        const QSignalBlocker quiet(ui->comb_TriggerPort);
        ui->comb_TriggerPort->setCurrentIndex(0);
    };
    for (const GpiPar& stop : io.stopMarkGpi) {
        if (stop.bEnable && stop.index == port) {
            refuse(tr("Conflict with stop marking input port"), this);
            return;
        }
    }
    if (io.doorGpi.bEnable && io.doorGpi.index == port) {
        refuse(Translate::inPutPortConflictString(0), this);
        return;
    }
    for (const MultiFileItem& item : m_items) {
        if (inputUsed(item, size_t(port))) {
            refuse(tr("Port conflict!") + QLatin1Char('\n') + QString::fromStdString(item.docName), nullptr);
            return;
        }
    }
}

void CMultiFileMarkDlg::closeEvent(QCloseEvent* event)
{
    // Ignored at first, so each early return below keeps the dialog open; the base class gets the
    // event only after the questions are settled.
    event->ignore();
    // The run stops before the question is asked, so it stays stopped even if the operator then
    // cancels the closing.
    if (m_bMarking)
        stopRun();
    if (m_bModified) {
        const int answer = CMessageBox::showMes(nullptr, tr("The Plan Has Been Modified, Is It Saved?"),
                                                CMessageBox::MSG_STRING_TIP(),
                                                CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel);
        if (answer == CMessageBox::Cancel)
            return;
        if (answer == CMessageBox::Yes) {
            if (!savePlanFile())
                return;
        } else {
            m_bModified = false;
        }
    }
    // The settings are stored on closing even when the list itself did not change.
    updateData(true);
    CDialog::closeEvent(event);
}

// Shows a reported state in the row of the document it names and counts finished pieces. A state
// of -1 is a failure of the run as a whole: it is told to the operator and ends the run without
// looking for a row. A name that matches no item is ignored.
void CMultiFileMarkDlg::slot_devMarkstateMulit(DevPar, MarkState state, MarkState oldState, QString name)
{
    const int now = static_cast<int>(state);
    const QString text = Translate::markStateString(now);
    if (now == -1) {
        CMessageBox::showMes(this, text, CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        if (m_bMarking)
            stopRun();
        return;
    }
    const std::string utf8 = name.toStdString();
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].docName != utf8)
            continue;
        // Only the step from state 5 to state 0 counts as a piece, so repeated reports of 0 add
        // nothing: a count of 7 becomes 8 once. The new count also makes the plan modified, so
        // closing will ask to save it.
        if (now == 0 && static_cast<int>(oldState) == 5) {
            ++m_items[i].markCount;
            m_bModified = true;
            ui->tab_PlanWnd->setItem(int(i), kColumnCount, new QTableWidgetItem(QString::number(m_items[i].markCount)));
        }
        ui->tab_PlanWnd->setItem(int(i), kColumnState, new QTableWidgetItem(text));
        return;
    }
}

// Tells the operator about an open door, a laser alarm or a stop input. It only shows the message
// and leaves the run alone; changes of state arrive through slot_devMarkstateMulit().
void CMultiFileMarkDlg::slot_devMsg(DevPar, int32_t code, QString text, QString)
{
    if (code == kDoorOpen || code == kLaserAlarm) {
        CMessageBox::showMes(this, Translate::qovErrorString(code), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    if (code != kStopInput)
        return;
    QString message = Translate::qovErrorString(kStopInput);
    bool ok = false;
    // For a stop input the text carries the input's number. "2" adds the message configured for
    // input 2, while text that is no number or lies outside the array's range leaves the general
    // message as it is.
    const int n = text.toInt(&ok, 10);
    if (ok && n >= 0 && n < int(QovIOPortExtParam::kStopInputs)) {
        const QovTolmParam record =
            QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
        message += QString::fromStdString(record.tolmExtParam.IOExtPara.stopMarkMsg[n]);
    }
    CMessageBox::showMes(this, message, CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
}
