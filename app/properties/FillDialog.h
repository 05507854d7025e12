// Hatch-fill window: three fill layers, the outline options and whether filled objects stay
// separate. It edits one record; the caller applies it.
#pragma once

#include "param/fillParam.h"
#include "widgets/CDialog.h"

#include <memory>

class FillWidget;
class QRadioButton;

namespace Ui {
class FillDialog;
}

struct FillDialogParam {
    FillDialogParam();
    FillParam param;
    bool keepObj = true;  // keep the filled objects as separate objects
};

class FillDialog : public CDialog {
    Q_OBJECT
public:
    explicit FillDialog(QWidget* parent = nullptr);
    ~FillDialog() override;

    void setParam(const FillDialogParam& param);
    FillDialogParam getParam() const { return m_param; }
    void present();
    void fetch();
    void setLayer(int layer);

    // The last keep-objects choice confirmed with OK, for the run of the application.
    static bool keepObj;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_layer_clicked();

private:
    std::unique_ptr<Ui::FillDialog> ui;
    FillDialogParam m_param;
    FillWidget* m_pages[FillParam::kLayerCount] = {};
    QRadioButton* m_layers[FillParam::kLayerCount] = {};
};
