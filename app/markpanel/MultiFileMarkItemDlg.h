// Edits one item of a multi-file marking plan: the project document, the device, and the
// levels of inputs 0 to 4 under which the document is marked (a tristate box per input:
// checked high, unchecked low, partially checked not part of the condition).
#pragma once

#include "widgets/CDialog.h"

#include "qovlink/multiFileItem.h"

#include <QList>

#include <memory>

class QCheckBox;
namespace Ui {
class MultiFileMarkItemDlg;
}

class MultiFileMarkItemDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kPorts = 5;

    explicit MultiFileMarkItemDlg(QWidget* parent = nullptr);
    ~MultiFileMarkItemDlg() override;

    void initialize();
    // false: item to window; true: window to item (markCount is carried through).
    void updateData(bool save);

    MultiFileItem m_item;
    int m_nTriggerPort = -1;

    // Carry the settings pulsePattern and timeInterval for the plan dialog.
    static int m_nPulsePatternStatic;
    static int m_nTimeIntervalStatic;

private slots:
    void on_btn_OpenFile_clicked();
    void on_btn_OK_clicked();
    void on_btn_Close_clicked();

private:
    std::unique_ptr<Ui::MultiFileMarkItemDlg> ui;
    QList<QCheckBox*> m_portChecks;
};
