/*
 * Edits a whole ArrayParam, rectangular and circular, in one form. setParam() stores a copy and
 * present() spreads it over the fields; OK runs fetch(), which reads both pages back whichever
 * type is chosen, and then accepts. The two radio buttons hold the type, and setArrayTypeUi()
 * keeps them in step with the visible page. The picture selectors carry their meaning as attached
 * values, so those inserted in the constructor have to match what present() selects and fetch()
 * reads.
 */
#include "ArrayDialog.h"

#include "foundation/CApp.h"
#include "foundation/themeResources.h"
#include "ui_ArrayDialog.h"
#include "widgets/CImageButton.h"
#include "widgets/CNumberDoubleEdit.h"
#include "widgets/QObjectBlockSignal.h"

#include <algorithm>

namespace {

// Puts the edit's whole value, held to [1, high], back as its text.
void holdCount(CNumberDoubleEdit* edit, int high)
{
    QObjectBlockSignal block(edit);
    const int v = int(edit->value());
    // The lower bound is applied last. With high at 255, a value of 300 becomes 255 and 0 becomes
    // 1.
    edit->setText(QString::number(std::max(1, std::min(v, high))));
}

}  // namespace

ArrayDialog::ArrayDialog(QWidget* parent) : CDialog(parent), ui(std::make_unique<Ui::ArrayDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &ArrayDialog::onNotifyLanguage);
    // The rectangular counts accept up to 1000 here, but are cut to 255 on typing and again in
    // fetch().
    ui->edit_rect_horCount->setRange(1, 1000, 0);
    ui->edit_rect_verCount->setRange(1, 1000, 0);
    ui->edit_rect_horSpace->setRange(0, 1000, 2);
    ui->edit_rect_verSpace->setRange(0, 1000, 2);
    ui->edit_circle_count->setRange(1, 1000, 0);
    ui->edit_circle_radius->setRange(1, 1000, 2);
    ui->edit_circle_startAngle->setRange(0, 360, 2);
    ui->edit_circle_angleSpace->setRange(0, 360, 2);

    // The values are built from bits: right adds 1, bottom adds 2 and vertical adds 4, so vertical
    // from the bottom right is 4 + 2 + 1 = 7.
    const struct {
        const char* picture;
        int value;
    } directions[] = {{"arraydir_hor_lefttop.png", 0},     {"arraydir_hor_leftbottom.png", 2},
                      {"arraydir_hor_righttop.png", 1},    {"arraydir_hor_rightbottom.png", 3},
                      {"arraydir_ver_lefttop.png", 4},     {"arraydir_ver_leftbottom.png", 6},
                      {"arraydir_ver_righttop.png", 5},    {"arraydir_ver_rightbottom.png", 7}};
    for (const auto& d : directions)
        ui->tool_rect_direction->insert(ternvale::Theme_ImageFilePath(QString::fromLatin1(d.picture)), d.value);
    ui->tool_rect_dual->insert(ternvale::Theme_ImageFilePath(QStringLiteral("arraydir_single.png")), false);
    ui->tool_rect_dual->insert(ternvale::Theme_ImageFilePath(QStringLiteral("arraydir_dual.png")), true);
    ui->tool_circle_direction->insert(ternvale::Theme_ImageFilePath(QStringLiteral("array_circle_clockwise.ico")),
                                      true);
    ui->tool_circle_direction->insert(ternvale::Theme_ImageFilePath(QStringLiteral("array_circle_unclockwise.ico")),
                                      false);

    connect(ui->radio_rect, &QRadioButton::clicked, this, &ArrayDialog::slot_typeChanged);
    connect(ui->radio_circle, &QRadioButton::clicked, this, &ArrayDialog::slot_typeChanged);
    connect(ui->btn_ok, &QPushButton::clicked, this, &ArrayDialog::on_btn_ok_clicked);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &ArrayDialog::on_btn_cancel_clicked);
    connect(ui->edit_rect_horCount, &QLineEdit::textEdited, this, &ArrayDialog::on_edit_rect_horCount_textEdited);
    connect(ui->edit_rect_verCount, &QLineEdit::textEdited, this, &ArrayDialog::on_edit_rect_verCount_textEdited);
    connect(ui->edit_circle_count, &QLineEdit::textEdited, this, &ArrayDialog::on_edit_circle_count_textEdited);
    ui->check_disableSerialModify->setVisible(true);
    // Follows the insert() calls, so the selectors already have entries when the default record is
    // shown.
    present();
}

ArrayDialog::~ArrayDialog() = default;

// The argument is inverted, so true hides the box. A hidden box keeps its state, and fetch() still
// reads it.
void ArrayDialog::setMode(bool hideSerialOption) { ui->check_disableSerialModify->setVisible(!hideSerialOption); }

void ArrayDialog::setParam(const ArrayParam& param)
{
    m_param = param;
    present();
}

