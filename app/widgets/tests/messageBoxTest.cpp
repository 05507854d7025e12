// Message boxes asked from the GUI thread and from worker threads, the shared notice box, the
// transient tip, the scripted front end, and screenshots of the box and the tip.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"
#include "modalAnswer.h"
#include "scriptedMessages.h"

#include "foundation/Translate.h"
#include "widgets/CLineChart.h"
#include "widgets/CMessageBox.h"
#include "widgets/CTipMessageBox.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <atomic>

namespace {

// Names of the buttons a box shows, in their order on screen.
QStringList visibleButtons(const QDialog* box)
{
    QStringList names;
    for (const char* name : {"btn_yes", "btn_no", "btn_cancle", "btn_ok"}) {
        if (!box->findChild<QPushButton*>(name)->isHidden())
            names << name;
    }
    return names;
}

QString labelOf(const QDialog* box)
{
    return box->findChild<QLabel*>("label_content")->text();
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void maskChoosesTheButtons_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("none") << 0 << QStringList();
        QTest::newRow("notice") << 8 << QStringList{"btn_ok"};
        QTest::newRow("yes only") << 1 << QStringList{"btn_yes"};
        QTest::newRow("yes no") << 3 << QStringList{"btn_yes", "btn_no"};
        QTest::newRow("yes no cancel") << 7 << QStringList{"btn_yes", "btn_no", "btn_cancle"};
        QTest::newRow("all four") << 15 << QStringList{"btn_yes", "btn_no", "btn_cancle", "btn_ok"};
    }
    void maskChoosesTheButtons()
    {
        QFETCH(int, mask);
        QFETCH(QStringList, buttons);
        CMessageBox box("Text", "Title", mask, nullptr, nullptr);
        QCOMPARE(visibleButtons(&box), buttons);
        QCOMPARE(labelOf(&box), QString("Text"));
        QCOMPARE(box.windowTitle(), QString("Title"));
        // A second mask replaces the first.
        box.setMask(~mask & 15);
        QCOMPARE(visibleButtons(&box).size(), 4 - buttons.size());
    }

