/*
 * Edits a follow-up marking record, with the general settings on the form itself and one
 * JMAxisParam page per axis. The constructor copies the record and fills the controls from it;
 * Confirm collects the form and then the pages into m_record, which the caller takes with
 * getJMParam(). Cancel leaves m_record without the operator's edits. editParameterSetZero() wraps
 * this round for parameter set 0, including the save.
 */
#include "JMParamDlg.h"

#include "ui_JMParamDlg.h"

#include "JMAxisParam.h"
#include "qovlink/qovParamMgr.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// The dialog's height when its axis pages want more: it then fits a screen 768 pixels high with
// its title bar and a task bar, and the pages scroll.
constexpr int kTallestHeight = 640;

void readJmField(const QLineEdit* edit, double& field)
{
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    if (ok)
        field = value;
}

}  // namespace

JMParamDlg::JMParamDlg(const M2JPar& record, CDialog* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(new Ui::JMParamDlg), m_record(record)
{
    ui->setupUi(this);
    // Empties the tabs that come with the form; the index stays 0 because the rest move up after
    // each removal.
    while (ui->tab_MoAxCfg->count() > 0)
        ui->tab_MoAxCfg->removeTab(0);
    for (int i = 0; i < static_cast<int>(M2JPar::kAxes); ++i) {
        // Qt's parent chain deletes the pages; m_pages only points to them.
        m_pages[i] = new JMAxisParam(m_record, i, this);
        ui->tab_MoAxCfg->addTab(m_pages[i], QString("%1").arg(i));
    }
    // The axis pages are the tall part: they scroll, so that Confirm and Cancel stay on a small
    // screen.
    auto* pages = new QScrollArea(this);
    pages->setObjectName(QStringLiteral("scroll_MoAxCfg"));
    pages->setFrameShape(QFrame::NoFrame);
    pages->setWidgetResizable(true);
    pages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // replaceWidget() returns the layout item of the widget it took out, and the caller has to
    // delete it. The tab widget then moves into the scroll area.
    delete ui->vl_main->replaceWidget(ui->tab_MoAxCfg, pages);
    pages->setWidget(ui->tab_MoAxCfg);
    // With the horizontal scroll bar off, the area must be wide enough for the tabs and the
    // vertical bar, or their right edge would be cut off.
    pages->setMinimumWidth(ui->tab_MoAxCfg->minimumSizeHint().width() + pages->verticalScrollBar()->sizeHint().width());
    ui->cmb_MarkType->addItems({tr("no mark"), tr("fixed mark"), tr("follow mark"), tr("scan mark")});
    ui->cmb_ScanDir->addItems({QStringLiteral("X"), QStringLiteral("Y")});
    ui->cmb_ScanType->addItems({tr("One-way scanning"), tr("Bidirectional scanning")});
    // A type above 3 shows no selection, and fetch() then keeps the stored one. The scan direction
    // and scan type below work the same way.
    ui->cmb_MarkType->setCurrentIndex(m_record.m2jType <= 3 ? static_cast<int>(m_record.m2jType) : -1);
    ui->edt_StepLen->setText(QString::number(m_record.fStepLen, 'f', 3));
    ui->edt_DccAngle->setText(QString::number(m_record.fDccAngle, 'f', 2));
    ui->edt_PosAccuracy->setText(QString::number(m_record.fTrajPrec, 'f', 4));
    ui->cmb_ScanDir->setCurrentIndex(m_record.nMainDir == 0 || m_record.nMainDir == 1 ? m_record.nMainDir : -1);
    ui->cmb_ScanType->setCurrentIndex(m_record.nScanType == 0 || m_record.nScanType == 1 ? m_record.nScanType : -1);
    ui->edt_StripeWidth->setText(QString::number(m_record.fStripeWidth, 'f', 3));
    ui->edt_DelayTime->setText(QString::number(m_record.fDelayTime, 'f', 3));
    ui->ckb_FreqFollow->setChecked(m_record.bFreqFollow);
    ui->ckb_PowerFollow->setChecked(m_record.bPowerFollow);
    ui->ckb_AutoToZero->setChecked(m_record.bAutoToZero);
    // The mode-dependent fields follow the method the operator picks.
    connect(ui->cmb_MarkType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { setControlState(index); });
    // The combo box was set before the connection existed, so the first state needs a direct call.
    setControlState(static_cast<int>(m_record.m2jType));

    // The height is capped at 640 or nine tenths of the usable screen: 700 usable pixels give 630.
    // The layout's minimum height wins over that cap.
    int tallest = kTallestHeight;
    if (const QScreen* shown = screen())
        tallest = std::min(tallest, shown->availableGeometry().height() * 9 / 10);
    const QSize wanted = sizeHint();
    resize(wanted.width(), std::max(std::min(wanted.height(), tallest), minimumSizeHint().height()));
}

JMParamDlg::~JMParamDlg() { delete ui; }

// The numbers are the positions in cmb_MarkType: 1 fixed, 2 follow, 3 scan. Type 0 or an unknown
// one disables all these fields, but fetch() still reads them.
void JMParamDlg::setControlState(int markType)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->edt_StepLen, ui->edt_DccAngle, ui->lbl_StepLen, ui->lbl_SteerAngle})
        w->setEnabled(markType == 2);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cmb_ScanDir, ui->cmb_ScanType, ui->lbl_MainDir, ui->lbl_MotionPath})
        w->setEnabled(markType == 3);
    ui->edt_PosAccuracy->setEnabled(markType == 1);
}

