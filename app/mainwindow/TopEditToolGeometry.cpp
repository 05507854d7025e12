// The top edit tool bar following the current document: the five geometry fields of the
// selection and their range colouring, typed values applied through the scene, the enabling of
// every button by selection, the fill and array switches, the zoom combo and the main actions
// the bar sends on.
#include "TopEditTool.h"

#include "MainAct.h"
#include "TopButton.h"
#include "canvas/InteractiveObject.h"
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "foundation/UiParam.h"
#include "properties/FillDialog.h"
#include "ui_TopEditTool.h"

#include "param/defaultParamMgr.h"
#include "qovlink/qovDoc.h"
#include "shape/shapeEntity.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <initializer_list>
#include <cstdlib>
#include <typeinfo>

namespace {

// Keeps the bar in step with the current document's selection and carries edits back to the scene.
// A document change arrives in on_docChanged and goes through updateObj, which writes the fields
// and switches first and then sets the enabling. Typed values take the other way, from the
// editingFinished slots through setPosition, setSize or setAngle into the scene, while commands
// leave as main-action ids. Refreshes write to the fields and the zoom combo with signals blocked,
// so that they do not count as user input. A null m_docScene means no document.
constexpr int kGroupItem = 22;
constexpr int kPictureItem = 11;
// The full value is 65547. Some tests compare it whole, while the single-selection branch of
// refreshEnabling compares the low byte, which is 11.
constexpr int kPictureItemType = 65536 + kPictureItem;  // the toolkit's first user type + 11

// A length as the fields show it: two decimals when it has a fractional part (in single
// precision), else a whole number.
QString lengthText(double value)
{
    // Going to single precision drops the noise of double arithmetic: 10.0000000001 becomes 10 and
    // shows as "10", while 12.5 shows as "12.50".
    float v = float(value);
    if (v == 0)
        v = 0;  // no "-0"
    if (std::fabs(v - std::trunc(v)) >= 1.1920929e-7f)
        return QString::number(double(v), 'f', 2);
    return QString::number(double(v), 'f', 0);
}

// An angle with one decimal when it has a tenth, else a whole number (29.9999998 shows 30).
QString angleText(double value)
{
    // Rounding comes before the test for a whole number, so 29.96 becomes 30 and shows "30", while
    // 45.25 becomes 45.3. A small negative such as -0.04 rounds to minus zero, which the next step
    // clears.
    double tenths = std::round(value * 10) / 10;
    if (tenths == 0)
        tenths = 0;  // no "-0"
    if (tenths != std::trunc(tenths))
        return QString::number(tenths, 'f', 1);
    return QString::number(tenths, 'f', 0);
}

bool isFrozen(const QSharedPointer<InteractiveObject>& obj)
{
    // A hidden object counts as locked: neither is to be edited from the bar.
    return obj->isLock() || !obj->isItemVisible();
}

void setEnabledIfChanged(QWidget* widget, bool on)
{
    if (widget->isEnabled() != on)
        widget->setEnabled(on);
}

}  // namespace

void TopEditTool::on_currentDoc_changed(DocSceneHandle doc)
{
    // The old document's connection goes before the handle changes; otherwise every document
    // visited would keep refreshing the bar. Disconnecting an empty connection does nothing.
    disconnect(m_docChangedConnection);
    m_docScene = doc;
    if (m_docScene.isNull()) {
        updateObj();
        return;
    }
    m_docChangedConnection = connect(m_docScene.data(), &Scene::signal_doc_changed, this, &TopEditTool::on_docChanged);
    // The document's own id passes the filter in on_docChanged, so the bar refreshes at once
    // instead of waiting for the first change.
    on_docChanged(QString::fromStdString(m_docScene->uuid()));
}

void TopEditTool::on_docChanged(QString id)
{
    // A change reported for another document is ignored. Without a current document any id passes,
    // and updateObj then clears the fields.
    if (!m_docScene.isNull() && id != QString::fromStdString(m_docScene->uuid()))
        return;
    updateObj();
}

