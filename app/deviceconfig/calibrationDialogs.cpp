/*
 * Registers the callbacks through which the parameter pages open their modal dialogs. The two for
 * the field page give nullopt unless the dialog was accepted, which lets the page tell a cancel
 * from a result; the laser test gives nothing back.
 */
#include "calibrationDialogs.h"

#include "ConfigField.h"
#include "ConfigLaserControl.h"
#include "FitCorrection.h"
#include "LaserTestDlg.h"
#include "RecommdanDlg.h"

void installCalibrationDialogs()
{
    ConfigField::setRecommendationDialog([](QWidget* parent, const ConfigField::Box& box) -> std::optional<std::array<double, 8>> {
        // Filled by position: entries 0 to 7 are the factors and entry 8 the field size, so the
        // order must match galvoBox.
        const galvoBox current{box[0], box[1], box[2], box[3], box[4], box[5], box[6], box[7], box[8]};
        RecommdanDlg dialog(current, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const galvoBox r = dialog.getRecommdanValue();
        return std::array<double, 8>{r.scaleX, r.scaleY, r.bucketX, r.bucketY, r.prrlX, r.prrlY, r.trapeX, r.trapeY};
    });
    ConfigField::setCorrectionDialog([](QWidget* parent, const QovTolmParam& record) -> std::optional<QovTolmParam> {
        FitCorrection dialog(parent);
        dialog.m_tolmParam = record;
        dialog.initialize();
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.m_tolmParam;
    });
    ConfigLaserControl::setLaserTestDialog([](QWidget* parent, const QovTolmParam& record, int light) {
        LaserTestDlg dialog(parent);
        dialog.setTolmPara(record, light);
        dialog.exec();
    });
}
