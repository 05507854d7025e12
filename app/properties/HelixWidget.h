// Property page of spirals: pitch mode, direction, the radius and pitch coefficients and the
// ring counts along the boundary and around the centre.
#pragma once

#include "canvas/HelixObject.h"
#include "textprops/PropWidget.h"

namespace Ui {
class HelixWidget;
}

class HelixWidget : public PropWidget {
    Q_OBJECT
public:
    explicit HelixWidget(QWidget* parent = nullptr);
    ~HelixWidget() override;

    void apply() override;
    void setObject(QSharedPointer<InteractiveObject> obj) override;
    // The pitch-change editors are enabled only for a growing or shrinking pitch.
    void present();
    void fetch();
    const DS_Helix& record() const { return m_prop; }

public slots:
    void on_edit();

private:
    Ui::HelixWidget* ui;
    QSharedPointer<HelixObject> m_obj;
    DS_Helix m_prop;
};
