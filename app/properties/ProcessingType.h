// Processing-type form: marking kind, material, light source, power and power range, speed,
// passes, dot time, engraving density, picture and scan modes. Three layouts show the rows that
// belong to line marking, fill engraving and pictures. A form of its own, read and written by
// nothing.
#pragma once

#include "widgets/CWidget.h"

#include <memory>

namespace Ui {
class ProcessingType;
}

class ProcessingType : public CWidget {
    Q_OBJECT
public:
    explicit ProcessingType(QWidget* parent = nullptr);
    ~ProcessingType() override;

    // Sets the ranges of the sliders and number edits.
    void init();
    // Each layout shows every row, then hides those its kind of marking does not use.
    void init_engrave();
    void init_image();
    void init_score();

private:
    enum Row { LightSource, Power, PowerRange, Speed, DotTime, Density, ImageMode, ScanMode };
    void showAllRows();
    void setRowVisible(Row row, bool visible);

    std::unique_ptr<Ui::ProcessingType> ui;
};
