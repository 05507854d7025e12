// What the rotary marking dialogs (split, text, angle) share: one rotary record of parameter
// set 0 edited through the controls, red-light and marking jobs with that record, the axis jog
// and home on a worker the dialog owns, the counters and the elapsed time, and the answers to
// the SDK's marking-state, counter and device messages.
//
// Edits reach the dialog's record at once but parameter set 0 (and its file) only when the
// dialog closes: typing in an editor writes nothing to disk.
#pragma once

#include "AxisMoveTask.h"
#include "extMarkOperType.h"
#include "foundation/MesObject.h"
#include "widgets/CDialog.h"

#include "param/extParam.h"

#include <QList>
#include <QTime>
#include <QTimer>

#include <functional>
#include <memory>

class CComboBox;
class CNumberDoubleEdit;
class CNumberIntEdit;
class DocScene;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QovDev;
class QovDoc;
class QovParam;
struct QovMarkRunSettings;
struct QovTolmParam;

class RotaryMarkDialog : public CDialog {
    Q_OBJECT
public:
    ~RotaryMarkDialog() override;

    // Loads the record, fills the combos and connects the editors; once, before exec().
    void initialize();
    // true: the controls into the record (in memory only); false: the record into the controls.
    void updateData(bool save);
    // Writes the record into parameter set 0 (and its file); a changed trigger input gets its
    // input filter on the current device.
    void saveParam();
    void updateUIControlStatus(int state);

    int markType() const { return m_markType; }
    bool redLightRunning() const { return m_bRedLight; }
    bool markRunning() const { return m_bMarking; }
    bool busy() const { return m_bBusy; }

    // The main window's current document scene; null when none (or nobody set the source).
    static void setCurrentSceneSource(std::function<DocScene*()> source);
    static DocScene* currentScene();
    // The axis settings run of the parameters button; by default the extension-axis dialog on
    // parameter set 0. True when accepted.
    static void setAxisSettingsEditor(std::function<bool(QWidget* parent)> editor);

    // The stop-input text of a stop message: the error text, then the entry's text of that
    // input when the index names one of the inputs.
    static QString stopInputText(const QovTolmParam& entry, int index);

signals:
    void signal_updateUI(int state);
    // The worker's move has returned (queued to the GUI thread).
    void signal_moveFinished();

public slots:
    void slot_updateUI(int state);
    void slot_updateData();
    void slot_signal_devMarkState(DevPar devPar, MarkState curState, MarkState preState, QString msg);
    void slot_devMarkDataChanged(DevPar devPar, MarkDataType type);
    void slot_devMsg(DevPar devPar, int code, QString text, QString module);
    void updateTime();

protected:
    // What a dialog's form gives the shared behaviour.
    struct Controls {
        QPushButton* redLight = nullptr;
        QPushButton* mark = nullptr;
        QPushButton* emergencyStop = nullptr;
        QPushButton* home = nullptr;
        CNumberIntEdit* total = nullptr;
        CNumberIntEdit* count = nullptr;
        QLineEdit* time = nullptr;
        QLabel* state = nullptr;
        QCheckBox* continuous = nullptr;
        QCheckBox* select = nullptr;
        QCheckBox* inportMark = nullptr;
        CComboBox* inport = nullptr;
        CComboBox* axis = nullptr;
        CComboBox* dir = nullptr;
        CNumberDoubleEdit* moveStep = nullptr;
        // Disabled while anything runs.
        QList<QWidget*> parameterControls;
    };

    RotaryMarkDialog(QWidget* parent, int markType, const char* moduleName);
    void setControls(const Controls& controls);

    // The controls of the angle and text forms, which give them the same names (but for the
    // continuous-marking box).
    template <class Form>
    static Controls angleAndTextFormControls(Form* ui, QCheckBox* continuous)
    {
        Controls c;
        c.redLight = ui->btn_redLight;
        c.mark = ui->btn_mark;
        c.emergencyStop = ui->btn_emergencyStop;
        c.home = ui->btn_extAxiToZero;
        c.total = ui->edit_totalCount;
        c.count = ui->edit_num;
        c.time = ui->edit_totalTime;
        c.state = ui->label_tip;
        c.continuous = continuous;
        c.select = ui->chk_selectMark;
        c.inportMark = ui->chk_inportMark;
        c.inport = ui->cmb_inport;
        c.axis = ui->cmb_axis;
        c.dir = ui->cmb_dir;
        c.moveStep = ui->edit_MoveStep;
        c.parameterControls = {ui->groupBox_count, ui->groupBox_ctrl, ui->groupBox_axisset, ui->btn_left,
                               ui->edit_MoveStep,  ui->btn_right,     ui->btn_extAxiToZero, ui->btn_param};
        return c;
    }

    // The dialog's own record.
    virtual QovMarkRunSettings& runSettings() = 0;
    virtual float& moveStep() = 0;
    virtual int& axisId() = 0;
    virtual int& mainDir() = 0;
    virtual const ExtParam& record() const = 0;
    virtual void loadRecord(const QovParam& set) = 0;
    virtual void storeRecord(QovParam& set) const = 0;
    virtual int storedTriggerIndex(const QovParam& set) const = 0;
    // The dialog's own controls beyond the shared ones.
    virtual void readOwnControls() = 0;
    virtual void showOwnControls() = 0;
    virtual void connectOwnEditors() = 0;
    virtual void afterLoad() {}
    // Split: the axis combo's index is the axis; the others take its value.
    virtual bool axisByIndex() const { return false; }
    // Split and text: stopping a running red light marks the dialog busy, Mark clears it.
    virtual bool busyOnRedLightStop() const { return true; }
    // Document of a red-light job and of a Mark job; Mark without a document (a false return)
    // starts nothing.
    virtual std::shared_ptr<QovDoc> redLightDocument();
    virtual bool markDocument(std::shared_ptr<QovDoc>& doc);
    // Called before a job is built (split: controls saved and steps computed); false refuses.
    virtual bool prepareJob(bool redLight);

    void onRedLight();
    void onMark();
    void onMoveLeft() { startMove(1); }
    void onMoveRight() { startMove(2); }
    void onHome() { startMove(3); }
    void onEmergencyStop();
    void onResetCounters();
    void onParameters();
    void refreshHomeVisible();
    void showTip(const QString& text);

    void closeEvent(QCloseEvent* event) override;
    // Escape and accept/reject end the dialog without a close event: they end its work too.
    void done(int result) override;
    // Stops a running move and waits for its worker; every dialog's destructor calls it first,
    // so no worker outlives the dialog it reports to.
    void stopAndWaitMove();

    static std::shared_ptr<QovDev> currentDev();
    static std::shared_ptr<QovDoc> currentSceneDoc();

    bool m_bRedLight = false;
    bool m_bMarking = false;
    bool m_bBusy = false;
    int m_moveOper = 0;
    bool m_bPauseAsking = false;
    bool m_bShowingError = false;
    QTimer m_timer;
    QTime m_elapsed;

private:
    void startMove(int oper);
    void slot_moveFinished();
    void startJob(bool redLight);
    // Stops what runs and stores the record; once per close, whichever way the dialog goes.
    void finishSession();

    Controls m_controls;
    const int m_markType;
    const char* const m_moduleName;
    bool m_initialized = false;
    bool m_finishing = false;
    AxisMoveTask m_task;
};