void TopEditTool::updateObj()
{
    // This comes before the null test because it also blanks the fields when no document is left.
    // It also precedes refreshEnabling, whose result stands where both set a widget: with two
    // unlocked shapes chkbFill is disabled here and enabled there.
    updateObjGeometry();
    if (m_docScene.isNull() || m_docScene->m_doc == nullptr)
        return;
    if (DocView* view = m_docScene->view()) {
        // Unblocked, the new text would go back out as a zoom request. A view at 66.7 percent
        // shows "66%" and would be pulled to 0.66.
        const QSignalBlocker block(ui->cbbScale);
        ui->cbbScale->setEditText(QString::asprintf("%d%%", int(view->zoomPercent())));
    }
    ActionMgr& history = m_docScene->m_doc->actionMgr();
    ui->tbtnUndo->setEnabled(!history.undoList().empty());
    ui->tbtnRedo->setEnabled(!history.redoList().empty());
    refreshEnabling();
}

void TopEditTool::refreshEnabling()
{
    // These three start disabled, and the branches below enable them where the selection allows
    // it. With nothing selected they stay off.
    ui->tbtnGroup->setEnabled(false);
    ui->tbtnGroupUn->setEnabled(false);
    ui->tbtnOutline->setEnabled(false);
    // Nothing to ungroup until a group is found below.
    m_menus->ungroupAction()->setEnabled(false);
    const InteractiveObjectList selection = m_docScene->selectedObjList(false);
    const int n = int(selection.size());
    bool frozen = false;
    if (n == 1) {
        const QSharedPointer<InteractiveObject>& obj = selection.front();
        ui->tbtnGroup->setEnabled(false);
        if (isFrozen(obj)) {
            frozen = true;
        } else {
            // The low byte carries the item number: for a picture, 65547 & 0xff gives 11.
            const int item = obj->type() & 0xff;
            m_menus->ungroupAction()->setEnabled(item == kGroupItem);
            ui->tbtnGroupUn->setEnabled(item == kGroupItem);
            ui->tbtnInvert->setEnabled(item != kPictureItem);
            ui->tbtnOutline->setEnabled(item != kPictureItem);
        }
    } else if (n >= 2) {
        ui->tbtnInvert->setEnabled(false);
        m_menus->ungroupAction()->setEnabled(false);
        ui->tbtnGroup->setEnabled(true);
        ui->tbtnOutline->setEnabled(true);
        for (const auto& obj : selection) {
            // One unlocked picture in the selection is enough to turn off Group and Outline for
            // all of it.
            if (!isFrozen(obj) && obj->type() == kPictureItemType) {
                ui->tbtnGroup->setEnabled(false);
                ui->tbtnOutline->setEnabled(false);
            }
        }
    }

    // frozen is set only for a single object; with several selected, the count alone decides ok.
    const bool ok = n > 0 && !frozen;
    m_menus->groupAction()->setEnabled(n >= 2);
    // tbtnInvert is in this list, so the value given to it above is overwritten here. The last
    // block of the method turns it off again for pictures.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->tbtnArray, ui->locationWidget, ui->lblX, ui->ledtX, ui->lblY, ui->ledtY, ui->sizeWidget,
             ui->lblWidth, ui->ledtWidth, ui->lblHeight, ui->ledtHeight, ui->btnLockWH, ui->btnRotate,
             ui->ledtRotate, ui->fillWidget, ui->chkbFill, ui->label_Fill, ui->pbtnFillSetup, ui->tbtnInvert,
             ui->btCenter})
        widget->setEnabled(ok);
    // The container stays enabled for a single frozen object, while ledtRotate and btnRotate
    // follow ok in the loop above.
    ui->rotateWidget->setEnabled(n > 0);
    for (QWidget* widget : std::initializer_list<QWidget*>{ui->arrayWidget, ui->chkbArray, ui->pbtnArraySetup})
        widget->setEnabled(ok && n == 1);
    // Align needs at least two objects, Combine exactly two and Array exactly one. Three objects
    // therefore enable Align and leave the other two off.
    ui->tbtnAlign->setEnabled(ok && n >= 2);
    ui->tbtnMerge->setEnabled(ok && n == 2);

    if (n > 0 && !isFrozen(selection.front())) {
        // The first object stands for the whole selection. setChecked does not emit clicked, so
        // on_LockAct is not run and no lock command goes out.
        ui->btnLockWH->setChecked(selection.front()->isWHLock());
        for (const auto& obj : selection) {
            if (!isFrozen(obj) && obj->type() == kPictureItemType) {
                // This has to come after the general loops, which would otherwise enable these
                // widgets again. Disabling a container also disables the fields inside it.
                for (QWidget* widget :
                     std::initializer_list<QWidget*>{ui->fillWidget, ui->arrayWidget, ui->tbtnInvert, ui->tbtnMerge})
                    widget->setEnabled(false);
            }
        }
    }
}

