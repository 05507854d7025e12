/*
 * Edits a working copy of the named pen sets and writes it back when the operator leaves by OK or
 * Close. The constructor loads the copy, and initialize() must be called afterwards to fill the
 * list. Row i of the list stands for m_paramLib[i], so the slots that change the copy call
 * updatePenList() at once. The opener puts its pen into m_curParam first and reads it again after
 * OK.
 */
#include "PenParamLibrary.h"

#include "ModifyPenName.h"
#include "foundation/Translate.h"
#include "penText.h"
#include "ui_PenParamLibrary.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovParamMgr.h"

#include <QPushButton>

#include <algorithm>
#include <cstring>

PenParamLibrary::PenParamLibrary(QWidget* parent)
    : CDialog(parent), ui(std::make_unique<Ui::PenParamLibrary>())
{
    ui->setupUi(this);
    setupStyleSheet();
    // The buttons keep their least width and grow to their text in either language.
    for (QPushButton* button : {ui->btn_curParamSaveAs, ui->btn_delCurParam, ui->btn_setCurParamToDefault})
        button->setMinimumWidth(std::max(button->minimumWidth(), button->sizeHint().width()));
    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    m_paramLib = set.tolmPars.getParam(QovTolmParamArray::kDefaultName).tolmExtParam.penParsLibrary;
    // Entry 0 is default pen 0, whatever the record kept.
    if (m_paramLib.empty())
        m_paramLib.resize(1);
    m_paramLib[0] = set.defalutPenPars.empty() ? QovPenParam() : set.defalutPenPars[0];
    ui->btn_setCurParamToDefault->hide();
}

PenParamLibrary::~PenParamLibrary() = default;

void PenParamLibrary::initialize()
{
    updatePenList();
    ui->lwt_PenList->setCurrentRow(0);
}

void PenParamLibrary::updatePenList()
{
    ui->lwt_PenList->clear();
    for (const QovPenParam& p : m_paramLib)
        ui->lwt_PenList->addItem(pentext::name(p));
}

// Stores m_curParam under a name the operator confirms. If the name exists, Yes overwrites that
// entry and No ends the action without a change; otherwise the pen is appended.
void PenParamLibrary::on_btn_curParamSaveAs_clicked()
{
    ModifyPenName dialog(this, pentext::name(m_curParam));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Compared as stored, so that a name equal to an entry's once cut finds that entry.
    const QByteArray name = pentext::storedName(dialog.m_penName);
    for (size_t i = 0; i < m_paramLib.size(); ++i) {
        if (name != QByteArray(m_paramLib[i].penName))
            continue;
        const int answer = CMessageBox::showMes(
            this, tr("The Parameter Name Already Exists! Do You Cover The Old Parameters?"),
            CMessageBox::MSG_STRING_ASK(), CMessageBox::Yes | CMessageBox::No);
        if (answer == CMessageBox::Yes) {
            m_paramLib[i] = m_curParam;
            pentext::setName(m_paramLib[i], dialog.m_penName);
            // The copied pen brings its own penId, so the id is set to the row it now occupies.
            m_paramLib[i].penId = int(i);
            updatePenList();
        }
        return;
    }
    QovPenParam entry = m_curParam;
    pentext::setName(entry, dialog.m_penName);
    // The size before push_back() is the index the new entry gets: with five entries it is 5.
    entry.penId = int(m_paramLib.size());
    m_paramLib.push_back(entry);
    updatePenList();
}

void PenParamLibrary::on_btn_delCurParam_clicked()
{
    // currentRow() is -1 when no row is current, which is checked before the value is used as an
    // index.
    m_selRow = ui->lwt_PenList->currentRow();
    if (m_selRow < 0) {
        CMessageBox::showMes(this, tr("Please Select A Parameter First"), CMessageBox::MSG_STRING_TIP(),
                             CMessageBox::Ok);
        return;
    }
    if (m_selRow == 0) {
        CMessageBox::showMes(this, tr("Cannot Delete Default Configs, Please Re-Select"),
                             CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    if (size_t(m_selRow) >= m_paramLib.size())
        return;
    m_paramLib.erase(m_paramLib.begin() + m_selRow);
    updatePenList();
}

void PenParamLibrary::on_btn_OK_clicked()
{
    m_selRow = ui->lwt_PenList->currentRow();
    if (m_selRow > 0 && size_t(m_selRow) < m_paramLib.size())
        m_curParam = m_paramLib[size_t(m_selRow)];
    saveParaLibrary();
    accept();
}

// Entries added, overwritten or deleted are kept here too; only the hand-over of a chosen pen is
// left out.
void PenParamLibrary::on_btn_Close_clicked()
{
    saveParaLibrary();
    reject();
}

// Reads parameter set 0 afresh and replaces only the library and default pen 0, so other values
// changed while the dialog was open are not overwritten with old ones. m_paramLib[0] exists
// because the constructor ensures one entry and row 0 cannot be deleted.
void PenParamLibrary::saveParaLibrary()
{
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam record = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    record.tolmExtParam.penParsLibrary = m_paramLib;
    if (!set.defalutPenPars.empty())
        set.defalutPenPars[0] = m_paramLib[0];
    // record is a copy, so the new library reaches the set only through setParam().
    set.tolmPars.setParam(record);
    // The operator hears when the library could not be kept.
    const SdkError e = QovParamMgr::instance()->setQovParam(set, 0);
    if (e != 0)
        CMessageBox::showMes(this, Translate::qovErrorString(int(e)), CMessageBox::MSG_STRING_TIP(),
                             CMessageBox::Ok);
}
