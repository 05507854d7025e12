/*
 * Turns a marking job into segments: the caller's shapes are copied into a private document, shown
 * with cut lines over them, and the final line positions become the division steps of the run.
 * SetDoc() creates the document and the scene the other steps work on. They share m_rect, the
 * range of the shapes to mark: updateRange() sets it, the preview spreads lines over it, and
 * prepareJob() measures the steps against it. Lines the operator moves, adds or deletes live only
 * in the scene until prepareJob() reads them back, and a new preview replaces them with evenly
 * generated ones.
 */
#include "CDlgAxisSplitMark.h"

#include "ui_CDlgAxisSplitMark.h"

#include "CSplitLineScene.h"
#include "editor/DocScene.h"
#include "splitCutLines.h"

#include "qovlink/qovDoc.h"

CDlgAxisSplitMark::CDlgAxisSplitMark(QWidget* parent)
    : RotaryMarkDialog(parent, kMarkAxDiv, "MT_AXIS_DIVISION"), ui(new Ui::CDlgAxisSplitMark)
{
    ui->setupUi(this);
    setupStyleSheet();
    ui->view->setAnchorsUnderMouse(true);
    ui->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The base class gets at the form through these pointers, so they can be filled in only once
    // setupUi() has created the widgets.
    Controls c;
    c.redLight = ui->btn_RedLight;
    c.mark = ui->btn_Mark;
    c.emergencyStop = ui->btn_emergencyStop;
    c.home = ui->btn_extAxiToZero;
    c.total = ui->edit_Total;
    c.count = ui->edit_Count;
    c.time = ui->edit_MarkTime;
    c.state = ui->lab_MarkState;
    c.continuous = ui->chk_ContinuousMark;
    c.select = ui->chk_SelectMark;
    c.inportMark = ui->chk_InportMark;
    c.inport = ui->comb_Inport;
    c.axis = ui->comb_AxisID;
    c.dir = ui->comb_AxisDir;
    c.moveStep = ui->edit_MoveStep;
    c.parameterControls = {ui->gbox_AxisParam, ui->gbox_part,     ui->gbox_markpara, ui->btn_Preview,
                           ui->btn_left,       ui->edit_MoveStep, ui->btn_right,     ui->btn_extAxiToZero};
    setControls(c);
}

CDlgAxisSplitMark::~CDlgAxisSplitMark()
{
    // Has to come before any deletion: the base destructor runs only when ui, the scene and m_ctrl
    // are already gone.
    stopAndWaitMove();
    if (m_scene != nullptr) {
        // The scene was created without a parent, so this dialog deletes it, after taking it off
        // the view.
        ui->view->setScene(nullptr);
        delete m_scene;
    }
    delete ui;
}

void CDlgAxisSplitMark::readOwnControls()
{
    m_ctrl.stepLen = static_cast<float>(ui->edit_Step->value());
    m_ctrl.diameter = static_cast<float>(ui->edit_Diameter->value());
    m_ctrl.bDivMark = ui->chk_CutLineMark->isChecked();
    m_ctrl.bToZero = ui->chk_MarkToZero->isChecked();
    m_ctrl.bRedMarkToZero = ui->chk_RedLightToZero->isChecked();
}

void CDlgAxisSplitMark::showOwnControls()
{
    // The setters below would otherwise fire slot_updateData while the remaining controls still
    // show the old values.
    const QSignalBlocker b1(ui->edit_Step), b2(ui->edit_Diameter), b3(ui->chk_CutLineMark), b4(ui->chk_MarkToZero),
        b5(ui->chk_RedLightToZero);
    ui->edit_Step->setValue(m_ctrl.stepLen);
    ui->edit_Diameter->setValue(m_ctrl.diameter);
    ui->chk_CutLineMark->setChecked(m_ctrl.bDivMark);
    ui->chk_MarkToZero->setChecked(m_ctrl.bToZero);
    ui->chk_RedLightToZero->setChecked(m_ctrl.bRedMarkToZero);
}

void CDlgAxisSplitMark::connectOwnEditors()
{
    connect(ui->edit_Step, &QLineEdit::textChanged, this, &CDlgAxisSplitMark::slot_updateData);
    connect(ui->edit_Diameter, &QLineEdit::textChanged, this, &CDlgAxisSplitMark::slot_updateData);
    for (QCheckBox* box : {ui->chk_CutLineMark, ui->chk_MarkToZero, ui->chk_RedLightToZero})
        connect(box, &QCheckBox::stateChanged, this, &CDlgAxisSplitMark::slot_updateData);
}