void TopEditTool::updateObjGeometry()
{
    // ok stays false without a document, so one test below covers both that case and an empty
    // selection.
    bool ok = false;
    const QRectF bound = m_docScene.isNull() ? QRectF() : m_docScene->selectedItemsBoundray(&ok);
    if (!ok) {
        // Nothing selected (or no document): the fields show nothing rather than what an object
        // deleted or left in another document had.
        for (QLineEdit* edit : {ui->ledtX, ui->ledtY, ui->ledtWidth, ui->ledtHeight, ui->ledtRotate}) {
            const QSignalBlocker block(edit);
            edit->clear();
        }
        // An empty field is not a number and would be marked red by a range check, so the fields
        // are shown as valid instead.
        m_fields.showAllValid();
        return;
    }
    {
        const QSignalBlocker bx(ui->ledtX), by(ui->ledtY), bw(ui->ledtWidth), bh(ui->ledtHeight);
        // X and Y show the centre, not the corner: a left edge of 10 with a width of 40 gives 30.
        // fetchGeometry reverses this.
        ui->ledtX->setText(lengthText(bound.left() + bound.width() / 2));
        ui->ledtY->setText(lengthText(bound.top() + bound.height() / 2));
        ui->ledtWidth->setText(lengthText(bound.width()));
        ui->ledtHeight->setText(lengthText(bound.height()));
    }

    const InteractiveObjectList selection = m_docScene->selectedObjList(false);
    bool fill = false;
    bool array = false;
    bool available = false;
    if (selection.size() == 1) {
        const auto& obj = selection.front();
        const std::shared_ptr<ShapeEntity> shape = obj->sdk_shape();
        {
            const QSignalBlocker block(ui->ledtRotate);
            ui->ledtRotate->setText(angleText(shape ? shape->angle : 0.0));
        }
        // Pictures and objects without a shape leave available false, which turns off the fill and
        // array switches at the end of this method.
        if (obj->type() != kPictureItemType && shape) {
            fill = shape->getFillParam().isFillEnabled();
            array = shape->getArrayParam().enabled;
            available = true;
        }
    } else if (selection.size() > 1) {
        // For several objects the fill switch is checked only if each one is filled; the first
        // without a fill ends the search. The array switch stays unchecked.
        fill = true;
        for (const auto& obj : selection) {
            const std::shared_ptr<ShapeEntity> shape = obj->sdk_shape();
            if (!shape || !shape->getFillParam().isFillEnabled()) {
                fill = false;
                break;
            }
        }
    }
    if (ui->chkbFill->isChecked() != fill) {
        const QSignalBlocker block(ui->chkbFill);
        ui->chkbFill->setChecked(fill);
    }
    if (ui->chkbArray->isChecked() != array) {
        const QSignalBlocker block(ui->chkbArray);
        ui->chkbArray->setChecked(array);
    }
    setEnabledIfChanged(ui->ledtRotate, !selection.empty());
    setEnabledIfChanged(ui->chkbFill, available);
    setEnabledIfChanged(ui->label_Fill, available);
    setEnabledIfChanged(ui->chkbArray, available);

    // The texts were set with signals blocked, so no listener has checked them. Without this call
    // a field could keep the red of its earlier value.
    m_fields.verifyAll();
}

bool TopEditTool::verifyEditValueValid(QLineEdit& edit, QColor normal) { return GeometryFields::verify(edit, normal); }

void TopEditTool::setItemEnabled(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui->fillWidget, ui->locationWidget, ui->rotateWidget,
                                                            ui->scaleWidget, ui->sizeWidget, ui->label_Rotate})
        widget->setEnabled(on);
    // On a layout, setEnabled switches its arranging of the items, not the widgets in it.
    ui->horizontalLayout_7->setEnabled(on);
    ui->horizontalLayout_8->setEnabled(on);
}

