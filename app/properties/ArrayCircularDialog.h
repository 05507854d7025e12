// Quick form for a circular array: direction, count, radius and angles.
#pragma once

#include "param/arrayParam.h"
#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class ArrayCircularDialog;
}

class ArrayCircularDialog : public CDialog {
    Q_OBJECT
public:
    explicit ArrayCircularDialog(QWidget* parent = nullptr);
    ~ArrayCircularDialog() override;

    // Returns a copy of the stored record; values still being edited in the form are missing from
    // it until fetch() has run.
    ArrayParam getParam() const { return m_param; }
    void present();
    void fetch();
    void notifyLanguage() override;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void onNotifyLanguage();

private:
    // Needs the destructor in the .cpp, where the Ui type is complete.
    std::unique_ptr<Ui::ArrayCircularDialog> ui;
    ArrayParam m_param;
};
