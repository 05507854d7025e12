// Further settings of a one-dimensional barcode: narrowest bar, margins, reversal, check digit
// and the readable text. A record leaves the dialog only when the code can still be generated
// from it.
#pragma once

#include "textRecordTypes.h"
#include "widgets/CDialog.h"

#include "shape/fontEntity.h"

#include <memory>
#include <vector>

namespace Ui {
class BarPropertyDialog;
}

class BarPropertyDialog : public CDialog {
    Q_OBJECT
public:
    explicit BarPropertyDialog(QWidget* parent = nullptr);
    ~BarPropertyDialog() override;

    void setParam(DS_BarCode param);
    void present();
    // The editors into the record; false, with the record and the editors put back as they were,
    // when the code generator refuses it.
    bool fetch();
    int getFontIndex(std::shared_ptr<FontEntity> font) const;
    void setNoteString(QString text);
    void setBarIcon(QString path);
    void notifyLanguage() override;

    // The held record; the opener reads it after an accepted exec().
    DS_BarCode m_param;

signals:
    void signal_apply(DS_BarCode param);

public slots:
    void onNotifyLanguage() { notifyLanguage(); }
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_btn_apply_clicked();
    void on_btn_fill_clicked();

private:
    std::unique_ptr<Ui::BarPropertyDialog> ui;
    std::vector<std::shared_ptr<FontEntity>> m_fontList;
};
