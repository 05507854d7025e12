// Property page of polygons: the number of sides (the corner radius editor exists but is hidden).
#pragma once

#include "canvas/PolygonObject.h"
#include "textprops/PropWidget.h"

namespace Ui {
class PolygonWidget;
}

class PolygonWidget : public PropWidget {
    Q_OBJECT
public:
    explicit PolygonWidget(QWidget* parent = nullptr);
    ~PolygonWidget() override;

    void apply() override;
    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void present();
    // A corner radius of 0.4 times the polygon's width or more is reset to 0.
    void fetch();
    void notifyLanguage() override;
    const DS_Polygon& record() const { return m_prop; }

public slots:
    void on_edit();
    void on_edit_sideCount_editingFinished();
    void on_edit_arcRadius_editingFinished();
    void onNotifyLanguage();

private:
    Ui::PolygonWidget* ui;
    QSharedPointer<PolygonObject> m_obj;
    DS_Polygon m_prop;
};
