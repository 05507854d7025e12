// Property page of circles and ellipses: start angle, sweep angle and direction of the arc.
#pragma once

#include "canvas/CircleObject.h"
#include "textprops/PropWidget.h"

namespace Ui {
class CircleWidget;
}

class CircleWidget : public PropWidget {
    Q_OBJECT
public:
    explicit CircleWidget(QWidget* parent = nullptr);
    ~CircleWidget() override;

    void apply() override;
    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void present();
    void fetch();
    void notifyLanguage() override;
    const DS_Circle& record() const { return m_prop; }

public slots:
    void on_edit();
    void onNotifyLanguage();

private:
    Ui::CircleWidget* ui;
    QSharedPointer<CircleObject> m_obj;
    DS_Circle m_prop;
};
