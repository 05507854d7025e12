// The SDK event sink: every callback emits its one signal with the right arguments, on the GUI
// thread and from an SDK thread (where the delivery must go through the receiver's event queue
// with every argument type registered); callbacks without a signal emit nothing; the keyboard
// request asks until the entry keeps its rules or the operator cancels.
#include "appTestMain.h"

#include "foundation/MesObject.h"

#include "qovlink/qovDoc.h"
#include "shape/circleEntity.h"
#include "shape/pointEntity.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTranslator>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Gives an equal record on each call, so the tests can compare by value what a signal delivered
// with a record made separately. The door test changes mac and ip on a second record to stand for
// another card.
DevPar card()
{
    DevPar dev;
    dev.commType = COMM_UDP;
    dev.ip = "127.0.0.1";
    dev.mac = "0a-1b-2c-3d-4e-5f";
    return dev;
}

// One row of the event table. The three event tests each run raise on a sink of their own, and
// verifyArrival checks what came out against signal and expected.
struct EventCase {
    const char* name;
    std::function<void(QovMsg&)> raise;
    const char* signal;     // normalised signature of the one signal expected; null for none
    QVariantList expected;  // its arguments
};

// Builds the rows afresh for each test, but the document and shapes inside them are the same
// objects every time. The expected arguments are made from the same values the callbacks get, so a
// lost, swapped or converted argument shows up as a difference.
std::vector<EventCase> eventCases()
{
    // The document events must hand on the same document and the same shapes, in order.
    static const QovDocPtr kDoc = std::make_shared<QovDoc>();
    // Static storage lets the captureless lambdas below name both, and the shared pointers stay
    // valid while a queued delivery is still waiting.
    static const ShapeList kShapes{std::make_shared<PointEntity>("p"), std::make_shared<CircleEntity>("c")};
    const DevPar dev = card();
    const QVariant d = QVariant::fromValue(dev);
    // Wraps a value under its own C++ type, so that states, 64-bit masks, the document and the
    // shapes are compared as the types the signals declare.
    auto v = [](auto value) { return QVariant::fromValue(value); };
    // The values are picked to expose conversions. The gpio mask has its highest and lowest bits
    // set, so cut to 32 bits it would arrive as 1. Status 5, 2 and -1 must all become true and
    // only 0 false. A null text must arrive as an empty QString. Rows with a null signature demand
    // that no signal at all is emitted.
    return {
        {"devLink", [dev](QovMsg& m) { m.devLink(dev, true); }, "signal_devLink(DevPar,bool)", {d, true}},
        {"devLink lost", [dev](QovMsg& m) { m.devLink(dev, false); }, "signal_devLink(DevPar,bool)", {d, false}},
        {"devNotFound", [](QovMsg& m) { m.devNotFound({"a"}); }, nullptr, {}},
        {"devInitFailed", [dev](QovMsg& m) { m.devInitFailed(dev, 7); }, nullptr, {}},
        {"gpio_changed", [dev](QovMsg& m) { m.gpio_changed(dev, 1, 0x8000000000000001ull); },
         "signal_gpio_changed(DevPar,int,uint64_t)", {d, 1, v(uint64_t(0x8000000000000001ull))}},
        {"laserio_changed", [dev](QovMsg& m) { m.laserio_changed(dev, 0xA5); },
         "signal_laserio_changed(DevPar,uint64_t)", {d, v(uint64_t(0xA5))}},
        {"devMarkstate keeps the order of the states",
         [dev](QovMsg& m) { m.devMarkstate(dev, kMarkMarking, kMarkPreparing, "Stück 3"); },
         "signal_devMarkState(DevPar,MarkState,MarkState,QString)",
         {d, v(kMarkMarking), v(kMarkPreparing), QString("Stück 3")}},
        {"devMarkstate without text", [dev](QovMsg& m) { m.devMarkstate(dev, kMarkIdle, kMarkMarking, nullptr); },
         "signal_devMarkState(DevPar,MarkState,MarkState,QString)", {d, v(kMarkIdle), v(kMarkMarking), QString()}},
        {"devMarkstateMulit", [dev](QovMsg& m) { m.devMarkstateMulit(dev, kMarkPaused, kMarkMarking, "p"); },
         "signal_devMarkstateMulit(DevPar,MarkState,MarkState,QString)",
         {d, v(kMarkPaused), v(kMarkMarking), QString("p")}},
        {"devMarkError", [dev](QovMsg& m) { m.devMarkError(dev, -3, nullptr); },
         "signal_devMarkError(DevPar,int32_t,QString)", {d, -3, QString()}},
        {"devMarkDataChanged", [dev](QovMsg& m) { m.devMarkDataChanged(dev, kMarkDataCounters); },
         "signal_devMarkDataChanged(DevPar,MarkDataType)", {d, v(kMarkDataCounters)}},
        {"devMsg", [dev](QovMsg& m) { m.devMsg(dev, 12, "IN3", nullptr); },
         "signal_devMsg(DevPar,int32_t,QString,QString)", {d, 12, QString("IN3"), QString()}},
        {"devAttach", [dev](QovMsg& m) { m.devAttach(dev); }, "signal_devAttachDetach(DevPar,bool)", {d, true}},
        {"devDetach", [dev](QovMsg& m) { m.devDetach(dev); }, "signal_devAttachDetach(DevPar,bool)", {d, false}},
        {"devCountChange", [](QovMsg& m) { m.devCountChange(COMM_USB, 0, 1); }, nullptr, {}},
        {"devUpgradeFpgaMsg", [dev](QovMsg& m) { m.devUpgradeFpgaMsg(dev, 0, "line"); }, nullptr, {}},
        {"doorStatus 5 is open", [dev](QovMsg& m) { m.doorStatus(dev, 5); }, "signal_devDoorStatus(DevPar,bool)", {d, true}},
        {"doorStatus 0 is closed", [dev](QovMsg& m) { m.doorStatus(dev, 0); }, "signal_devDoorStatus(DevPar,bool)", {d, false}},
        {"focusStatus", [dev](QovMsg& m) { m.focusStatus(dev, -1); }, "signal_devFocusStatus(DevPar,bool)", {d, true}},
        {"flameStatus", [dev](QovMsg& m) { m.flameStatus(dev, 0); }, "signal_devFlameStatus(DevPar,bool)", {d, false}},
        {"fcousFailStatus", [dev](QovMsg& m) { m.fcousFailStatus(dev, 2); },
         "signal_devFcousFailStatus(DevPar,bool)", {d, true}},
        {"docShapeChanged", [](QovMsg& m) { m.docShapeChanged(kDoc, kShapes); },
         "signal_docShapeChanged(QovDocPtr,ShapeList)", {v(kDoc), v(kShapes)}},
        {"docSelectedShapeChanged", [](QovMsg& m) { m.docSelectedShapeChanged(kDoc); },
         "signal_selectedShapeChanged(QovDocPtr)", {v(kDoc)}},
    };
}

