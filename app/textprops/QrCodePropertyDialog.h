// Further settings of a two-dimensional code: size, error correction, mask, mode, rows, module
// proportion, quiet zone, multiples, GS1 options and the readable text. The option lists follow
// the code type; a record leaves the dialog only when the code can still be generated from it.
#pragma once

#include "textRecordTypes.h"
#include "widgets/CDialog.h"

#include "shape/fontEntity.h"

#include <memory>
#include <vector>

namespace Ui {
class QrCodePropertyDialog;
}

class QrCodePropertyDialog : public CDialog {
    Q_OBJECT
public:
    explicit QrCodePropertyDialog(QWidget* parent = nullptr);
    ~QrCodePropertyDialog() override;

    void setParam(DS_QrCode param);
    // The type's size, error-correction, rows and mask options; a type without one disables
    // that list (the rows list and its label are hidden instead).
    void initCodeType(int type);
    void present();
    // The editors into the record; false, with the record and the editors put back as they were,
    // when the code generator refuses it.
    bool fetch();
    int getFontIndex(std::shared_ptr<FontEntity> font) const;
    void setNoteString(QString text);
    void setBarIcon(QString path);
    void notifyLanguage() override;

    // The held record; the opener reads it after an accepted exec().
    DS_QrCode m_param;

signals:
    void signal_apply(DS_QrCode param);

public slots:
    void onNotifyLanguage() { notifyLanguage(); }
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_btn_apply_clicked();
    void on_btn_fill_clicked();

private:
    void fillModes();

    std::unique_ptr<Ui::QrCodePropertyDialog> ui;
    std::vector<std::shared_ptr<FontEntity>> m_fontList;
};
