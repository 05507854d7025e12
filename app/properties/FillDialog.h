// Hatch-fill window: three fill layers, the outline options and whether filled objects stay
// separate. It edits one record; the caller applies it.
#pragma once

#include "CDialog.h"
#include "param/fillParam.h"

class FillWidget;
class QCheckBox;
class QRadioButton;
class QStackedWidget;

struct FillDialogParam {
    FillDialogParam();
    FillParam param;
    bool keepObj = true;  // keep the filled objects as separate objects
};

class FillDialog : public CDialog {
    Q_OBJECT
public:
    explicit FillDialog(QWidget* parent = nullptr);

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
    FillDialogParam m_param;
    FillWidget* m_pages[FillParam::kLayerCount] = {};
    QRadioButton* m_layers[FillParam::kLayerCount] = {};
    QStackedWidget* m_stack = nullptr;
    QCheckBox* m_outlineEnable = nullptr;
    QCheckBox* m_outlineFirst = nullptr;
    QCheckBox* m_keepObj = nullptr;
};
