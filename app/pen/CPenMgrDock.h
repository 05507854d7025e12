// The pen manager window: the 32 pens of parameter set 0 in a table, the main laser values of
// the current pen beneath it, its name, colour and full parameter editor. Edits stay in working
// copies until Save writes the pen table into the store.
#pragma once

#include "widgets/CDialog.h"

#include "qovlink/qovParam.h"
#include "qovlink/qovPenParam.h"

#include <memory>
#include <vector>

namespace Ui {
class CPenMgrDock;
}

class CComboBox;
class QButtonGroup;
class QMenu;

class CPenMgrDock : public CDialog {
    Q_OBJECT
public:
    explicit CPenMgrDock(QWidget* parent = nullptr);
    ~CPenMgrDock() override;

    // Re-reads the working copies from parameter set 0; unsaved edits are dropped.
    void initialize();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void saveUiConfig() override;
    void loadUiConfig() override;
    void notifyLanguage() override;

    const QovPenArray& penTable() const { return m_penTable; }
    const QovPenParam& currentPen() const { return m_curPen; }
    int currentPenIndex() const { return m_curPenIndex; }
    // The positions of the pens the last Save changed in the store.
    const std::vector<int>& savedPens() const { return m_savedPens; }

    // Opens the table's menu at the cursor; the table raises no request for it.
    void on_tableWidget_customContextMenuRequested(const QPoint& pos);
    // The pen parameter file on the working pen table; no control of the form starts them.
    void on_pushButton_import_clicked();
    void on_pushButton_export_clicked();

signals:
    void signal_pen_changed();

public slots:
    void onNotifyLanguage();
    void slot_click_buttonGroup(int id);
    void slot_chk_usrDefaultPara(int state);
    void slot_eidtData();
    void slot_OnApplyToSelObj();
    void slot_OnSelColumn();
    void slot_OnSetAsDocDefPen();
    void on_btn_modifyPenName_clicked();
    void on_btn_advancedSetting_clicked();
    void on_btn_selectpara_clicked();
    void on_btn_setParaToDefault_clicked();
    void on_tabWgt_penTable_itemSelectionChanged();
    void on_tabWgt_penTable_cellDoubleClicked(int row, int column);
    void on_pushButton_clicked();
    void on_comboBoxColor_currentIndexChanged(int index);
    void on_rb_blue_clicked();
    void on_rb_red_clicked();

private:
    void initPenTable();
    void initColorBox(CComboBox* box);
    void setCurPenTableData();
    void setCurPenPara();
    void setButtonColor(int id);
    void saveDefaultPenData();
    void loadTableColumnWidth();
    // Widens each column whose header text needs more room than it has, and the name column
    // to its longest material name.
    void fitColumnsToHeaders();
    void makePenCurrent(int index);
    // Hands set 0 to the store; tells the operator when it could not be saved.
    bool storeSet(const QovParam& set);

    QMenu* m_menu = nullptr;
    QButtonGroup* m_penButtons = nullptr;
    QovPenArray m_defaultPens{32};
    QovPenArray m_penTable{32};
    QovPenParam m_curPen;
    int m_curPenIndex = 0;
    std::vector<int> m_savedPens;
    QovTolmParam m_tolmParam;
    std::unique_ptr<Ui::CPenMgrDock> ui;
};