// Receives every signal of the sink through a connection of the given type, as a window of the
// application would, and records what arrived.
class Receiver {
public:
    // Starts at methodOffset() to leave out the signals inherited from QObject, such as destroyed,
    // and finds the rest through the meta object, so a signal added to the sink is watched without
    // a change here.
    Receiver(MesObject& sink, Qt::ConnectionType type)
    {
        const QMetaObject& meta = MesObject::staticMetaObject;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // Signal to signal: the connection type under test applies to the step from the sink
            // to the mirror. A spy placed on the sink itself would record at the moment of
            // emission, whatever the type, and could not tell a queued delivery from a direct one.
            QObject::connect(&sink, method, &m_mirror, method, type);
            // A QSignalSpy is a QObject and can't be moved, so the vector holds pointers and is
            // free to grow.
            m_spies.emplace_back(std::make_unique<QSignalSpy>(&m_mirror, method));
        }
    }

    // Signature of each signal that arrived, with its arguments.
    std::vector<std::pair<QByteArray, QVariantList>> arrived() const
    {
        // Grouped by signal in declaration order, not by time: only arrivals of the same signal
        // keep their order among themselves. The door test depends on that order within its one
        // signal.
        std::vector<std::pair<QByteArray, QVariantList>> all;
        for (const auto& spy : m_spies)
            for (const QVariantList& args : *spy)
                all.emplace_back(spy->signal(), args);
        return all;
    }

