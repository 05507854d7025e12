#include "ArrayDialog.h"

#include "CApp.h"
#include "CImageButton.h"
#include "CNumberDoubleEdit.h"
#include "QObjectBlockSignal.h"
#include "themeResources.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

CNumberDoubleEdit* numberEdit(QWidget* parent, const char* name, double min, double max, int decimals)
{
    auto* e = new CNumberDoubleEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setRange(min, max, decimals);
    return e;
}

CImageButton* pictureButton(QWidget* parent, const char* name)
{
    auto* b = new CImageButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(32, 32);
    return b;
}

// Puts the edit's whole value, held to [1, high], back as its text.
void holdCount(CNumberDoubleEdit* edit, int high)
{
    QObjectBlockSignal block(edit);
    const int v = int(edit->value());
    edit->setText(QString::number(std::max(1, std::min(v, high))));
}

}  // namespace

ArrayDialog::ArrayDialog(QWidget* parent) : CDialog(parent)
{
    resize(414, 403);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget_4"));
    body->setProperty("widget_style", QStringLiteral("block"));
    outer->addWidget(body);
    auto* grid = new QGridLayout(body);

    auto label = [this](QWidget* parent, const char* name, const char* text) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        m_labels.append({l, text});
        return l;
    };

    m_checkInner = new QCheckBox(body);
    m_checkInner->setObjectName(QStringLiteral("check_InnerArray"));
    grid->addWidget(m_checkInner, 0, 0, 1, 2);

    m_typeBox = new QGroupBox(body);
    m_typeBox->setObjectName(QStringLiteral("groupBox"));
    auto* typeLayout = new QVBoxLayout(m_typeBox);
    m_radioRect = new QRadioButton(m_typeBox);
    m_radioRect->setObjectName(QStringLiteral("radio_rect"));
    m_radioCircle = new QRadioButton(m_typeBox);
    m_radioCircle->setObjectName(QStringLiteral("radio_circle"));
    typeLayout->addWidget(m_radioRect);
    typeLayout->addWidget(m_radioCircle);
    typeLayout->addStretch();
    grid->addWidget(m_typeBox, 1, 0);

    m_arrayBox = new QGroupBox(body);
    m_arrayBox->setObjectName(QStringLiteral("group_enable"));
    auto* arrayLayout = new QVBoxLayout(m_arrayBox);
    m_stack = new QStackedWidget(m_arrayBox);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    arrayLayout->addWidget(m_stack);
    grid->addWidget(m_arrayBox, 1, 1);

    m_pageRect = new QWidget(m_stack);
    m_pageRect->setObjectName(QStringLiteral("page_rect"));
    auto* rectGrid = new QGridLayout(m_pageRect);
    m_direction = pictureButton(m_pageRect, "tool_rect_direction");
    m_dual = pictureButton(m_pageRect, "tool_rect_dual");
    auto* track = new QHBoxLayout();
    track->addWidget(m_direction);
    track->addWidget(m_dual);
    track->addStretch();
    rectGrid->addWidget(label(m_pageRect, "label_track", QT_TR_NOOP("轨迹")), 0, 0);
    rectGrid->addLayout(track, 0, 1);
    m_horCount = numberEdit(m_pageRect, "edit_rect_horCount", 1, 1000, 0);
    m_verCount = numberEdit(m_pageRect, "edit_rect_verCount", 1, 1000, 0);
    m_horSpace = numberEdit(m_pageRect, "edit_rect_horSpace", 0, 1000, 2);
    m_verSpace = numberEdit(m_pageRect, "edit_rect_verSpace", 0, 1000, 2);
    rectGrid->addWidget(label(m_pageRect, "label_horCount", QT_TR_NOOP("横向数目")), 1, 0);
    rectGrid->addWidget(m_horCount, 1, 1);
    rectGrid->addWidget(label(m_pageRect, "label_verCount", QT_TR_NOOP("纵向数目")), 2, 0);
    rectGrid->addWidget(m_verCount, 2, 1);
    rectGrid->addWidget(label(m_pageRect, "label_horSpace", QT_TR_NOOP("横向距离")), 3, 0);
    rectGrid->addWidget(m_horSpace, 3, 1);
    rectGrid->addWidget(label(m_pageRect, "label_verSpace", QT_TR_NOOP("纵向距离")), 4, 0);
    rectGrid->addWidget(m_verSpace, 4, 1);
    m_spacingBox = new QGroupBox(m_pageRect);
    m_spacingBox->setObjectName(QStringLiteral("groupBox_2"));
    auto* spacing = new QVBoxLayout(m_spacingBox);
    m_radioCenter = new QRadioButton(m_spacingBox);
    m_radioCenter->setObjectName(QStringLiteral("radio_rect_center"));
    m_radioSpace = new QRadioButton(m_spacingBox);
    m_radioSpace->setObjectName(QStringLiteral("radio_rect_space"));
    spacing->addWidget(m_radioCenter);
    spacing->addWidget(m_radioSpace);
    rectGrid->addWidget(m_spacingBox, 5, 0, 1, 2);
    rectGrid->setRowStretch(6, 1);
    m_stack->addWidget(m_pageRect);

    m_pageCircle = new QWidget(m_stack);
    m_pageCircle->setObjectName(QStringLiteral("page_circle"));
    auto* circleGrid = new QGridLayout(m_pageCircle);
    m_circleDirection = pictureButton(m_pageCircle, "tool_circle_direction");
    m_circleCount = numberEdit(m_pageCircle, "edit_circle_count", 1, 1000, 0);
    m_radius = numberEdit(m_pageCircle, "edit_circle_radius", 1, 1000, 2);
    m_startAngle = numberEdit(m_pageCircle, "edit_circle_startAngle", 0, 360, 2);
    m_angleSpace = numberEdit(m_pageCircle, "edit_circle_angleSpace", 0, 360, 2);
    circleGrid->addWidget(label(m_pageCircle, "label_direction", QT_TR_NOOP("方向")), 0, 0);
    circleGrid->addWidget(m_circleDirection, 0, 1);
    circleGrid->addWidget(label(m_pageCircle, "label_count", QT_TR_NOOP("阵列数目")), 1, 0);
    circleGrid->addWidget(m_circleCount, 1, 1);
    circleGrid->addWidget(label(m_pageCircle, "label_radius", QT_TR_NOOP("圆形半径")), 2, 0);
    circleGrid->addWidget(m_radius, 2, 1);
    circleGrid->addWidget(label(m_pageCircle, "label_startAngle", QT_TR_NOOP("开始角度(°)")), 3, 0);
    circleGrid->addWidget(m_startAngle, 3, 1);
    circleGrid->addWidget(label(m_pageCircle, "label_angleSpace", QT_TR_NOOP("角度间距(°)")), 4, 0);
    circleGrid->addWidget(m_angleSpace, 4, 1);
    circleGrid->setRowStretch(5, 1);
    m_stack->addWidget(m_pageCircle);
    m_stack->setCurrentWidget(m_pageRect);

    m_checkSerial = new QCheckBox(body);
    m_checkSerial->setObjectName(QStringLiteral("check_disableSerialModify"));
    grid->addWidget(m_checkSerial, 2, 0, 1, 2);

    auto* buttons = new QWidget(body);
    buttons->setObjectName(QStringLiteral("widget_3"));
    auto* row = new QHBoxLayout(buttons);
    row->setSpacing(15);
    row->addStretch();
    m_ok = new QPushButton(buttons);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_cancel = new QPushButton(buttons);
    m_cancel->setObjectName(QStringLiteral("btn_cancel"));
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    grid->addWidget(buttons, 3, 0, 1, 2);

    setupStyleSheet();
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &ArrayDialog::onNotifyLanguage);

    const struct {
        const char* picture;
        int value;
    } directions[] = {{"arraydir_hor_lefttop.png", 0},     {"arraydir_hor_leftbottom.png", 2},
                      {"arraydir_hor_righttop.png", 1},    {"arraydir_hor_rightbottom.png", 3},
                      {"arraydir_ver_lefttop.png", 4},     {"arraydir_ver_leftbottom.png", 6},
                      {"arraydir_ver_righttop.png", 5},    {"arraydir_ver_rightbottom.png", 7}};
    for (const auto& d : directions)
        m_direction->insert(ternvale::Theme_ImageFilePath(QString::fromLatin1(d.picture)), d.value);
    m_dual->insert(ternvale::Theme_ImageFilePath(QStringLiteral("arraydir_single.png")), false);
    m_dual->insert(ternvale::Theme_ImageFilePath(QStringLiteral("arraydir_dual.png")), true);
    m_circleDirection->insert(ternvale::Theme_ImageFilePath(QStringLiteral("array_circle_clockwise.ico")), true);
    m_circleDirection->insert(ternvale::Theme_ImageFilePath(QStringLiteral("array_circle_unclockwise.ico")), false);

    connect(m_radioRect, &QRadioButton::clicked, this, &ArrayDialog::slot_typeChanged);
    connect(m_radioCircle, &QRadioButton::clicked, this, &ArrayDialog::slot_typeChanged);
    connect(m_ok, &QPushButton::clicked, this, &ArrayDialog::on_btn_ok_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &ArrayDialog::on_btn_cancel_clicked);
    connect(m_horCount, &QLineEdit::textEdited, this, &ArrayDialog::on_edit_rect_horCount_textEdited);
    connect(m_verCount, &QLineEdit::textEdited, this, &ArrayDialog::on_edit_rect_verCount_textEdited);
    connect(m_circleCount, &QLineEdit::textEdited, this, &ArrayDialog::on_edit_circle_count_textEdited);
    m_checkSerial->setVisible(true);
    notifyLanguage();
    present();
}

