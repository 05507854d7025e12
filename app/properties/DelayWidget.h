// Property page of delay elements: the time marking waits there, in whole milliseconds.
#pragma once

#include "canvas/DelayObject.h"
#include "textprops/PropWidget.h"

namespace Ui {
class DelayWidget;
}

class DelayWidget : public PropWidget {
    Q_OBJECT
public:
    explicit DelayWidget(QWidget* parent = nullptr);
    ~DelayWidget() override;

    void apply() override;
    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void present();
    void fetch();
    void notifyLanguage() override;
    const DS_Delay& record() const { return m_prop; }

public slots:
    void on_edit();
    void onNotifyLanguage();

private:
    Ui::DelayWidget* ui;
    QSharedPointer<DelayObject> m_obj;
    DS_Delay m_prop;
};
