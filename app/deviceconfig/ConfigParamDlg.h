// The tabbed controller parameter dialog with all five pages. It edits the record its caller
// gives and hands the edited record back; the caller stores it.
#pragma once

#include "widgets/CDialog.h"

#include "qovlink/qovTolmParam.h"

#include <memory>

namespace Ui {
class ConfigParamDlg;
}

class ConfigParamDlg : public CDialog {
    Q_OBJECT
public:
    explicit ConfigParamDlg(QWidget* parent = nullptr);
    ~ConfigParamDlg() override;

    // The record and its light source; the blue source (1) keeps only the field and laser tabs.
    void setParam(QovTolmParam& rec, int lightSource);
    QovTolmParam getParam();
    void present();
    // Collects every page, the one of tab `current` last, so that its values win.
    void fetch(int current);

signals:
    void signals_borderWidth_show(bool checked);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_tabWParCfg_currentChanged(int index);

private:
    std::unique_ptr<Ui::ConfigParamDlg> ui;
    QovTolmParam m_param;
    int m_curIndex = 0;
    int m_lightSource = 0;
};
