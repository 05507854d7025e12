// The marking settings beside the canvas: material (the document's pen), count, power, speeds,
// light source and dot time of the selected objects, written into the document's pen table and
// the objects as undoable steps; and the marking mode with the axis controls it needs.
#pragma once

#include "editor/DocScene.h"
#include "widgets/CWidget.h"

#include "param/axisParam.h"
#include "qovlink/qovPenParam.h"

#include <QSharedPointer>

#include <functional>
#include <memory>

namespace Ui {
class MarkSet;
}

class IOEMObject;

using DocSceneHandle = QSharedPointer<DocScene>;

class MarkSet : public CWidget {
    Q_OBJECT
public:
    // Marking modes, as the mode list's item data and markType of the UI settings.
    enum MarkMode { ModeFlat = 0, ModeRoller = 1, ModeRotMove = 2, ModeClamp = 3, ModeRelief = 4 };

    // Runs one manual jog of an extension axis (forward or back by distance mm); with
    // circumference the distance runs along a workpiece of the panel's diameter. The axis
    // folder installs the jog dialog here.
    using AxisJogRunner =
        std::function<void(QWidget* parent, const ExtAxisPar& axis, bool circumference, double distance, bool forward)>;
    static void setAxisJogRunner(AxisJogRunner runner);
    // The OEM object asked for the modes it supports; the application's own when none is set.
    static void setOemObject(IOEMObject* oem);

    explicit MarkSet(CWidget* parent = nullptr);
    ~MarkSet() override;

    static MarkSet* m_pMarkSet;

    void setParamRange();
    static void getMaxMinSpeed(int type, int& min, int& max);
    void setEnableShowParamSet(bool enable, bool apply);
    void ShowParamSet(bool show);
    void ShowSpeed(int mode);
    void updateSpeed(int row, int value);
    void set_comboMaterial_currentIndex(int index);
    void saveDocPenData();
    // The pen manager saved the pens: reads the names and the document's pens afresh.
    void reloadPens();

    void update_comboMark();
    void borderWidth_show(bool show);
    // Axis type (0 roller, 1 clamp) and workpiece diameter of the current mode; other modes
    // leave both as they are.
    void getAxisType(int& type, float& diameter);

    void notifyLanguage() override;

    const QovPenArray& docPens() const { return m_docPens; }
    const QovPenParam& currentPen() const { return m_curPen; }
    int currentPenIndex() const { return m_curPenIndex; }
    DocSceneHandle scene() const { return m_scene; }

signals:
    void signal_updateParam();
    // The stored marking mode or diameter changed: the document views apply the work area.
    void signal_workAreaChanged();
    // The relief mode was chosen.
    void signal_show3DEmboss(QString file);

public:
    // Connected by its owner: no child of that name, so it is no slot for connectSlotsByName.
    void on_currentDoc_changed(DocSceneHandle scene);
public slots:
    void onNotifyLanguage();
    void on_docChanged(QString id);
    void on_comboMaterial_currentIndexChanged(int index);
    void on_comboMaterial_activated(int index);
    void on_sliderTimes_valueChanged(int value);
    void on_labelTimes_textEdited(const QString& text);
    void on_sliderPower_valueChanged(int value);
    void on_labelPower_editingFinished();
    void on_sliderDeep_valueChanged(int value);
    void on_labelDeep_editingFinished();
    void on_sliderDeep2_valueChanged(int value);
    void on_labelDeep2_editingFinished();
    void on_labelDeep3_editingFinished();
    void on_rb_blue_clicked();
    void on_rb_Red_clicked();
    void on_restButton_clicked();

    void on_comboMark_currentIndexChanged(int index);
    void on_leClamp_textEdited(const QString& text);
    void on_borderWidth_textEdited(const QString& text);
    void on_btn_test_zheng_clicked();
    void on_btn_test_fan_clicked();
    void on_borderWidth_ptn_clicked();

private:
    void fillMaterialList();
    // Writes the current pen into the document and, through objectWrite, the selected
    // objects: one undo step together.
    void commitPen(const std::function<void(DocScene&)>& objectWrite);
    void applyPenToSelection();
    bool hasDoc() const;
    int currentMode() const;
    void jog(const ExtAxisPar& axis, bool circumference, double distance, bool forward);
    void jogByMode(bool forward);
    void showAxisIndicator(int axisType);

    QovPenArray m_docPens{32};
    QovPenParam m_curPen;
    int m_curPenIndex = 0;
    DocSceneHandle m_scene;
    int m_disableCount = 0;
    bool m_pendingShow = false;
    int m_justApplied = -1;
    QMetaObject::Connection m_docChangedConnection;
    QMetaObject::Connection m_paramSetConnection;
    std::unique_ptr<Ui::MarkSet> ui;
};
