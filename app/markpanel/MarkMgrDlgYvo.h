// The marking panel at the right of the main window: red-light preview (F1), Mark (F2), the
// focusing aid, selected-only marking and the red-light outline option. It builds no marking
// data: it takes the current device, its own control data and parameter set 0, and the shapes
// of the document the main window announced, and hands them to the SDK client; the device's
// events come back through the application's event sink.
//
// The main window connects: its signal_currentDoc_changed(DocSceneHandle) to
// on_currentDoc_changed, the shortcut manager's signal_shortkeyTriggered(int) to
// on_slot_mainAct, signal_controllerParamSaved() to the pen manager's initialize, and installs
// the controller parameter, focus status and follow-up parameter dialogs with the set...Dialog
// hooks.
//
// Sources: MarkMgrDlgYvo.cpp (panel), MarkMgrDlgYvoRequests.cpp (mark requests and their
// checks), MarkMgrDlgYvoEvents.cpp (device messages, pen restore, totals).
#pragma once

#include "foundation/MesObject.h"
#include "widgets/CWidget.h"

#include "param/markCtrlData.h"
#include "qovlink/qovMarkCtrlData.h"
#include "qovlink/qovTolmParam.h"

#include <QSharedPointer>

#include <functional>
#include <memory>

class DocScene;
class MarkStatusDlg;
class QGraphicsDropShadowEffect;
class QovDev;
using DocSceneHandle = QSharedPointer<DocScene>;
namespace Ui {
class MarkMgrDlgYvo;
}

class MarkMgrDlgYvo : public CWidget {
    Q_OBJECT
public:
    // Mark types the panel sends; kMarkExpanded exists only here: it picks the expanded
    // machine's checks and prompt and goes to the SDK as kMarkAxRotMove.
    static constexpr int kMarkFlat = 1;
    static constexpr int kMarkExpanded = 17;

    // Shortcut ids of the main window's shortcut table.
    static constexpr int kShortcutMark = 0x1001;
    static constexpr int kShortcutPreview = 0x1002;
    static constexpr int kShortcutControllerParam = 0x40001;

    explicit MarkMgrDlgYvo(CWidget* parent = nullptr);
    ~MarkMgrDlgYvo() override;

    // Takes the control data of parameter set 0 and shows the options.
    void initialize();
    // false: options to the check boxes; true: check boxes to the control data and parameter
    // set 0 (stored and saved).
    void updateData(bool save);
    // 1 checks the outline option, anything else unchecks it (a change is stored).
    void setRedOutlineType(int type);
    void setShadowEffect(QGraphicsDropShadowEffect* templ);
    void notifyLanguage() override;
    // Switches an output of the current device; false without a device or on failure.
    bool setGpoValue(int port, bool level);

    // The mark requests: check the job, complete the control data, send it with the current
    // device and document, and keep the progress window open while the job runs.
    void doMark(MarkType type, bool redLight, bool focus);
    // Roller, expanded (type kMarkExpanded) and clamp machines.
    void doMoveMark(MarkType type, bool redLight, bool focus);

    const QovMarkCtrlData& ctrlData() const { return m_ctrlData; }
    DocSceneHandle docScene() const { return m_docScene; }

    // The controller parameter dialog: shows the record and returns true with the edited
    // record when the operator accepted. Installed by the main window; without it the
    // controller parameters cannot be opened from here.
    using ControllerParamDialog = std::function<bool(QWidget* parent, QovTolmParam& record)>;
    static void setControllerParamDialog(ControllerParamDialog dialog);
    // The auto-focus status dialog, run modally over the panel.
    using FocusStatusDialog = std::function<void(QWidget* parent)>;
    static void setFocusStatusDialog(FocusStatusDialog dialog);
    // The follow-up marking parameters of parameter set 0, edited modally; the dialog stores
    // and saves the set itself when accepted. Without it the follow-up button stays hidden.
    using FollowUpParamDialog = std::function<void(QWidget* parent)>;
    static void setFollowUpParamDialog(FollowUpParamDialog dialog);

signals:
    // The controller parameters were stored: the pen manager re-reads the store.
    void signal_controllerParamSaved();

public:
    // Receivers of the panel's own controls and of the main window's signals, connected by
    // pointer (by-name connection is kept for the preview button, whose object they name).
    void on_focus_clicked();
    void on_btn_Param_clicked();
    void on_followUpParam_clicked();
    void on_slot_mainAct(int act);
    void on_currentDoc_changed(DocSceneHandle doc);
    void on_devLink(DevPar devPar, bool bOk);
    void on_light_source_clicked(bool checked);

public slots:
    void on_btn_RedRight_clicked();
    void slot_btnMarkMainclick();
    void slot_updateData();
    void onNotifyLanguage() { notifyLanguage(); }

    void slot_devMsg(DevPar devPar, int32_t msgId, QString msg, QString param);
    void slot_signal_devMarkState(DevPar devPar, MarkState curState, MarkState preState, QString str);
    void slot_devMarkDataChanged(DevPar devPar, MarkDataType type);

private:
    // Marking mode of the UI settings: 0 flat, 1 roller, 2 expanded, 3 clamp, 4 relief.
    static int markingMode();
    // Preview and Mark: the shape count, the axis type, then the request of the mode.
    void startJob(bool redLight);
    void setDocAxisType();
    // The over-temperature or tilt input is active: tells the operator; true when refused.
    bool refusedByFlameInput();
    // Shapes and objects of the job (selected only when asked), their visibility keys set;
    // false (with the message shown) when a shape leaves the work area.
    bool collectJob(int type, bool onlyRightOfOrigin);
    // Safe marking or send; the progress window runs until the job ends.
    void sendAndFollow(MarkStatusDlg& dialog, bool redLight);
    std::shared_ptr<QovDoc> currentDoc() const;
    static std::shared_ptr<QovDev> currentDev();
    static bool safeMarkOn();

    QovMarkCtrlData m_ctrlData;
    std::unique_ptr<Ui::MarkMgrDlgYvo> ui;
    int32_t m_lastMarkCount = 0;
    DocSceneHandle m_docScene;

    // Totals: the job time seen at the last counter event (the SDK reports the time since
    // the job started) and the milliseconds not yet counted as a whole second.
    uint32_t m_lastMarkTimeMs = 0;
    uint32_t m_pendingMarkMs = 0;
};
