// The status strip of the main window: the current user with a login button, the job counters
// (parts marked, total to mark, elapsed marking time) with a reset button, a timed message
// line, the pointer position on the canvas and the controller link state. It keeps working
// while the status bar that holds it is hidden.
#pragma once

#include "widgets/CWidget.h"

#include "mark/markState.h"
#include "transfer/devPar.h"

#include <QPointF>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class StatusDock;
}

// The kind a message is posted with; the line shows every kind alike.
enum MsgType : int32_t {
    MsgInfo = 0,
    MsgWarning = 1,
    MsgError = 2,
};

class StatusDock : public CWidget {
    Q_OBJECT
public:
    explicit StatusDock(QWidget* parent = nullptr);
    ~StatusDock() override;

    // The link line: info, a blank and whether a controller is linked.
    void setDeviceStatus(bool linked, QString info);
    // Adds a message, or replaces the one posted under the same key; a rotating message keeps
    // taking turns with the others until it is removed by its key.
    void setMsg(QString text, unsigned int key, MsgType type, bool rotating);
    void removeMsg(unsigned int key);

    // The job counters of the current controller: false when there is none.
    using CounterSource = std::function<bool(int& parts, uint64_t& micros)>;
    // Replaces where the counters are read (tests); an empty function reads the SDK's current
    // device again.
    static void setCounterSource(CounterSource source);
    // A job's elapsed time as a duration "H:m:s:zzz": hours go on past a day.
    static QString formatJobTime(uint64_t micros);

    // How long each message stays before the next one takes its turn.
    static constexpr int kMessagePeriodMs = 3000;
    const QTimer& messageTimer() const { return m_msgTimer; }

    void notifyLanguage() override;

public:
    // Connected explicitly: no child and signal of these names, so no slots for connectSlotsByName.
    void on_msg_timeout();
public slots:
    void on_devLink(DevPar devPar, bool bOk);
    void on_attachDetach(DevPar devPar, bool attach);
    void slot_devMarkDataChanged(DevPar devPar, MarkDataType type);
    void on_mousePositionChanged(QPointF pos);
    void on_btn_login_clicked();
    void onNotifyLanguage();

private slots:
    void on_btn_Reset_clicked();
    void on_edit_Count_editingFinished();

private:
    struct Message {
        MsgType type;
        QString text;
        bool rotating;
        unsigned int key;
    };

    static unsigned int openDevice(StatusDock* dock, DevPar par);
    void showCurrentUser();
    void applyTexts();

    std::unique_ptr<Ui::StatusDock> ui;
    QTimer m_msgTimer;
    std::vector<Message> m_messages;
    bool m_linked = false;
    QString m_linkInfo;
};
