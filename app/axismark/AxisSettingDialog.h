// Extension-axis configuration: one axis page per axis of the controller entry "default" and the
// rotary-move page. It edits a working copy; callers store the result (see applyEdits).
#pragma once

#include "AxisTabDialog.h"

class AxisSettingWidget;
class WhirlHitWidget;

class AxisSettingDialog : public AxisTabDialog {
    Q_OBJECT
public:
    explicit AxisSettingDialog(QWidget* parent = nullptr);
    ~AxisSettingDialog() override;

    void setParam(const QovParam& set);
    QovParam getParam() const { return m_param; }
    void present();
    void fetch();
    AxisSettingWidget* property(int index) const;

    // Writes what this dialog edits (the axes and test settings of "default", the rotary-move
    // record) into `target`, leaving the rest of it as it is.
    void applyEdits(QovParam& target) const;

    // The usual run: a copy of parameter set 0, the dialog, and on Confirm the edits stored into
    // a fresh copy of set 0 (saved to its file). True when accepted.
    static bool editParameterSetZero(QWidget* parent);

public slots:
    void on_btn_yes_clicked() override;

protected:
    void fetchInto(QovParam& set) override;
    void closeEvent(QCloseEvent* event) override;

private:
    WhirlHitWidget* whirlPage() const;
};