void CDlgAxisSplitMark::SetDoc(DocScene* source)
{
    // A repeated call starts afresh: the old scene goes first, before m_doc is replaced by the new
    // document.
    if (m_scene != nullptr) {
        ui->view->setScene(nullptr);
        delete m_scene;
        m_scene = nullptr;
    }
    m_doc = std::make_shared<QovDoc>();
    m_scene = new CSplitLineScene(m_doc, ui->view, nullptr);
    m_selectedShapes.clear();
    if (source != nullptr && source->m_doc) {
        for (const auto& shape : source->m_doc->getShapeList()) {
            if (!shape)
                continue;
            // Selection is read from the source shape, but the list keeps the copy, so later
            // selection changes act on the preview document alone.
            std::shared_ptr<ShapeEntity> copy = m_doc->createShape(*shape);
            if (copy && shape->isSelected())
                m_selectedShapes.push_back(copy);
        }
    }
    m_doc->setShapeSelected(m_selectedShapes, m_ctrl.bSelectMark);
    // Clears the history after the copying, so the filled document is the starting point of the
    // preview.
    m_doc->actionMgr().clearHistory();
    m_scene->m_bMouseEnabled = false;
    ui->view->setScene(m_scene);
    m_scene->readDocumentObject({});
    ui->view->setViewElementVisible(static_cast<EN_View_Element>(2), false);
    // The order matters: the range needs the copied shapes and the selection list, and both the
    // zoom and the generated lines use the resulting m_rect.
    updateRange();
    fitPreview();
    on_btn_Preview_clicked();
}

// A range without width or height counts as empty and gives a 5 by 5 square at the origin.
void CDlgAxisSplitMark::fitPreview()
{
    // m_rect is (left, top, width, height); the view takes (left, bottom, width, height).
    const QRectF shown = m_rect.isEmpty()
                             ? QRectF(0, 0, 5, 5)
                             : QRectF(m_rect.x(), m_rect.y() - m_rect.height(), m_rect.width(), m_rect.height());
    ui->view->zoomRect(shown, 10);
}

void CDlgAxisSplitMark::showEvent(QShowEvent* event)
{
    RotaryMarkDialog::showEvent(event);
    // The view has its real size only now.
    if (m_scene != nullptr)
        fitPreview();
}

// Takes the selected shapes only if the option is on and there are some, otherwise the whole
// document. The rectangle is stored by its upper edge: shapes from y = 10 to y = 30 give y = 30
// and height 20, from which fitPreview() gets back the bottom, 30 - 20 = 10.
void CDlgAxisSplitMark::updateRange()
{
    const RectF2d r = (!m_selectedShapes.empty() && m_ctrl.bSelectMark) ? m_selectedShapes.getRange()
                                                                         : m_doc->getShapeList().getRange();
    m_rect = QRectF(r.x, r.y + r.height, r.width, r.height);
}

bool CDlgAxisSplitMark::GetCutLinePos(std::vector<float>& out, const QRectF& range) const
{
    return axismark::cutLinePositions(m_ctrl.mainDir, m_ctrl.stepLen, range, out);
}

void CDlgAxisSplitMark::GetDivStep(const std::vector<float>& cuts, std::vector<float>& steps,
                                   const QRectF& range) const
{
    axismark::divisionSteps(m_ctrl.mainDir, cuts, range, steps);
}

// A refused step leaves the lines drawn before untouched. Otherwise the direction must reach the
// scene before initialize(), which uses it to place each line.
void CDlgAxisSplitMark::on_btn_Preview_clicked()
{
    updateData(true);
    std::vector<float> lines;
    if (!GetCutLinePos(lines, m_rect)) {
        showTip(tr("运动步长必须大于0，且分割线不能超过%1条").arg(axismark::kMaxCutLines));
        return;
    }
    if (m_scene == nullptr)
        return;
    m_scene->m_dir = m_ctrl.mainDir;
    m_scene->setCutLine(lines);
    m_scene->initialize();
}

void CDlgAxisSplitMark::on_chk_SelectMark_clicked()
{
    m_ctrl.bSelectMark = ui->chk_SelectMark->isChecked();
    if (!m_doc)
        return;
    // The range depends on this option, so it is worked out again after the selection has changed.
    m_doc->setShapeSelected(m_selectedShapes, m_ctrl.bSelectMark);
    updateRange();
}

void CDlgAxisSplitMark::on_chk_InportMark_clicked()
{
    m_ctrl.bInportMark = ui->chk_InportMark->isChecked();
    ui->comb_Inport->setVisible(m_ctrl.bInportMark);
}

// Takes the positions from the scene's line items, so hand edits count; without a scene the list
// of cuts is empty. Red light and marking get the same steps, as the argument is ignored.
bool CDlgAxisSplitMark::prepareJob(bool)
{
    updateData(true);
    const std::vector<float> cuts = m_scene != nullptr ? m_scene->getCutLine() : std::vector<float>();
    GetDivStep(cuts, m_ctrl.vDivStep, m_rect);
    return true;
}

// Fails when currentSceneDoc() has no document to give; the red light run uses the preview copy
// instead.
bool CDlgAxisSplitMark::markDocument(std::shared_ptr<QovDoc>& doc)
{
    doc = currentSceneDoc();
    return doc != nullptr;
}
