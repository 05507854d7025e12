// The galvo field-correction dialog: names and writes the correction file, keeps the table of
// calibration points (nominal and measured), marks the calibration figures on the device that
// was current when it opened, imports measured positions from a text file and sets the
// direction flags of the correction data.
#pragma once

#include "widgets/CDialog.h"

#include "mark/markData.h"
#include "qovlink/qovParam.h"
#include "transfer/devPar.h"

#include <memory>
#include <vector>

class QovDev;
enum MarkState : int32_t;

namespace Ui {
class FitCorrection;
}

class FitCorrection : public CDialog {
    Q_OBJECT
public:
    explicit FitCorrection(QWidget* parent = nullptr);
    ~FitCorrection() override;

    // Assigned by the opener before initialize(), read back after acceptance.
    QovTolmParam m_tolmParam;

    void initialize();
    // false: record to form (loading the correction file when it exists); true: form to record.
    void updateData(bool fetch);
    // true: the points of the current count from the record; false: from the table.
    void updateCurCalTableData(bool fromRecord);
    void disPlayTabWCalPoint();
    void resetGridData();
    bool chkCalSize();
    void updateUI(bool enable);
    int getMarkPaths(int kind, MarkData& data);
    // Fills the measured columns from a measured-value file (the import button asks for it).
    void importMeasuredValues(const QString& path);

    int gridCount() const { return m_gridCount; }
    const std::vector<CalData>& calPoints() const { return m_calPoints; }

public slots:
    void on_btnNewFile_clicked();
    void on_btnReadFile_clicked();
    void on_btnSaveFile_clicked();
    void on_btnReset_clicked();
    void on_btnMarkNineRect_clicked();
    void on_btnMarkMaxRect_clicked();
    void on_btnMarkCalPoint_clicked();
    void on_btnMarkTestShape_clicked();
    void on_btnStopMark_clicked();
    void on_btnLoadMeasuredValue_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_cmbPointCount_currentIndexChanged(int index);
    void slot_signal_devMarkState(DevPar devPar, MarkState curState, MarkState preState, QString msg);

private:
    // Nine-point data counts as present when its first measured Y lies beyond a quarter of the
    // verification area; the table and the mark buttons ask the same question.
    bool hasNinePointData() const;
    // Marks the figure with the correction file in force or not; the record's own setting is
    // the same afterwards as before.
    void markFigure(int kind, bool useCorFile);
    void buildTableHeader();

    std::unique_ptr<Ui::FitCorrection> ui;
    std::vector<CalData> m_calPoints;
    int m_gridCount = 3;
    bool m_bNinePoint = true;
    std::shared_ptr<QovDev> m_dev;
};
