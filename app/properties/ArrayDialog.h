// Array window for both kinds of array (rectangular and circular) with the inner-array choice;
// it edits one array record, which the caller applies.
#pragma once

#include "param/arrayParam.h"
#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class ArrayDialog;
}

class ArrayDialog : public CDialog {
    Q_OBJECT
public:
    explicit ArrayDialog(QWidget* parent = nullptr);
    ~ArrayDialog() override;

    // True hides the serial-number option; its state still goes through unchanged.
    void setMode(bool hideSerialOption);
    void setParam(const ArrayParam& param);
    ArrayParam getParam() const { return m_param; }
    bool isInnerArray() const { return m_inner; }
    void present();
    void fetch();
    void setArrayTypeUi(int type);
    ArrayType uiToArrayType() const;
    void notifyLanguage() override;

public slots:
    void slot_typeChanged();
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_edit_rect_horCount_textEdited(const QString&);
    void on_edit_rect_verCount_textEdited(const QString&);
    void on_edit_circle_count_textEdited(const QString&);
    void onNotifyLanguage();

private:
    std::unique_ptr<Ui::ArrayDialog> ui;
    ArrayParam m_param;
    bool m_inner = false;
};
