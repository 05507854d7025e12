// Base of the two mapping-table dialogs (power and current): eleven output ratios in percent,
// one number editor each, handed in and out as a plain array.
#pragma once

#include "widgets/CDialog.h"

#include <array>

class CNumberDoubleEdit;

class MapTableDialog : public CDialog {
    Q_OBJECT
public:
    static constexpr int kEntries = 11;

    // With a count other than 11 the table stays as it was and a warning says so; the editors
    // show the table either way.
    void setMapData(const float* values, int count);
    // Reads the editors back first; with a count other than 11 writes nothing and warns.
    void getMapData(float* out, int count);
    // false: table to editors; true: editors to table.
    void updateData(bool read);

protected:
    MapTableDialog(QWidget* parent, const QString& configName);
    // The form's editors, row by row; each gets the range 0 to 100 with 3 decimals.
    void setEditors(const std::array<CNumberDoubleEdit*, kEntries>& editors);

private:
    std::array<float, kEntries> m_mapData{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    std::array<CNumberDoubleEdit*, kEntries> m_editors{};
};