void TopEditTool::setStateStatus(const UiParam& settings)
{
    // The entries are taken from m_menus directly, not through mainMenus(), so this call does not
    // force the main menu to be filled. Entries not made yet are null and are passed over.
    if (m_menus->rulerAction() != nullptr)
        m_menus->rulerAction()->setChecked(settings.showRuler);
    if (m_menus->gridAction() != nullptr)
        m_menus->gridAction()->setChecked(settings.showGrid);
}

QRectF TopEditTool::fetchGeometry() const
{
    const double x = ui->ledtX->text().toFloat();
    const double y = ui->ledtY->text().toFloat();
    const double w = ui->ledtWidth->text().toFloat();
    const double h = ui->ledtHeight->text().toFloat();
    // X 30, Y 20, W 40 and H 10 give the rectangle (10, 15, 40, 10). An empty or non-numeric field
    // counts as 0.
    return QRectF(x - w / 2, y - h / 2, w, h);
}

void TopEditTool::setPosition(QObject*)
{
    if (m_docScene.isNull())
        return;
    const QRectF typed = fetchGeometry();
    const QSignalBlocker bx(ui->ledtX), by(ui->ledtY);
    // Adding half the size back undoes the subtraction in fetchGeometry, so the scene gets the
    // typed centre whatever the size fields hold.
    m_docScene->moveTo(QPointF(typed.left() + typed.width() / 2, typed.top() + typed.height() / 2));
}

void TopEditTool::setSize(QObject*, bool widthChanged)
{
    if (m_docScene.isNull())
        return;
    const QRectF typed = fetchGeometry();
    double width = typed.width();
    double height = typed.height();
    // With the lock on, the untouched field's text is ignored and its side is worked out from the
    // real bounds. A 40 by 20 selection with 60 typed as the width becomes 60 by 30.
    if (ui->btnLockWH->isChecked()) {
        bool ok = false;
        const QRectF bound = m_docScene->selectedItemsBoundray(&ok);
        // This also guards the divisions below against a zero side. With the lock on, a flat
        // selection such as a horizontal line is left as it is.
        if (!ok || bound.isEmpty())
            return;
        // The typed side stands; the other follows the selection's proportions.
        if (widthChanged)
            height = float(bound.height() * width / bound.width());
        else
            width = float(bound.width() * height / bound.height());
    }
    const QSignalBlocker bw(ui->ledtWidth), bh(ui->ledtHeight);
    m_docScene->setSize(QSizeF(width, height));
}

bool TopEditTool::setAngle(double angle)
{
    if (m_docScene.isNull())
        return false;
    const QSignalBlocker block(ui->ledtRotate);
    m_docScene->rotate(float(angle), nullptr);
    // True means that a scene was there to take the angle, not that the angle changed anything.
    return true;
}

// setupUi binds this slot and its neighbours through the pattern on_object_signal. Renaming the
// slot or the form's field cuts the link without a compile error.
void TopEditTool::on_ledtX_editingFinished() { setPosition(ui->ledtX); }

void TopEditTool::on_ledtY_editingFinished() { setPosition(ui->ledtY); }

void TopEditTool::on_ledtWidth_editingFinished() { setSize(ui->ledtWidth, true); }

void TopEditTool::on_ledtHeight_editingFinished() { setSize(ui->ledtHeight, false); }

void TopEditTool::on_ledtRotate_editingFinished()
{
    // Return or Enter applies the angle; leaving the field does not.
    if (!ui->ledtRotate->hasFocus())
        return;
    setAngle(ui->ledtRotate->text().toFloat());
}

void TopEditTool::on_btnRotate_clicked() { setAngle(0); }

// Unchecked sends ACT_EDIT_WHUNLOCK itself; checked flips its lowest bit and sends the
// neighbouring id. The ids of the lock and unlock actions must therefore keep differing in that
// bit alone.
void TopEditTool::on_LockAct(bool checked) { emit signal_mainAct(int(checked) ^ ACT_EDIT_WHUNLOCK); }

