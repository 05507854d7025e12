// Editor of a picture's point power map: the laser power, in percent, of each grey level 0 to
// 255, shown beside the picture as a chart and a table, with straight ramps from an entered
// minimum or to an entered maximum. Powers are kept within 0 to 100 %.
#pragma once

#include "shape/pointPowerMap.h"
#include "widgets/CDialog.h"

#include <QImage>

class QGraphicsPixmapItem;
class QGraphicsScene;

namespace Ui {
class PowerMapDialog;
}

class PowerMapDialog : public CDialog {
    Q_OBJECT
public:
    explicit PowerMapDialog(QWidget* parent = nullptr);
    ~PowerMapDialog() override;

    void setImage(const QImage& image);
    void setParam(const PointPowerMap& map);
    PointPowerMap getParam() const { return m_map; }
    void present();
    // Text that is no number counts as 0; every power is put into 0 to 100.
    void fetch();

    static float clampPower(double power);

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_btn_min_clicked();
    void on_btn_max_clicked();
    void on_table_changed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The entered ramp end, or false when the operator declined.
    bool askValue(const QString& hint, float& value);
    void fitPicture();

    Ui::PowerMapDialog* ui;
    PointPowerMap m_map;
    QGraphicsScene* m_scene = nullptr;
    QGraphicsPixmapItem* m_picture = nullptr;
};
