// The SDK's keyboard-input request with the application's real boxes: raised on an SDK thread,
// the input box and the refusal notices run on the GUI thread over the main window, and the
// request asks again until the entry keeps its rules; a screenshot of the box as it asks.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"
#include "modalAnswer.h"
#include "scriptedInputs.h"
#include "scriptedMessages.h"

#include "foundation/MesObject.h"
#include "widgets/CDialog.h"
#include "widgets/CLineEdit.h"
#include "widgets/CMessageBox.h"
#include "widgets/keyboardInputDialogs.h"

#include <QLabel>

#include <vector>

namespace {

// Answers the modal dialogs that open one after another, each with the next action, and keeps
// what each showed.
class DialogSequence {
public:
    // A snapshot taken before the dialog's action runs, so the tests can check a box after it has
    // closed and may be gone.
    struct Seen {
        QString title;
        QStringList labels;
        QRect geometry;
        bool onGuiThread = false;
    };

    // A modal dialog blocks its caller in a nested event loop, but timers still fire there, so a
    // timer made on the GUI thread can find and answer each box from inside that loop. Make the
    // object before the call that opens the first box.
    explicit DialogSequence(std::vector<ModalAnswer::Action> actions)
        : m_actions(std::move(actions))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // One dialog gets one action: a box still open at the next tick is the same as m_last
            // and is passed over. Once the actions are used up, further dialogs are neither
            // recorded nor answered, so the list needs one entry for each box expected.
            if (dialog == nullptr || !dialog->isVisible() || dialog == m_last || m_next >= m_actions.size())
                return;
            // Noted before the action runs, because an action that lets events through would let
            // this timer fire again on the same box.
            m_last = dialog;
            Seen seen{dialog->windowTitle(), {}, dialog->geometry(), dialog->thread() == qApp->thread()};
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    seen.labels << label->text();
            this->seen.push_back(seen);
            // The index moves on before the action is entered, so a tick that comes during the
            // action already sees the next one.
            m_actions[m_next++](dialog);
        });
        m_poll.start();
    }

    std::vector<Seen> seen;

private:
    std::vector<ModalAnswer::Action> m_actions;
    size_t m_next = 0;
    // Becomes null when the dialog is destroyed, so a later dialog that happens to get the same
    // address still counts as a new one.
    QPointer<QDialog> m_last;
    QTimer m_poll;
};

// Types the text into the box's edit field and confirms with Yes. The text is captured by value
// because the action runs long after the argument is gone.
ModalAnswer::Action enter(const QString& text)
{
    return [text](QDialog* dialog) {
        QTest::keyClicks(dialog->findChild<CLineEdit*>("edit_text"), text);
        ModalAnswer::click("btn_yes")(dialog);
    };
}

// Both limits are switched on, so 25 breaks the upper one while 12, 15 and 17 fit.
KeyboardDataParam tenToTwenty()
{
    KeyboardDataParam rules;
    rules.strTip = "Losnummer (10 bis 20)";
    rules.bMinValue = rules.bMaxValue = true;
    rules.ulMinValue = 10;
    rules.ulMaxValue = 20;
    return rules;
}

}  // namespace