void ArrayDialog::setMode(bool hideSerialOption) { m_checkSerial->setVisible(!hideSerialOption); }

void ArrayDialog::setParam(const ArrayParam& param)
{
    m_param = param;
    present();
}

void ArrayDialog::present()
{
    setArrayTypeUi(m_param.type);
    m_checkSerial->setChecked(m_param.disableSeriChange);
    const RectArrayParam& r = m_param.rect;
    m_horCount->setValue(r.rowCount);
    m_horSpace->setValue(r.rowDistIncrease);
    m_verCount->setValue(r.colCount);
    m_verSpace->setValue(r.colDistIncrease);
    const bool centre = (r.flags & RectArrayParam::kCenterDistanceBit) != 0;
    m_radioCenter->setChecked(centre);
    m_radioSpace->setChecked(!centre);
    m_direction->setCurrentValue(int(r.flags & RectArrayParam::kFillDirectionMask));
    m_dual->setCurrentValue((r.flags & RectArrayParam::kDualBit) != 0);
    const CircularArrayParam& c = m_param.circular;
    m_circleCount->setValue(c.count);
    m_radius->setValue(c.radius);
    m_startAngle->setValue(c.startAngle);
    m_angleSpace->setValue(c.angleIncrease);
    m_circleDirection->setCurrentValue(c.clockwise);
}

