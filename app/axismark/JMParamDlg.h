// Follow-up (motion-linked) marking parameters: the marking method, the linkage settings and
// one page per motion axis. Confirm reads every control back into the record it returns.
#pragma once

#include "widgets/CDialog.h"

#include "qovlink/m2jPar.h"

namespace Ui {
class JMParamDlg;
}

class JMAxisParam;

class JMParamDlg : public CDialog {
    Q_OBJECT
public:
    explicit JMParamDlg(const M2JPar& record, CDialog* parent = nullptr);
    ~JMParamDlg() override;

    void setControlState(int markType);
    M2JPar getJMParam() const { return m_record; }
    void setJMParam(const M2JPar& record);
    // Reads the form and the axis pages into the record.
    void fetch();

    // The marking panel's run: set 0's record, the dialog, and on Confirm the record stored
    // into a fresh copy of set 0 and saved. True when accepted.
    static bool editParameterSetZero(QWidget* parent);

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancle_clicked();

private:
    Ui::JMParamDlg* ui;
    JMAxisParam* m_pages[M2JPar::kAxes] = {};
    M2JPar m_record;
};
