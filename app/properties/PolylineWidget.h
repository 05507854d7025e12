// Property page of polylines: shows whether the polyline is closed. It writes nothing back,
// and the panel does not register it.
#pragma once

#include "canvas/PolylineObject.h"
#include "textprops/PropWidget.h"

namespace Ui {
class PolylineWidget;
}

class PolylineWidget : public PropWidget {
    Q_OBJECT
public:
    explicit PolylineWidget(QWidget* parent = nullptr);
    ~PolylineWidget() override;

    // The page writes nothing back.
    void apply() override {}
    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void present();
    void notifyLanguage() override;
    const DS_Polyline& record() const { return m_prop; }

public slots:
    // Shows a polyline's record, as its object hands it over.
    void on_signal_prop(DS_Polyline record);
    void onNotifyLanguage();

private:
    Ui::PolylineWidget* ui;
    QSharedPointer<PolylineObject> m_obj;
    DS_Polyline m_prop;
};
