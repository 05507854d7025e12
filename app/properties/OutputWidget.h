// Property page of output elements: the output line (0 or 1), the level driven on it, and
// whether the level is held or given as a pulse of a number of milliseconds. Each change is
// applied.
#pragma once

#include "canvas/OutportObject.h"
#include "textprops/PropWidget.h"

#include <QVariant>

namespace Ui {
class OutputWidget;
}

class OutputWidget : public PropWidget {
    Q_OBJECT
public:
    explicit OutputWidget(QWidget* parent = nullptr);
    ~OutputWidget() override;

    void apply() override;
    void setObject(QSharedPointer<InteractiveObject> obj) override;
    // The time editor is enabled only for a pulse.
    void present();
    void fetch();
    const DS_Output& record() const { return m_prop; }

public slots:
    void on_edit();
    void on_btn_mode_signal_currentValueChanged(QVariant value);

private:
    Ui::OutputWidget* ui;
    QSharedPointer<OutportObject> m_obj;
    DS_Output m_prop;
};