class KeyboardInputTest : public QObject {
    Q_OBJECT
private:
    QWidget m_mainWindow;
    MesObject m_sink;

private slots:
    // Qt Test runs this before the first test function, so every test below finds the window
    // exposed and the real dialogs installed.
    void initTestCase()
    {
        m_mainWindow.setGeometry(100, 80, 1280, 720);
        m_mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_mainWindow));
        CDialog::setMainWindow(&m_mainWindow);
        installKeyboardInputDialogs(&m_mainWindow);
    }

    void anSdkThreadsRequestIsAskedOnTheGuiThreadUntilTheEntryFits()
    {
        // Three boxes are expected in this order: the entry 25, which is over 20, the notice
        // refusing it, closed with OK, and the input box again, where 15 is accepted.
        DialogSequence operatorAnswers({enter("25"), ModalAnswer::click("btn_ok"), enter("15")});
        bool answered = false;
        std::wstring text;
        // The GUI thread has to keep handling events while the worker waits for its answer, since
        // the boxes and the poll timer both live there.
        QVERIFY(runOnWorker([&] { answered = m_sink.getUserInput(tenToTwenty(), text); }));
        QVERIFY(answered);
        QCOMPARE(text, std::wstring(L"15"));

        const auto& seen = operatorAnswers.seen;
        QCOMPARE(seen.size(), size_t(3));
        for (const auto& box : seen)
            QVERIFY(box.onGuiThread);
        QCOMPARE(seen[0].title, QString("Keyboard input"));
        QVERIFY2(seen[0].labels.contains("Losnummer (10 bis 20)"), qPrintable(seen[0].labels.join('|')));
        // Placed where status boxes stand; the box may grow to what its content needs.
        QCOMPARE(seen[0].geometry.topLeft(), CDialog::specifyStatusGemeotry().topLeft());
        QVERIFY2(seen[1].labels.contains("Integer must be less than or equal to20"), qPrintable(seen[1].labels.join('|')));
        QCOMPARE(seen[2].title, QString("Keyboard input"));
    }

    void cancellingAnswersNo()
    {
        DialogSequence operatorAnswers({ModalAnswer::click("btn_no")});
        // Both variables start with values that a confirmed entry would not leave, so the checks
        // show that cancelling turns the answer to false and leaves the caller's text untouched.
        bool answered = true;
        std::wstring text = L"kept";
        QVERIFY(runOnWorker([&] { answered = m_sink.getUserInput(tenToTwenty(), text); }));
        QVERIFY(!answered);
        QCOMPARE(text, std::wstring(L"kept"));
    }

    void theBoxesAreDescribedAsTheRequestSays()
    {
        // The scripted front ends take the place of the boxes, so the request can be made straight
        // from the GUI thread. "x" is no integer and costs one notice; "12" then ends the loop.
        ScriptedInputs inputs({QString("x"), QString("12")});
        ScriptedMessages messages;
        std::wstring text;
        QVERIFY(m_sink.getUserInput(tenToTwenty(), text));
        const QList<CInputDialog::InputSet> asked = inputs.asked();
        QCOMPARE(asked.size(), 2);
        for (const CInputDialog::InputSet& set : asked) {
            QCOMPARE(set.title, QString("Keyboard input"));
            QCOMPARE(set.hint, QString("Losnummer (10 bis 20)"));
            // Holds for the second box too: the refused "x" is not offered again.
            QCOMPARE(set.text, QString());
            QCOMPARE(set.buttons, 3);
            QCOMPARE(set.geometry, CDialog::specifyStatusGemeotry());
        }
        const QList<ScriptedMessages::Message> notices = messages.asked();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices[0].text, QString("The input character must be an integer"));
        QCOMPARE(notices[0].title, CMessageBox::MSG_STRING_TIP());
        QCOMPARE(notices[0].mask, int(CMessageBox::Ok));
    }

    void screenshot()
    {
        // Types without confirming at first, so that the picture shows the box with its entry;
        // only then does Yes close it and let the worker go on.
        DialogSequence operatorAnswers({[](QDialog* box) {
            QTest::keyClicks(box->findChild<CLineEdit*>("edit_text"), "17");
            app_test::saveScreenshot(*box, APP_SCREENS_DIR, "KeyboardInput");
            ModalAnswer::click("btn_yes")(box);
        }});
        std::wstring text;
        QVERIFY(runOnWorker([&] { m_sink.getUserInput(tenToTwenty(), text); }));
        QCOMPARE(text, std::wstring(L"17"));
    }
};

APP_TEST_MAIN(KeyboardInputTest)
#include "keyboardInputTest.moc"