private:
    MesObject m_mirror;  // re-emits on the GUI thread what the sink delivered to it
    // One spy per signal, in the order the sink declares them. Declared after the mirror, so they
    // are destroyed before the object they watch.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// Used in failure messages only. A delivered devLink reads "signal_devLink(DevPar,bool) with 2
// arguments"; no arrival gives an empty text.
QString describe(const std::vector<std::pair<QByteArray, QVariantList>>& arrived)
{
    QStringList parts;
    for (const auto& [signal, args] : arrived)
        parts << QString("%1 with %2 arguments").arg(QString(signal)).arg(args.size());
    return parts.join(", ");
}

// Demands exactly one arrival over all signals, or none when the case names no signal, so an extra
// signal fails as surely as a missing one. A failing QVERIFY2 returns from this helper only; the
// caller's loop goes on to its next case.
void verifyArrival(const EventCase& c, const std::vector<std::pair<QByteArray, QVariantList>>& arrived)
{
    // Kept in a named variable because the checks below use a pointer into its bytes.
    const QByteArray what = QByteArray(c.name) + ": " + describe(arrived).toUtf8();
    if (c.signal == nullptr) {
        QVERIFY2(arrived.empty(), what.constData());
        return;
    }
    // Must come before the two checks below, which read element 0.
    QVERIFY2(arrived.size() == 1, what.constData());
    QVERIFY2(arrived[0].first == c.signal, what.constData());
    // For the custom types this relies on the comparators registered in initTestCase; without them
    // Qt 5 would take two equal records for different ones.
    QVERIFY2(arrived[0].second == c.expected, what.constData());
}

// What the scripted operator does at each input box: confirm a text or cancel (nullopt).
using Entries = std::vector<std::optional<QString>>;

// Plays a fixed script and records what it was asked. next counts the boxes shown, also those past
// the end of the script: with two entries and three boxes it ends at 3, so comparing it with
// entries.size() finds both too few and too many boxes.
struct Operator {
    Entries entries;
    size_t next = 0;
    QStringList titles, hints, notices;
    // Once false it stays false, so one prefilled box among several is still noticed.
    bool boxesStartEmpty = true;

    // The returned functions hold this pointer, so the Operator must stay in place and alive for
    // as long as a request can reach them.
    MesObject::OperatorDialogs dialogs()
    {
        return {[this](const QString& title, const QString& hint, QString& text) {
                    titles << title;
                    hints << hint;
                    boxesStartEmpty = boxesStartEmpty && text.isEmpty();
                    // Running out of entries counts as a cancel. A request that keeps asking when
                    // it should have accepted therefore ends, and fails the check on next, instead
                    // of looping for good.
                    if (next >= entries.size() || !entries[next].has_value()) {
                        ++next;
                        return false;
                    }
                    text = *entries[next++];
                    return true;
                },
                [this](const QString& text) { notices << text; }};
    }
};

// The caller sets just the rules its case is about. The hint is the same everywhere and holds an
// umlaut, so the comparison with the hints shown also checks that the text is read as UTF-8.
KeyboardDataParam rules(std::function<void(KeyboardDataParam&)> set)
{
    KeyboardDataParam p;
    p.strTip = "Seriennummer für Teil";
    set(p);
    return p;
}

// The expected titles or hints of a request: the same text once for each box shown.
QStringList repeated(const QString& text, size_t times)
{
    QStringList list;
    for (size_t i = 0; i < times; ++i)
        list << text;
    return list;
}

// The limit is appended straight to the text with no space, so a fixed length of 4 gives a notice
// that ends in "equal to=4".
const QString kLength = "The length of the input character must be equal to=";
const QString kInteger = "The input character must be an integer";
const QString kMin = "Integer must be greater than or equal to";
const QString kMax = "Integer must be less than or equal to";

}  // namespace