void JMParamDlg::setJMParam(const M2JPar& record)
{
    m_record = record;
    m_record.refreshCommonLimits();
}

// Fields with unusable input and combo boxes without a selection keep what m_record already holds.
void JMParamDlg::fetch()
{
    if (ui->cmb_MarkType->currentIndex() >= 0)
        m_record.m2jType = static_cast<uint32_t>(ui->cmb_MarkType->currentIndex());
    readJmField(ui->edt_StepLen, m_record.fStepLen);
    readJmField(ui->edt_DccAngle, m_record.fDccAngle);
    readJmField(ui->edt_PosAccuracy, m_record.fTrajPrec);
    if (ui->cmb_ScanDir->currentIndex() >= 0)
        m_record.nMainDir = static_cast<int8_t>(ui->cmb_ScanDir->currentIndex());
    if (ui->cmb_ScanType->currentIndex() >= 0)
        m_record.nScanType = ui->cmb_ScanType->currentIndex();
    readJmField(ui->edt_StripeWidth, m_record.fStripeWidth);
    readJmField(ui->edt_DelayTime, m_record.fDelayTime);
    m_record.bFreqFollow = ui->ckb_FreqFollow->isChecked();
    m_record.bPowerFollow = ui->ckb_PowerFollow->isChecked();
    m_record.bAutoToZero = ui->ckb_AutoToZero->isChecked();
    // Each page writes into this dialog's record, not its own copy, and the entry's former values
    // serve as the fallback for unreadable fields.
    for (JMAxisParam* page : m_pages)
        page->fetch(m_record.arPar[page->axisIndex()]);
    // Runs after the pages, so that it works on the axis values just entered.
    m_record.refreshCommonLimits();
}

void JMParamDlg::on_btn_ok_clicked()
{
    // Comes before accept(), which ends exec(): the caller reads the record right after that.
    fetch();
    accept();
}

void JMParamDlg::on_btn_cancle_clicked() { reject(); }

bool JMParamDlg::editParameterSetZero(QWidget*)
{
    QovParamMgr* manager = QovParamMgr::instance();
    JMParamDlg dialog(manager->getQovParam(0).mjPar);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reads the set again, since it may have changed while the dialog was open; only mjPar is
    // replaced in it.
    QovParam fresh = manager->getQovParam(0);
    fresh.mjPar = dialog.getJMParam();
    manager->setQovParam(fresh, 0);
    manager->save(0);
    return true;
}
