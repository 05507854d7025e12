// The application's one SDK client callback object: every device, marking and document event of
// the SDK becomes a signal of this object, and the SDK's request for keyboard input of a
// variable-data source is put to the operator. The object lives on the GUI thread; the SDK calls
// it on whatever thread raised the event: the values are copied there and the signal is emitted
// on the GUI thread, so receivers are always called on the thread that may destroy them.
#pragma once

#include "qovlink/qovMsg.h"

#include "datafeed/databaseData.h"
#include "datafeed/keyboardData.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

using QovDocPtr = std::shared_ptr<QovDoc>;

Q_DECLARE_METATYPE(DevPar)
Q_DECLARE_METATYPE(MarkState)
Q_DECLARE_METATYPE(MarkDataType)
Q_DECLARE_METATYPE(CommType)
Q_DECLARE_METATYPE(KeyboardDataParam)
Q_DECLARE_METATYPE(DatabaseCBDataParam)
Q_DECLARE_METATYPE(QovDocPtr)
Q_DECLARE_METATYPE(ShapeList)

class MesObject : public QObject, public QovMsg {
    Q_OBJECT
public:
    // How a keyboard-input request reaches the operator. Both run on the thread that raised the
    // request and block it until the operator has answered; the dialogs themselves belong to
    // the widget library, which installs them here at start-up.
    struct OperatorDialogs {
        // An input box with this title and hint and an empty line; true with the entered text
        // when the operator confirmed it, false (text untouched) otherwise.
        std::function<bool(const QString& title, const QString& hint, QString& text)> askText;
        // A notice with the OK button only.
        std::function<void(const QString& text)> showNotice;
    };

    explicit MesObject(QObject* parent = nullptr);

    // Installed once at start-up, before the SDK can raise a request. Without dialogs every
    // keyboard request counts as cancelled.
    static void setOperatorDialogs(OperatorDialogs dialogs);

    // Registers, under the names the signal signatures use, every type the signals carry, so
    // that they can be queued across threads. Idempotent.
    static void registerMetaTypes();

    void devLink(const DevPar& dev, bool linked) override;
    void gpio_changed(const DevPar& dev, int which, unsigned long long bits) override;
    void laserio_changed(const DevPar& dev, unsigned long long bits) override;
    void devMarkstate(const DevPar& dev, MarkState newState, MarkState oldState, const char* text) override;
    void devMarkstateMulit(const DevPar& dev, MarkState newState, MarkState oldState, const char* text) override;
    void devMarkError(const DevPar& dev, int code, const char* text) override;
    void devMarkDataChanged(const DevPar& dev, MarkDataType type) override;
    void devMsg(const DevPar& dev, int code, const char* name, const char* text) override;
    void devAttach(const DevPar& dev) override;
    void devDetach(const DevPar& dev) override;
    void doorStatus(const DevPar& dev, int open) override;
    void focusStatus(const DevPar& dev, int state) override;
    void flameStatus(const DevPar& dev, int state) override;
    void fcousFailStatus(const DevPar& dev, int state) override;
    // Asks until the entry keeps the request's rules or the operator cancels.
    bool getUserInput(const KeyboardDataParam& param, std::wstring& text) override;
    // Database sources are not answered by the application.
    bool getDatabaseInput(const DatabaseCBDataParam& param, std::wstring& text) override;
    void docShapeChanged(std::shared_ptr<QovDoc> doc, ShapeList shapes) override;
    void docSelectedShapeChanged(std::shared_ptr<QovDoc> doc) override;

    // Why an entry breaks the request's rules, as the notice shows it; empty when it keeps them.
    static QString keyboardEntryProblem(const KeyboardDataParam& param, const QString& entry);

private:
    // Runs emitSignal here when called on this object's thread, else queues it there.
    template <class Emit>
    void deliver(Emit emitSignal);

    // The door of each card as last signalled: the SDK reports it at every poll of the card's
    // inputs, about a hundred times a second during a job, and the windows hear of changes only.
    // Filled from the SDK's threads.
    struct DoorSeen {
        DevPar card;
        bool open;
    };
    std::mutex m_doorMutex;
    std::vector<DoorSeen> m_doors;

signals:
    // Receivers connect by signature text: the names and argument type names are fixed.
    void signal_devLink(DevPar devPar, bool bOk);
    void signal_docShapeChanged(QovDocPtr pDoc, ShapeList changedList);
    void signal_selectedShapeChanged(QovDocPtr pDoc);
    void signal_gpio_changed(DevPar devPar, int type, uint64_t value);
    void signal_laserio_changed(DevPar devPar, uint64_t value);
    void signal_devMarkState(DevPar devPar, MarkState curState, MarkState preState, QString msg);
    void signal_devMarkstateMulit(DevPar devPar, MarkState curState, MarkState preState, QString msg);
    void signal_devMarkError(DevPar devPar, int32_t errorType, QString str);
    void signal_devMarkDataChanged(DevPar devPar, MarkDataType type);
    void signal_devMsg(DevPar devPar, int32_t msgId, QString msg, QString param);
    void signal_devAttachDetach(DevPar devPar, bool attach);
    void signal_devDoorStatus(DevPar devPar, bool status);
    void signal_devFocusStatus(DevPar devPar, bool status);
    void signal_devFlameStatus(DevPar devPar, bool status);
    void signal_devFcousFailStatus(DevPar devPar, bool status);
};
