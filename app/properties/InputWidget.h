// Property page of input-wait elements: the awaited level of input lines 0 to 2 (partially
// checked: the line is not awaited) and the optional message prompt. Each change is applied.
#pragma once

#include "canvas/InportObject.h"
#include "textprops/PropWidget.h"

#include <QList>

class QCheckBox;

namespace Ui {
class InputWidget;
}

class InputWidget : public PropWidget {
    Q_OBJECT
public:
    explicit InputWidget(QWidget* parent = nullptr);
    ~InputWidget() override;

    void apply() override;
    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void present();
    void fetch();
    const DS_Input& record() const { return m_prop; }

    static constexpr uint32_t kFilterTime = 10;

public slots:
    void on_edit();

private:
    Ui::InputWidget* ui;
    QList<QCheckBox*> m_lines;
    QSharedPointer<InportObject> m_obj;
    DS_Input m_prop;
};
