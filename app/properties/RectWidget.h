// Property page of rectangles: rounding of the four corners (one value for all while
// "uniformity" is checked) and the outline's direction.
#pragma once

#include "canvas/RectObject.h"
#include "textprops/PropWidget.h"

namespace Ui {
class RectWidget;
}

class RectWidget : public PropWidget {
    Q_OBJECT
public:
    explicit RectWidget(QWidget* parent = nullptr);
    ~RectWidget() override;

    void apply() override;
    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void present();
    void fetch();
    void notifyLanguage() override;
    const DS_Rect& record() const { return m_prop; }

public slots:
    void on_edit();
    void on_applyModeChanged(int state);
    void onNotifyLanguage();

private:
    Ui::RectWidget* ui;
    QSharedPointer<RectObject> m_obj;
    DS_Rect m_prop;
};
