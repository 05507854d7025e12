// Rotary split marking: the job divided along X or Y at cut lines, each segment marked after
// the axis has turned the workpiece on by the segment's width. The dialog previews a copy of
// the document with the cut lines, which the operator can move, add and delete.
#pragma once

#include "RotaryMarkDialog.h"

#include "qovlink/qovParam.h"
#include "shape/shapeList.h"

#include <QRectF>

#include <vector>

class CSplitLineScene;
class DocScene;

namespace Ui {
class CDlgAxisSplitMark;
}

class CDlgAxisSplitMark : public RotaryMarkDialog {
    Q_OBJECT
public:
    explicit CDlgAxisSplitMark(QWidget* parent = nullptr);
    ~CDlgAxisSplitMark() override;

    // Builds the preview from a copy of the scene's document (an empty one without a scene)
    // and generates the cut lines.
    void SetDoc(DocScene* source);

    // Cut lines every step over the range; false (and no lines) for a step the range cannot
    // be divided by: zero or less, or one giving more lines than the preview can hold.
    bool GetCutLinePos(std::vector<float>& out, const QRectF& range) const;
    void GetDivStep(const std::vector<float>& cuts, std::vector<float>& steps, const QRectF& range) const;

    const QovRotDivCtrlData& ctrl() const { return m_ctrl; }
    QRectF range() const { return m_rect; }
    CSplitLineScene* scene() const { return m_scene; }
    std::shared_ptr<QovDoc> previewDoc() const { return m_doc; }

public slots:
    void on_btn_Preview_clicked();
    void on_chk_SelectMark_clicked();
    void on_chk_InportMark_clicked();
    void on_btn_RedLight_clicked() { onRedLight(); }
    void on_btn_Mark_clicked() { onMark(); }
    void on_btn_Param_clicked() { onParameters(); }
    void on_btn_RefreshCount_clicked() { onResetCounters(); }
    void on_btn_left_clicked() { onMoveLeft(); }
    void on_btn_right_clicked() { onMoveRight(); }
    void on_btn_extAxiToZero_clicked() { onHome(); }
    void on_btn_emergencyStop_clicked() { onEmergencyStop(); }

protected:
    QovMarkRunSettings& runSettings() override { return m_ctrl; }
    float& moveStep() override { return m_ctrl.moveStep; }
    int& axisId() override { return m_ctrl.axisId; }
    int& mainDir() override { return m_ctrl.mainDir; }
    const ExtParam& record() const override { return m_ctrl; }
    void loadRecord(const QovParam& set) override { m_ctrl = set.extMarkerPar.rotDivPar; }
    void storeRecord(QovParam& set) const override { set.extMarkerPar.rotDivPar = m_ctrl; }
    int storedTriggerIndex(const QovParam& set) const override { return set.extMarkerPar.rotDivPar.markGpi.index; }
    void readOwnControls() override;
    void showOwnControls() override;
    void connectOwnEditors() override;
    bool axisByIndex() const override { return true; }
    std::shared_ptr<QovDoc> redLightDocument() override { return m_doc; }
    bool markDocument(std::shared_ptr<QovDoc>& doc) override;
    bool prepareJob(bool redLight) override;

    void showEvent(QShowEvent* event) override;

private:
    void updateRange();
    // Fits the marked range (or, without shapes, a few millimetres at the origin) into the view.
    void fitPreview();

    Ui::CDlgAxisSplitMark* ui;
    QovRotDivCtrlData m_ctrl;
    std::shared_ptr<QovDoc> m_doc;
    CSplitLineScene* m_scene = nullptr;
    QRectF m_rect;
    ShapeList m_selectedShapes;
};
