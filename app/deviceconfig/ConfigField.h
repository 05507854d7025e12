// Controller parameter page of the galvo field: field size, offset and rotation, axis swap and
// reversal, the manual distortion correction, the correction file, the longest line and the
// light-off distance, and where the galvo goes after marking.
#pragma once

#include "ParaBase.h"

#include "param/boardParam.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class CNumberDoubleEdit;
class QAbstractButton;
class QButtonGroup;

namespace Ui {
class ConfigField;
}

class ConfigField : public ParaBase {
    Q_OBJECT
public:
    explicit ConfigField(QWidget* parent = nullptr);
    ~ConfigField() override;

    // The whole galvo part, and the line, light-off and after-marking values of the marking part.
    void getParam(QovTolmParam& rec) override;
    void present() override;
    void fetch() override;

    void setAfterMode(AMPosMode mode);
    AMPosMode getAfterMode() const;

    // The distortion recommendation dialog: given the scales, barrel, parallelogram and
    // trapezoid ratios (X, Y each) and the field size, it answers the eight recommended ratios in
    // the same order, or nothing when cancelled.
    using Box = std::array<double, 9>;
    using RecommendationDialog = std::function<std::optional<std::array<double, 8>>(QWidget* parent, const Box& box)>;
    static void setRecommendationDialog(RecommendationDialog dialog);
    // The field-correction dialog: the whole record in, the corrected record out when accepted.
    using CorrectionDialog = std::function<std::optional<QovTolmParam>(QWidget* parent, const QovTolmParam& record)>;
    static void setCorrectionDialog(CorrectionDialog dialog);

    // The edits' ranges (the field size is held to what the galvo drivers accept).
    static constexpr double kMinFieldSize = 40.0;
    static constexpr double kMaxFieldSize = 150.0;

public slots:
    void slot_chkCorfile(int state);
    void on_btnCorFile_clicked();
    void on_btnRecommDan_clicked();
    void on_btn_MultiPoint_clicked();
    void on_btnScale1_clicked();
    void on_btnScale2_clicked();
    void onNotifyLanguage();

public:
    // Connected to the mode group by the page: no child of that name, so it is no slot for
    // connectSlotsByName.
    void on_btn_group_clicked(QAbstractButton* btn);

private:
    void rescale(CNumberDoubleEdit* edit);
    void showFieldSize(double mm);

    QButtonGroup* m_afterModeGroup;
    float m_wantSize = 100.f;
    float m_realSize = 100.f;
    std::unique_ptr<Ui::ConfigField> ui;
};
