// The pen parameter library: named pen parameter sets kept in the controller record "default"
// of parameter set 0, entry 0 mirroring default pen 0. Lists, saves the current pen under a
// name, overwrites, deletes, and hands a chosen entry back.
#pragma once

#include "widgets/CDialog.h"

#include "qovlink/qovPenParam.h"

#include <memory>

namespace Ui {
class PenParamLibrary;
}

class PenParamLibrary : public CDialog {
    Q_OBJECT
public:
    explicit PenParamLibrary(QWidget* parent = nullptr);
    ~PenParamLibrary() override;

    // Fills the list and makes row 0 current.
    void initialize();
    void updatePenList();
    // Writes the library and its entry 0 (as default pen 0) into parameter set 0 and saves it.
    void saveParaLibrary();

    const QovPenArray& library() const { return m_paramLib; }

    // Set by the opener; after OK the chosen entry (row 0 or none keeps it).
    QovPenParam m_curParam;

public slots:
    void on_btn_curParamSaveAs_clicked();
    void on_btn_delCurParam_clicked();
    void on_btn_OK_clicked();
    void on_btn_Close_clicked();

private:
    QovPenArray m_paramLib;
    int m_selRow = -1;
    std::unique_ptr<Ui::PenParamLibrary> ui;
};