void ArrayDialog::fetch()
{
    m_param.enabled = true;
    m_param.type = uiToArrayType();
    m_param.disableSeriChange = m_checkSerial->isChecked();
    RectArrayParam& r = m_param.rect;
    // The record keeps the counts in one byte.
    r.rowCount = uint8_t(std::min(255, int(m_horCount->value())));
    r.colCount = uint8_t(std::min(255, int(m_verCount->value())));
    r.rowDistIncrease = m_horSpace->value();
    r.colDistIncrease = m_verSpace->value();
    uint8_t flags = r.flags & ~(RectArrayParam::kFillDirectionMask | RectArrayParam::kDualBit |
                                RectArrayParam::kCenterDistanceBit);
    flags |= uint8_t(m_direction->getCurrentValue().toInt() & RectArrayParam::kFillDirectionMask);
    if (m_dual->getCurrentValue().toBool())
        flags |= RectArrayParam::kDualBit;
    if (m_radioCenter->isChecked())
        flags |= RectArrayParam::kCenterDistanceBit;
    r.flags = flags;
    CircularArrayParam& c = m_param.circular;
    c.count = uint16_t(m_circleCount->value());
    c.radius = m_radius->value();
    c.startAngle = m_startAngle->value();
    c.angleIncrease = m_angleSpace->value();
    c.clockwise = m_circleDirection->getCurrentValue().toBool();
    m_inner = m_checkInner->isChecked();
}

void ArrayDialog::setArrayTypeUi(int type)
{
    m_radioRect->setAutoExclusive(false);
    m_radioCircle->setAutoExclusive(false);
    m_radioRect->setChecked(false);
    m_radioCircle->setChecked(false);
    if (type == kArrayCircular) {
        m_radioCircle->setChecked(true);
        m_stack->setCurrentWidget(m_pageCircle);
    } else if (type == kArrayRect) {
        m_radioRect->setChecked(true);
        m_stack->setCurrentWidget(m_pageRect);
    }
    m_radioRect->setAutoExclusive(true);
    m_radioCircle->setAutoExclusive(true);
}

ArrayType ArrayDialog::uiToArrayType() const { return m_radioCircle->isChecked() ? kArrayCircular : kArrayRect; }

void ArrayDialog::slot_typeChanged() { setArrayTypeUi(sender() == m_radioCircle ? kArrayCircular : kArrayRect); }

void ArrayDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void ArrayDialog::on_btn_cancel_clicked() { reject(); }

void ArrayDialog::on_edit_rect_horCount_textEdited(const QString&) { holdCount(m_horCount, 255); }

void ArrayDialog::on_edit_rect_verCount_textEdited(const QString&) { holdCount(m_verCount, 255); }

void ArrayDialog::on_edit_circle_count_textEdited(const QString&) { holdCount(m_circleCount, 1000); }

void ArrayDialog::notifyLanguage()
{
    setWindowTitle(tr("阵列"));
    m_checkInner->setText(tr("内部矩阵"));
    m_typeBox->setTitle(tr("类型"));
    m_radioRect->setText(tr("矩形"));
    m_radioCircle->setText(tr("圆形"));
    m_arrayBox->setTitle(tr("阵列"));
    m_spacingBox->setTitle(tr("间距模式"));
    m_radioCenter->setText(tr("按中心点距离偏移"));
    m_radioSpace->setText(tr("按间隔距离偏移"));
    m_checkSerial->setText(tr("禁止修改序列号内容"));
    m_ok->setText(tr("确认"));
    m_cancel->setText(tr("取消"));
    for (const auto& l : m_labels)
        l.first->setText(tr(l.second));
}

void ArrayDialog::onNotifyLanguage() { notifyLanguage(); }