    // The result is the bit of the button pressed, 0 without one; the same on both threads.
    void showMesReturnsThePressedButton_data()
    {
        QTest::addColumn<Caller>("caller");
        QTest::addColumn<int>("mask");
        QTest::addColumn<ModalAnswer::Action>("action");
        QTest::addColumn<int>("expected");
        for (Caller caller : {Caller::Gui, Caller::Worker}) {
            const char* on = callerName(caller);
            auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QString("%1, %2").arg(on, name))); };
            row("yes") << caller << 3 << ModalAnswer::click("btn_yes") << 1;
            row("no") << caller << 3 << ModalAnswer::click("btn_no") << 2;
            row("cancel") << caller << 7 << ModalAnswer::click("btn_cancle") << 4;
            row("ok") << caller << 8 << ModalAnswer::click("btn_ok") << 8;
            row("escape without buttons") << caller << 0 << ModalAnswer::escape() << 0;
            row("close control without buttons") << caller << 0 << ModalAnswer::closeWindow() << 0;
            row("escape with buttons") << caller << 7 << ModalAnswer::escape() << 0;
        }
    }
    void showMesReturnsThePressedButton()
    {
        QFETCH(Caller, caller);
        QFETCH(int, mask);
        QFETCH(ModalAnswer::Action, action);
        QFETCH(int, expected);

        QWidget parentWindow;  // given, but not the box's parent
        std::atomic<int> result{-1};
        bool callerWaited = false;
        QThread* boxThread = nullptr;
        QWidget* boxParent = &parentWindow;
        QString text, title;
        QList<QString> buttons;
        QPointer<QDialog> box;
        ModalAnswer answer([&](QDialog* dialog) {
            box = dialog;
            callerWaited = result == -1;
            boxThread = dialog->thread();
            boxParent = dialog->parentWidget();
            text = labelOf(dialog);
            title = dialog->windowTitle();
            buttons = visibleButtons(dialog);
            action(dialog);
        });
        auto ask = [&] { result = CMessageBox::showMes(&parentWindow, "Overwrite the file?", "Question", mask); };
        QVERIFY(runFrom(caller, ask));

        QCOMPARE(result.load(), expected);
        QVERIFY(callerWaited);
        QCOMPARE(boxThread, qApp->thread());
        QCOMPARE(boxParent, nullptr);
        QCOMPARE(text, QString("Overwrite the file?"));
        QCOMPARE(title, QString("Question"));
        QCOMPARE(buttons.size(), qPopulationCount(quint32(mask)));
        // Each box deletes itself when closed.
        QTRY_VERIFY(box.isNull());
    }

    // Two workers ask at once: each gets its own box and its own answer.
    void twoWorkersEachGetTheirOwnAnswer()
    {
        std::atomic<int> first{-1}, second{-1};
        ModalAnswer answerFirst(ModalAnswer::click("btn_yes"));
        std::unique_ptr<QThread> one(QThread::create([&] { first = CMessageBox::showMes(nullptr, "First", "Ask", 3); }));
        one->start();
        QTRY_VERIFY(!answerFirst.answered.isNull() || first != -1);
        QTRY_COMPARE(first.load(), 1);
        ModalAnswer answerSecond(ModalAnswer::click("btn_no"));
        QVERIFY(runOnWorker([&] { second = CMessageBox::showMes(nullptr, "Second", "Ask", 3); }));
        QCOMPARE(second.load(), 2);
        QVERIFY(one->wait(1000));
    }

    // The shared notice box: one box; while it is open, further calls from any thread only
    // replace its text and return at once; after it closed the same box comes back.
    void singletonNoticeKeepsOneBox()
    {
        QMainWindow mainWindow;
        std::atomic<bool> firstReturned{false};
        // Seen while the box is open, from inside its modal loop.
        struct Open {
            QPointer<CMessageBox> box;
            QString text, title, afterGuiCall, afterWorkerCall;
            QStringList buttons;
            QWidget* parent = nullptr;
            bool workerCallReturned = false;
            bool firstStillWaiting = false;
        } open;
        ModalAnswer answer([&](QDialog* dialog) {
            open.box = qobject_cast<CMessageBox*>(dialog);
            open.text = labelOf(dialog);
            open.title = dialog->windowTitle();
            open.buttons = visibleButtons(dialog);
            open.parent = dialog->parentWidget();
            CMessageBox::showSingletonMes("Card 2 disconnected");  // returns at once
            open.afterGuiCall = labelOf(dialog);
            open.workerCallReturned =
                runOnWorker([] { CMessageBox::showSingletonMes("Card 3 disconnected"); });
            QTest::qWaitFor([&] { return labelOf(dialog) == "Card 3 disconnected"; }, 2000);
            open.afterWorkerCall = labelOf(dialog);
            open.firstStillWaiting = !firstReturned;
            ModalAnswer::click("btn_ok")(dialog);
        });
        std::unique_ptr<QThread> first(QThread::create([&] {
            CMessageBox::showSingletonMes("Card 1 disconnected");
            firstReturned = true;
        }));
        first->start();
        QTRY_VERIFY(firstReturned);
        QVERIFY(first->wait(1000));

        QVERIFY(!open.box.isNull());  // hidden, not deleted
        QVERIFY(!open.box->isVisible());
        QCOMPARE(open.text, QString("Card 1 disconnected"));
        QCOMPARE(open.title, CMessageBox::MSG_STRING_TIP());
        QCOMPARE(open.buttons, QStringList{"btn_ok"});
        QCOMPARE(open.parent, &mainWindow);
        QCOMPARE(open.afterGuiCall, QString("Card 2 disconnected"));
        QVERIFY(open.workerCallReturned);
        QCOMPARE(open.afterWorkerCall, QString("Card 3 disconnected"));
        QVERIFY(open.firstStillWaiting);

        // Closed: the next call shows the same box again with its own text and waits.
        QString shownText;
        ModalAnswer again([&](QDialog* dialog) {
            shownText = labelOf(dialog);
            ModalAnswer::click("btn_ok")(dialog);
        });
        CMessageBox::showSingletonMes("Card 4 disconnected");
        QCOMPARE(again.answered.data(), static_cast<QDialog*>(open.box.data()));
        QCOMPARE(shownText, QString("Card 4 disconnected"));
    }

    void titleWordsComeFromTheCatalogue_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("english");
        QTest::newRow("tip") << CMessageBox::MSG_STRING_TIP() << "Tip";
        QTest::newRow("question") << CMessageBox::MSG_STRING_QUESTION() << "Question";
        QTest::newRow("ask") << CMessageBox::MSG_STRING_ASK() << "Ask";
        QTest::newRow("success") << CMessageBox::MSG_STRING_SUCCESS() << "Operation succeeded";
        QTest::newRow("warn") << CMessageBox::MSG_STRING_WARN() << "Warning";
        QTest::newRow("fail") << CMessageBox::MSG_STRING_FAIL() << "Operation failed";
        QTest::newRow("invalid") << CMessageBox::MSG_STRING_INVALID() << "Invalid";
    }
    void titleWordsComeFromTheCatalogue()
    {
        QFETCH(QString, word);
        QFETCH(QString, english);
        QCOMPARE(word, english);
    }

    // The shared tip over the main window: a second call replaces the text and restarts the
    // time from its own seconds; 0 seconds hides it as soon as the loop runs.
    void sharedTipRestartsAndHides()
    {
        QMainWindow mainWindow;
        mainWindow.resize(400, 300);
        mainWindow.show();
        CTipMessageBox::showTip("Saved", 60);
        CTipMessageBox* tip = CTipMessageBox::sharedTip();
        QVERIFY(tip != nullptr);
        QCOMPARE(tip->parentWidget(), &mainWindow);
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->tip(), QString("Saved"));
        QVERIFY(tip->remainingMs() > 59000);

        CTipMessageBox::showTip("Saved again", 3);
        QCOMPARE(CTipMessageBox::sharedTip(), tip);
        QCOMPARE(tip->tip(), QString("Saved again"));
        QVERIFY(tip->remainingMs() < 4000);  // a coarse timer may run a little over

        CTipMessageBox::showTip("Gone at once", 0);
        QVERIFY(tip->isVisible());
        QTRY_VERIFY(tip->isHidden());
        QVERIFY(!tip->isCounting());
    }

    // Tests answer through the front end: nothing opens, and the chart's default question
    // goes the same way.
    void scriptedFrontEndAnswersInPlaceOfBoxes()
    {
        ScriptedMessages messages({1, 0, 1});
        QVERIFY(runOnWorker([] { QCOMPARE(CMessageBox::showMes(nullptr, "Stop marking?", "Ask", 3), 1); }));
        CMessageBox::showSingletonMes("Card lost");
        CLineChart chart;
        chart.mouseDoubleClick({30, 40});
        chart.keyDeletePress();
        // Past the script, a question is answered as a box closed without a button.
        QCOMPARE(CMessageBox::showMes(nullptr, "Not scripted", "Tip", 8), 0);

        const QList<ScriptedMessages::Message> asked = messages.asked();
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[0].text, QString("Stop marking?"));
        QCOMPARE(asked[0].mask, 3);
        QCOMPARE(asked[1].text, QString("Card lost"));
        QCOMPARE(asked[1].title, CMessageBox::MSG_STRING_TIP());
        QCOMPARE(asked[1].mask, 8);
        QCOMPARE(asked[2].text, QString("Sure to delete all nodes?"));
        QCOMPARE(asked[2].mask, 3);
        QVERIFY(chart.get().nodes.isEmpty());  // the scripted Yes cleared the chart
    }

    void screenshots()
    {
        CMessageBox box("The file has been changed. Save it before closing?",
                        CMessageBox::MSG_STRING_QUESTION(), 7, nullptr, nullptr);
        box.show();
        app_test::saveScreenshot(box, APP_SCREENS_DIR, "CMessageBox");

        QWidget holder;
        holder.resize(320, 120);
        CTipMessageBox tip(&holder);
        tip.setTip("Parameters saved");
        holder.show();
        tip.show();
        app_test::saveScreenshot(holder, APP_SCREENS_DIR, "CTipMessageBox");
    }
};

APP_TEST_MAIN(MessageBoxTest)
#include "messageBoxTest.moc"