void ArrayDialog::present()
{
    setArrayTypeUi(m_param.type);
    ui->check_disableSerialModify->setChecked(m_param.disableSeriChange);
    const RectArrayParam& r = m_param.rect;
    // Horizontal fields pair with the row members and vertical ones with the column members;
    // fetch() uses the same pairing, so change both together.
    ui->edit_rect_horCount->setValue(r.rowCount);
    ui->edit_rect_horSpace->setValue(r.rowDistIncrease);
    ui->edit_rect_verCount->setValue(r.colCount);
    ui->edit_rect_verSpace->setValue(r.colDistIncrease);
    // One bit drives two radio buttons: set means centre distance, clear means spacing.
    const bool centre = (r.flags & RectArrayParam::kCenterDistanceBit) != 0;
    ui->radio_rect_center->setChecked(centre);
    ui->radio_rect_space->setChecked(!centre);
    ui->tool_rect_direction->setCurrentValue(int(r.flags & RectArrayParam::kFillDirectionMask));
    ui->tool_rect_dual->setCurrentValue((r.flags & RectArrayParam::kDualBit) != 0);
    const CircularArrayParam& c = m_param.circular;
    ui->edit_circle_count->setValue(c.count);
    ui->edit_circle_radius->setValue(c.radius);
    ui->edit_circle_startAngle->setValue(c.startAngle);
    ui->edit_circle_angleSpace->setValue(c.angleIncrease);
    ui->tool_circle_direction->setCurrentValue(c.clockwise);
}

void ArrayDialog::fetch()
{
    // Turns the array on whatever the counts are, even for 1 by 1.
    m_param.enabled = true;
    m_param.type = uiToArrayType();
    m_param.disableSeriChange = ui->check_disableSerialModify->isChecked();
    RectArrayParam& r = m_param.rect;
    // The record keeps the counts in one byte.
    r.rowCount = uint8_t(std::min(255, int(ui->edit_rect_horCount->value())));
    r.colCount = uint8_t(std::min(255, int(ui->edit_rect_verCount->value())));
    r.rowDistIncrease = ui->edit_rect_horSpace->value();
    r.colDistIncrease = ui->edit_rect_verSpace->value();
    // Clears just the settings this form edits, so other bits of the loaded flags survive.
    uint8_t flags = r.flags & ~(RectArrayParam::kFillDirectionMask | RectArrayParam::kDualBit |
                                RectArrayParam::kCenterDistanceBit);
    // The mask keeps a selector value from spilling into the neighbouring flags.
    flags |= uint8_t(ui->tool_rect_direction->getCurrentValue().toInt() & RectArrayParam::kFillDirectionMask);
    if (ui->tool_rect_dual->getCurrentValue().toBool())
        flags |= RectArrayParam::kDualBit;
    if (ui->radio_rect_center->isChecked())
        flags |= RectArrayParam::kCenterDistanceBit;
    r.flags = flags;
    CircularArrayParam& c = m_param.circular;
    c.count = uint16_t(ui->edit_circle_count->value());
    c.radius = ui->edit_circle_radius->value();
    c.startAngle = ui->edit_circle_startAngle->value();
    c.angleIncrease = ui->edit_circle_angleSpace->value();
    c.clockwise = ui->tool_circle_direction->getCurrentValue().toBool();
    // Kept outside ArrayParam, so setParam() and present() do not change this box.
    m_inner = ui->check_InnerArray->isChecked();
}

void ArrayDialog::setArrayTypeUi(int type)
{
    // An exclusive group refuses to uncheck its checked button by code, so exclusivity is lifted
    // while both are cleared.
    ui->radio_rect->setAutoExclusive(false);
    ui->radio_circle->setAutoExclusive(false);
    ui->radio_rect->setChecked(false);
    ui->radio_circle->setChecked(false);
    // Any other type leaves both buttons clear and the page as it was; uiToArrayType() then
    // reports rectangular.
    if (type == kArrayCircular) {
        ui->radio_circle->setChecked(true);
        ui->stackedWidget->setCurrentWidget(ui->page_circle);
    } else if (type == kArrayRect) {
        ui->radio_rect->setChecked(true);
        ui->stackedWidget->setCurrentWidget(ui->page_rect);
    }
    // Restored last, so that the user's next click switches the pair again.
    ui->radio_rect->setAutoExclusive(true);
    ui->radio_circle->setAutoExclusive(true);
}

ArrayType ArrayDialog::uiToArrayType() const { return ui->radio_circle->isChecked() ? kArrayCircular : kArrayRect; }

// The sender decides, not the checked state; any sender but radio_circle gives the rectangular
// page.
void ArrayDialog::slot_typeChanged() { setArrayTypeUi(sender() == ui->radio_circle ? kArrayCircular : kArrayRect); }

void ArrayDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void ArrayDialog::on_btn_cancel_clicked() { reject(); }

// textEdited comes from user edits and not from setText(), so the correction in holdCount() does
// not call this slot again. 255 is the most the record's one-byte count can hold.
void ArrayDialog::on_edit_rect_horCount_textEdited(const QString&) { holdCount(ui->edit_rect_horCount, 255); }

void ArrayDialog::on_edit_rect_verCount_textEdited(const QString&) { holdCount(ui->edit_rect_verCount, 255); }

// The circular count is stored in 16 bits, so the edit's own limit of 1000 applies instead of 255.
void ArrayDialog::on_edit_circle_count_textEdited(const QString&) { holdCount(ui->edit_circle_count, 1000); }

void ArrayDialog::notifyLanguage() { ui->retranslateUi(this); }

void ArrayDialog::onNotifyLanguage() { notifyLanguage(); }
