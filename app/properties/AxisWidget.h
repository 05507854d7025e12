// Property page of extension-axis move elements: the axis, relative or absolute move, return to
// zero, and the distance with its unit. Its button edits the extension-axis configuration of
// parameter set 0, for users with the right to change the controller configuration.
#pragma once

#include "canvas/AxisObject.h"
#include "qovlink/qovParam.h"
#include "textprops/PropWidget.h"

#include <functional>

namespace Ui {
class AxisWidget;
}

class AxisWidget : public PropWidget {
    Q_OBJECT
public:
    explicit AxisWidget(QWidget* parent = nullptr);
    ~AxisWidget() override;

    void apply() override;
    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void present();
    // An element of another axis keeps its axis until the operator picks the first one.
    void fetch();
    const DS_Axis& record() const { return m_prop; }

    // Runs the extension-axis configuration dialog on `set` (a copy of parameter set 0) with
    // `parent`; true when the operator accepts. The main window hands it in; without one the
    // button does nothing.
    using AxisSettingEditor = std::function<bool(QWidget* parent, QovParam& set)>;
    static void setAxisSettingEditor(AxisSettingEditor editor);

public slots:
    void on_edit();
    void on_btn_axisSet_clicked();

private:
    Ui::AxisWidget* ui;
    QSharedPointer<AxisObject> m_obj;
    DS_Axis m_prop;
};