// Qt Test runs the slots in the order they are declared, initTestCase once before them all and
// cleanup after each one.
class MesObjectTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Needed before any event is raised: a queued connection has to copy its arguments, and Qt
        // drops the delivery with a warning if it does not know one of the types.
        MesObject::registerMetaTypes();
        // The signals' record types compare by value in the checks below.
        QMetaType::registerEqualsComparator<DevPar>();
        QMetaType::registerEqualsComparator<MarkState>();
        QMetaType::registerEqualsComparator<MarkDataType>();
        QMetaType::registerEqualsComparator<QovDocPtr>();
        QMetaType::registerEqualsComparator<ShapeList>();
    }

    // The dialogs are set for the whole class and point into an Operator local to a test, which is
    // gone once that test returns. Clearing them also gives the last test its state without
    // dialogs.
    void cleanup() { MesObject::setOperatorDialogs({}); }

    void theSignalsKeepTheirSignatures()
    {
        // Receivers connect by these texts; a renamed signal or argument type breaks them silently.
        const QMetaObject& meta = MesObject::staticMetaObject;
        QStringList signatures;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            if (meta.method(i).methodType() == QMetaMethod::Signal)
                signatures << meta.method(i).methodSignature();
        // The list is compared in declaration order, so a signal added, removed or moved fails
        // here just as a renamed one does.
        QCOMPARE(signatures, QStringList({
            "signal_devLink(DevPar,bool)",
            "signal_docShapeChanged(QovDocPtr,ShapeList)",
            "signal_selectedShapeChanged(QovDocPtr)",
            "signal_gpio_changed(DevPar,int,uint64_t)",
            "signal_laserio_changed(DevPar,uint64_t)",
            "signal_devMarkState(DevPar,MarkState,MarkState,QString)",
            "signal_devMarkstateMulit(DevPar,MarkState,MarkState,QString)",
            "signal_devMarkError(DevPar,int32_t,QString)",
            "signal_devMarkDataChanged(DevPar,MarkDataType)",
            "signal_devMsg(DevPar,int32_t,QString,QString)",
            "signal_devAttachDetach(DevPar,bool)",
            "signal_devDoorStatus(DevPar,bool)",
            "signal_devFocusStatus(DevPar,bool)",
            "signal_devFlameStatus(DevPar,bool)",
            "signal_devFcousFailStatus(DevPar,bool)",
        }));
    }

    void eventsOnTheGuiThreadArriveAtOnce()
    {
        for (const EventCase& c : eventCases()) {
            // A sink per case, since a sink remembers a card's last door status and reports it
            // only on a change; with a shared one, the outcome of a door case would hang on the
            // cases before it.
            MesObject sink;
            // Sink, mirror and caller share one thread, so the automatic connection delivers
            // directly and the check needs no event processing.
            Receiver receiver(sink, Qt::AutoConnection);
            c.raise(sink);
            verifyArrival(c, receiver.arrived());
        }
    }

    void queuedReceiversGetTheEventsAfterwards()
    {
        for (const EventCase& c : eventCases()) {
            MesObject sink;
            Receiver receiver(sink, Qt::QueuedConnection);
            c.raise(sink);
            // The connection is queued, so nothing may arrive before the event loop runs, although
            // the signal is raised on the receiver's own thread.
            QVERIFY2(receiver.arrived().empty(), c.name);
            QCoreApplication::processEvents();
            verifyArrival(c, receiver.arrived());
        }
    }

    void eventsOfAnSdkThreadArriveThroughTheEventQueue()
    {
        for (const EventCase& c : eventCases()) {
            MesObject sink;
            Receiver receiver(sink, Qt::AutoConnection);
            // The sink and the mirror belong to the GUI thread, because they were created there;
            // only the callback itself runs on the other thread.
            std::thread sdkThread([&] { c.raise(sink); });
            // No events are processed during this wait, so a callback that needed the GUI thread
            // to finish would hang here. The join also makes all that the thread wrote visible to
            // the checks below.
            sdkThread.join();
            // Nothing reached the GUI-thread receiver on the SDK thread itself.
            QVERIFY2(receiver.arrived().empty(), c.name);
            QCoreApplication::processEvents();
            verifyArrival(c, receiver.arrived());
        }
    }

    // Windows connect to the sink and are destroyed on the GUI thread at any moment (a progress
    // window closes while the card still reports): the signals are emitted there only, so no
    // other thread is ever delivering to a receiver that is going away.
    void sdkThreadEventsAreEmittedOnTheGuiThread()
    {
        MesObject sink;
        std::vector<QThread*> emittedOn;
        // The direct connection runs the lambda on whichever thread emits, and that is what gets
        // recorded. The vector needs no lock as long as the emissions stay on one thread.
        QObject::connect(
            &sink, &MesObject::signal_devMsg, &sink, [&] { emittedOn.push_back(QThread::currentThread()); },
            Qt::DirectConnection);
        // Set to false only after the last callback has returned, so the loop below keeps creating
        // windows for as long as events are being raised.
        std::atomic<bool> raising{true};
        std::thread sdkThread([&] {
            for (int i = 0; i < 2000; ++i)
                sink.devMsg(card(), 1, "markSigTrip", "MT_FLAT_STC");
            raising = false;
        });
        int windows = 0;
        // The second condition gives at least 50 windows even if the SDK thread ends first. Each
        // window connects, may get the events that are due, and is destroyed at the end of its
        // round, which disconnects it while the other thread goes on raising.
        while (raising || windows < 50) {
            QObject window;
            QObject::connect(&sink, &MesObject::signal_devMsg, &window, [] {});
            QCoreApplication::processEvents();
            ++windows;
        }
        sdkThread.join();
        // Delivers what was posted after the last processEvents() of the loop; without it the
        // count below could fall short.
        QCoreApplication::processEvents();
        // All 2000 calls are alike, so the full count also shows that repeated messages are not
        // merged the way repeated door reports are.
        QCOMPARE(emittedOn.size(), size_t(2000));
        QVERIFY(std::all_of(emittedOn.begin(), emittedOn.end(),
                            [](QThread* t) { return t == QThread::currentThread(); }));
    }

    void theDoorStatusArrivesWhenItChanges()
    {
        // The input supervision reports the door at every poll, about a hundred times a second
        // during a job; the windows hear of a card's door when it changes, and afresh once the
        // card has come back after a loss of its link.
        MesObject sink;
        Receiver receiver(sink, Qt::AutoConnection);
        const DevPar a = card();
        // Differs in address and mac, so the last status has to be kept for each card: b's first
        // "open" must arrive although a is already open.
        DevPar b = card();
        b.mac = "0a-1b-2c-3d-4e-60";
        b.ip = "127.0.0.2";
        // Of these 100 reports the first one arrives, although the door is closed: with no earlier
        // status known, any report counts as a change.
        for (int i = 0; i < 100; ++i)
            sink.doorStatus(a, 0);
        for (int i = 0; i < 50; ++i)
            sink.doorStatus(a, 1);
        sink.doorStatus(a, 7);  // still open
        for (int i = 0; i < 10; ++i)
            sink.doorStatus(b, 1);
        sink.doorStatus(a, 0);
        // The lost link makes the sink forget a's status. The next report is closed, like the one
        // before the loss, and still arrives, hence the two closed entries in a row for this card
        // in the expected list.
        sink.devLink(a, false);
        sink.doorStatus(a, 0);
        // The status of b was remembered on the GUI thread and has to hold here too: the 20
        // repeats of "open" give nothing and the closing gives one signal.
        std::thread sdkThread([&] {
            for (int i = 0; i < 20; ++i)
                sink.doorStatus(b, 1);
            sink.doorStatus(b, 0);
        });
        sdkThread.join();
        QCoreApplication::processEvents();
        std::vector<std::pair<QString, bool>> doors;
        // The lost link arrives as a signal of its own and is left out here.
        for (const auto& [signal, args] : receiver.arrived()) {
            if (signal == "signal_devDoorStatus(DevPar,bool)")
                doors.emplace_back(QString::fromStdString(args[0].value<DevPar>().mac), args[1].toBool());
        }
        // Six signals from 183 reports: a closed, a open, b open, a closed, a closed again after
        // the lost link, b closed.
        const std::vector<std::pair<QString, bool>> expected = {
            {"0a-1b-2c-3d-4e-5f", false}, {"0a-1b-2c-3d-4e-5f", true}, {"0a-1b-2c-3d-4e-60", true},
            {"0a-1b-2c-3d-4e-5f", false}, {"0a-1b-2c-3d-4e-5f", false}, {"0a-1b-2c-3d-4e-60", false}};
        QCOMPARE(doors.size(), expected.size());
        QVERIFY(doors == expected);
    }

    void theCallbacksCopyTheSdksData()
    {
        // The SDK's texts and records may be gone as soon as the callback returns.
        MesObject sink;
        // Queued, so that the arguments are read only after the originals have been overwritten
        // and destroyed.
        Receiver receiver(sink, Qt::QueuedConnection);
        {
            DevPar dev = card();
            QByteArray text("volatile");
            sink.devMarkError(dev, 1, text.constData());
            // The record and the text change after the callback has returned but before delivery.
            // Had the sink kept a pointer to the text, the checks could not find "volatile" below.
            dev.ip = "10.0.0.9";
            text.fill('x');
        }
        QCoreApplication::processEvents();
        const auto arrived = receiver.arrived();
        QCOMPARE(arrived.size(), size_t(1));
        QCOMPARE(qvariant_cast<DevPar>(arrived[0].second[0]).ip, std::string("127.0.0.1"));
        QCOMPARE(arrived[0].second[2].toString(), QString("volatile"));
    }

    void keyboardRequestRules()
    {
        // Each rejected entry costs one notice and leads to a new box, so the notices list in
        // order why each entry failed. With bounds 10 to 20, "ten" is no integer, 5 is below 10,
        // 25 is above 20 and 15 is taken: four boxes, three notices.
        const struct {
            const char* name;
            // Where two rules are set, one entry still gives one notice. With length 2 and minimum
            // 50, "5" fails on length alone, "05" has the length but is 5, and "50" passes. The
            // negative cases matter because -1 converted to an unsigned number would be huge,
            // passing a minimum of 0 and breaking a maximum of 20.
            KeyboardDataParam rules;
            Entries entries;
            bool answered;
            // The length is counted on the QString and not on this text: "a" and an emoji are 1 +
            // 2 = 3 UTF-16 units and satisfy a length of 3, yet come out as two wchar_t, which
            // relies on the platform's wchar_t being wider than 16 bits.
            std::wstring text;  // the output after the request (it starts as L"before")
            QStringList notices;
        } cases[] = {
            {"no rule takes any text, also an empty one", rules([](auto&) {}), {QString()}, true, L"", {}},
            {"fixed length: three of four characters, then four",
             rules([](auto& p) { p.bFix = true; p.iTxtNum = 4; }), {QString("abc"), QString("abcd")}, true,
             L"abcd", {kLength + "4"}},
            {"fixed length counts UTF-16 units; the output has one character per code point",
             rules([](auto& p) { p.bFix = true; p.iTxtNum = 3; }), {QString::fromUtf8("a\xF0\x9F\x98\x80")}, true,
             std::wstring{L'a', wchar_t(0x1F600)}, {}},
            {"bounds 10 to 20: not a number, below, above, then inside",
             rules([](auto& p) { p.bMinValue = p.bMaxValue = true; p.ulMinValue = 10; p.ulMaxValue = 20; }),
             {QString("ten"), QString("5"), QString("25"), QString("15")}, true, L"15",
             {kInteger, kMin + "10", kMax + "20"}},
            {"the bounds themselves are inside",
             rules([](auto& p) { p.bMinValue = p.bMaxValue = true; p.ulMinValue = 10; p.ulMaxValue = 20; }),
             {QString("9"), QString("10")}, true, L"10", {kMin + "10"}},
            {"a negative number is below every minimum",
             rules([](auto& p) { p.bMinValue = true; p.ulMinValue = 0; }), {QString("-1"), QString("0")}, true,
             L"0", {kMin + "0"}},
            {"a negative number is above no maximum", rules([](auto& p) { p.bMaxValue = true; p.ulMaxValue = 20; }),
             {QString("-5")}, true, L"-5", {}},
            {"an integer wider than 32 bits within 64-bit bounds",
             rules([](auto& p) { p.bMaxValue = true; p.ulMaxValue = 4000000000ull; }),
             {QString("3000000000")}, true, L"3000000000", {}},
            {"the length rule is checked before the integer rules",
             rules([](auto& p) { p.bFix = true; p.iTxtNum = 2; p.bMinValue = true; p.ulMinValue = 50; }),
             {QString("5"), QString("05"), QString("50")}, true, L"50", {kLength + "2", kMin + "50"}},
            {"cancel at once", rules([](auto&) {}), {std::nullopt}, false, L"before", {}},
            {"cancel after rejected entries", rules([](auto& p) { p.bFix = true; p.iTxtNum = 4; }),
             {QString("a"), QString("ab"), std::nullopt}, false, L"before", {kLength + "4", kLength + "4"}},
        };
        for (const auto& c : cases) {
            Operator op;
            op.entries = c.entries;
            MesObject::setOperatorDialogs(op.dialogs());
            MesObject sink;
            // A start value that no entry produces, so a cancelled request that wrote to the
            // output would be seen.
            std::wstring text = L"before";
            const bool answered = sink.getUserInput(c.rules, text);
            QVERIFY2(answered == c.answered, c.name);
            QVERIFY2(text == c.text, c.name);
            QVERIFY2(op.notices == c.notices, qPrintable(QString(c.name) + ": " + op.notices.join(" | ")));
            QVERIFY2(op.next == c.entries.size(), c.name);  // one fresh box per entry
            QVERIFY2(op.boxesStartEmpty, c.name);
            QVERIFY2(op.titles == repeated("Keyboard input", c.entries.size()), c.name);
            QVERIFY2(op.hints == repeated(QString::fromUtf8("Seriennummer für Teil"), c.entries.size()), c.name);
        }
    }

    void keyboardRequestFromAnSdkThreadBlocksItUntilAnswered()
    {
        // The dialogs run on the raising thread; the input box itself moves to the GUI thread.
        Operator op;
        op.entries = {QString("42")};
        std::thread::id askedOn;
        auto dialogs = op.dialogs();
        // Notes the calling thread and then passes the request on to the script. The captured
        // locals outlive the request, because the thread is joined before this test returns.
        MesObject::setOperatorDialogs({[&](const QString& title, const QString& hint, QString& text) {
                                           askedOn = std::this_thread::get_id();
                                           return dialogs.askText(title, hint, text);
                                       },
                                       dialogs.showNotice});
        MesObject sink;
        std::wstring text;
        bool answered = false;
        // The thread writes answered and text; they are read only after the join.
        std::thread sdkThread([&] { answered = sink.getUserInput(KeyboardDataParam(), text); });
        // Has to be taken before the join, after which a std::thread reports the id that stands
        // for no thread.
        const std::thread::id sdkId = sdkThread.get_id();
        sdkThread.join();
        QVERIFY(answered);
        QCOMPARE(text, std::wstring(L"42"));
        QVERIFY(askedOn == sdkId);
    }

    void theTextsFollowTheLanguage()
    {
        QTranslator chinese;
        QVERIFY(chinese.load(":/Resources/lang/tr_chs.qm"));
        QCoreApplication::installTranslator(&chinese);
        Operator op;
        // "abc" has three characters where one is allowed, "7" has the length but is below 10, and
        // the third box is cancelled. No single character can reach 10, so only a cancel ends this
        // request.
        op.entries = {QString("abc"), QString("7"), std::nullopt};
        MesObject::setOperatorDialogs(op.dialogs());
        KeyboardDataParam p = rules([](auto& p) { p.bFix = true; p.iTxtNum = 1; p.bMinValue = true; p.ulMinValue = 10; });
        std::wstring text;
        MesObject().getUserInput(p, text);
        QCoreApplication::removeTranslator(&chinese);
        // value(0) gives an empty text if no box was shown, so the check fails in the ordinary way
        // instead of reading past the list.
        QCOMPARE(op.titles.value(0), QString::fromUtf8("键盘输入"));
        QCOMPARE(op.notices, QStringList({QString::fromUtf8("输入字符的长度必须等于=1"),
                                          QString::fromUtf8("整数必须大于或等于10")}));
    }

    void withoutDialogsAndForDatabasesTheAnswerIsNo()
    {
        // Needs the empty dialogs that cleanup() leaves behind after each test.
        MesObject sink;
        std::wstring text = L"kept";
        QVERIFY(!sink.getUserInput(KeyboardDataParam(), text));
        QVERIFY(!sink.getDatabaseInput(DatabaseCBDataParam(), text));
        // Both refused requests must leave the caller's text as it was.
        QCOMPARE(text, std::wstring(L"kept"));
    }
};

APP_TEST_MAIN(MesObjectTest)
#include "mesObjectTest.moc"