void TopEditTool::on_ToCenterAct() { emit signal_mainAct(ACT_EDIT_TOORIGIN); }

void TopEditTool::on_ObjZoomInAct() { emit signal_mainAct(ACT_EDIT_ENLARGE); }

void TopEditTool::on_ObjZoomOutAct() { emit signal_mainAct(ACT_EDIT_SHRINK); }

void TopEditTool::on_fillSetup(bool) { emit signal_mainAct(ACT_EDIT_FILL); }

void TopEditTool::on_arraySetup(bool) { emit signal_mainAct(ACT_EDIT_ARRAY); }

void TopEditTool::on_FillAct(bool checked)
{
    if (m_docScene.isNull())
        return;
    FillParam settings;
    if (!m_docScene->getSelectedObjsFillParam(settings))
        return;
    if (checked) {
        // Qt stacks override cursors, so this call needs the matching restore below; a return
        // added in between would leave the wait cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ui->chkbFill->setEnabled(false);
        ui->label_Fill->setEnabled(false);
        // The type's name is the key for both reading and storing the default. The name depends on
        // the compiler, and a renamed type would no longer find its stored values.
        const char* key = typeid(FillParam).name();
        if (DefaultParamMgr::getDefaultValueEx(key, &settings) != 0) {
            // First use: one layer of close lines over the whole object.
            settings.enableEdge = false;
            settings.edgeFirst = false;
            settings.layer[0].enabled = true;
            settings.layer[0].fillType = 1;
            settings.layer[0].caclAsOne = true;
            settings.layer[0].fillAngle = 0;
            settings.layer[0].fillSpace = 0.03;
            // The values are stored as the default so that the next use finds them, but only if
            // they could be written to the node.
            if (std::shared_ptr<DefaultParamMgr> store = DefaultParamMgr::instance()) {
                SeriObject node(utils::JsonSave{});
                if (settings.save(node) == 0)
                    store->setDefaultValue(key, std::move(node));
            }
        }
        m_docScene->fillSelectedObjs(settings, FillDialog::keepObj);
        ui->chkbFill->setEnabled(true);
        ui->label_Fill->setEnabled(true);
        QApplication::restoreOverrideCursor();
    } else if (settings.isFillEnabled()) {
        // Only the enabled flags are cleared; angle, spacing and the other layer values are passed
        // on as they were.
        for (FillLayerParam& layer : settings.layer)
            layer.enabled = false;
        m_docScene->fillSelectedObjs(settings, true);
    }
    // The switch is set again from what the shapes now hold, so it does not rest on the click
    // alone.
    updateObj();
}

void TopEditTool::on_ArrayAct(bool checked)
{
    if (checked) {
        emit signal_mainAct(ACT_EDIT_ARRAY);
    } else if (!m_docScene.isNull()) {
        const InteractiveObjectList selection = m_docScene->selectedObjList(false);
        if (!selection.empty()) {
            if (const std::shared_ptr<ShapeEntity> shape = selection.front()->sdk_shape()) {
                // A copy of the first object's settings is changed and passed to the scene, so its
                // other array values are kept.
                ArrayParam settings = shape->getArrayParam();
                settings.enabled = false;
                m_docScene->array(settings, true);
            }
        }
    }
    // Checking the box merely sends the command. This refresh then shows the shape's real state,
    // so the box goes back to unchecked if no array is in place.
    updateObj();
}

void TopEditTool::on_view_scale(float scale)
{
    // Blocked so that the view's own zoom is not sent back to it as a request; the fraction is cut
    // off, so 149.9 shows "149%".
    const QSignalBlocker block(ui->cbbScale);
    ui->cbbScale->setEditText(QString::asprintf("%d%%", int(scale)));
}

void TopEditTool::on_cbbScale_currentTextChanged(const QString& text)
{
    // The leading number of the text ("150%" gives 150, no number gives 0), 1 to 1000 percent.
    double percent = std::atof(text.toUtf8().constData());
    if (percent < 1)
        percent = 1;
    if (percent > 1000)
        percent = 1000;
    // The signal carries a factor, not a percentage: "150%" sends 1.5. After the limits above,
    // "5000%" sends 10 and a text without a number sends 0.01.
    emit signal_zoomAct(float(percent / 100));
}
