// Quick form for a rectangular array: counts, distances and spacing mode.
#pragma once

#include "param/arrayParam.h"
#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class ArrayRectangleDialog;
}

class ArrayRectangleDialog : public CDialog {
    Q_OBJECT
public:
    explicit ArrayRectangleDialog(QWidget* parent = nullptr);
    ~ArrayRectangleDialog() override;

    // Returns a copy of the record as of the last fetch; input typed since then is not in it.
    ArrayParam getParam() const { return m_param; }
    void present();
    void fetch();
    void notifyLanguage() override;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void onNotifyLanguage();

private:
    // The form type is only declared here, so the destructor must be defined in the source file,
    // where the type is complete.
    std::unique_ptr<Ui::ArrayRectangleDialog> ui;
    ArrayParam m_param;
};
