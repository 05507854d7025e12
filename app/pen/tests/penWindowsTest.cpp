// The pen manager window, the full pen editor, the pen library and the name dialog over a
// parameter store of their own in a temporary home.
#include "foundation/CApp.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "pen/ALLPenPara.h"
#include "pen/CPenMgrDock.h"
#include "pen/ModifyPenName.h"
#include "pen/PenParamLibrary.h"
#include "pen/penParamFile.h"
#include "pen/penText.h"
#include "widgets/CComboBox.h"
#include "widgets/tests/modalAnswer.h"
#include "widgets/tests/scriptedMessages.h"

#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Returns a copy of set 0; changes to it reach the windows after storeSet.
QovParam storedSet() { return QovParamMgr::instance()->getQovParam(0); }

// The set as its file holds it, read by a manager of its own.
QovParam fileSet()
{
    // The shared manager could answer from memory, so checks on what was really saved go through
    // this separate one.
    QovParamMgr reader;
    reader.load(0);
    return reader.getQovParam(0);
}

// setQovParam reports success as 0. QVERIFY leaves this helper with a plain return, hence void.
void storeSet(const QovParam& set) { QVERIFY(QovParamMgr::instance()->setQovParam(set, 0) == 0); }

// Answers the name dialog that the code under test opens: types name, then OK.
ModalAnswer::Action typeName(const QString& name)
{
    // name is captured by value because the action runs later, when typeName has already returned
    // and the dialog is open.
    return [name](QDialog* dialog) {
        auto* line = dialog->findChild<QLineEdit*>("lineEdit_penName");
        QVERIFY(line != nullptr);
        line->setText(name);
        QTest::mouseClick(dialog->findChild<QPushButton*>("btn_ok"), Qt::LeftButton);
    };
}

// Returns the visible texts in row order, which the cases compare with the order of library().
QStringList listNames(PenParamLibrary& library)
{
    QStringList names;
    auto* list = library.findChild<QListWidget*>("lwt_PenList");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Finds a widget by type and object name at any depth, so renaming a widget in its form breaks the
// cases here. qFatal ends the whole run, which lets callers use the result without a null check;
// QVERIFY is no option in a function that returns a value.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no child %s", name);
    return found;
}

}  // namespace

// Each window reads the stored set in initialize() and then edits a working copy, visible through
// library() or penTable(), until its own button saves it. The cases therefore look in three
// places: the widgets, the working copy and the file read by fileSet(). Modal dialogs block the
// call that opens them, so a ModalAnswer is created before that call, in a block of its own that
// ends before the next one.
class PenWindowsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // The set as a new home yields it. It resets the store before each case and supplies the
    // expected values for data that must stay unchanged.
    QovParam m_fresh;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // This has to come before the first use of the parameter managers; otherwise the cases
        // would read and overwrite the user's own set.
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_home.path().toUtf8() + "/" + var);
        // The new home is empty, so the configuration folder is created before anything is stored.
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        m_fresh = storedSet();
    }

    // Every case starts from a new store.
    void init()
    {
        // The store and the settings belong to shared instances that outlive a case; resetting
        // both keeps the cases independent of their order.
        storeSet(m_fresh);
        UiParamMgr::instance()->set(UiParam());
    }

    // ---- the library

    void libraryShowsDefaultPenZeroAsEntryZero()
    {
        // The library's first entry mirrors default pen 0, so the name is changed there and not in
        // the library record.
        QovParam set = storedSet();
        pentext::setName(set.defalutPenPars[0], QStringLiteral("Steel"));
        storeSet(set);
        PenParamLibrary library;
        library.initialize();
        QCOMPARE(listNames(library), QStringList{"Steel"});
        QCOMPARE(child<QListWidget>(library, "lwt_PenList")->currentRow(), 0);
        // The window is not shown here, so isVisible() would be false for every child; isHidden()
        // tells whether this button was hidden explicitly. The checks further down use it for the
        // same reason.
        QVERIFY(child<QPushButton>(library, "btn_setCurParamToDefault")->isHidden());
    }

    void saveAsAddsThenOverwritesOnYesOnly()
    {
        // The answers are used in order: Yes for the second save of "Wood", No for the third. The
        // first save asks nothing, since the name is still new.
        ScriptedMessages messages({CMessageBox::Yes, CMessageBox::No});
        PenParamLibrary library;
        // m_curParam is the pen of whoever opens the library; Save As stores a copy of it under
        // the typed name.
        library.m_curParam.laserPower = 33;
        library.initialize();
        {
            ModalAnswer answer(typeName("Wood"));
            library.on_btn_curParamSaveAs_clicked();
        }
        QCOMPARE(listNames(library), (QStringList{"Default", "Wood"}));
        // Entry 0 is the default pen, so the first one added gets number 1.
        QCOMPARE(library.library()[1].penId, 1);
        QCOMPARE(library.library()[1].laserPower, 33);

        library.m_curParam.laserPower = 44;
        {
            ModalAnswer answer(typeName("Wood"));
            library.on_btn_curParamSaveAs_clicked();  // Yes
        }
        QCOMPARE(listNames(library), (QStringList{"Default", "Wood"}));
        QCOMPARE(library.library()[1].laserPower, 44);
        // Two saves, one question: it was the name already present that raised it.
        QCOMPARE(messages.asked().size(), 1);
        QCOMPARE(messages.asked()[0].mask, CMessageBox::Yes | CMessageBox::No);

        library.m_curParam.laserPower = 55;
        {
            ModalAnswer answer(typeName("Wood"));
            library.on_btn_curParamSaveAs_clicked();  // No
        }
        // m_curParam holds 55 by now, so 44 proves that No left the entry alone.
        QCOMPARE(library.library()[1].laserPower, 44);

        // A cancelled name dialog adds nothing.
        {
            ModalAnswer answer(ModalAnswer::click("btn_close"));
            library.on_btn_curParamSaveAs_clicked();
        }
        QCOMPARE(library.library().size(), size_t(2));
    }

    void overwritingEntryZeroReachesDefaultPenZero()
    {
        ScriptedMessages messages({CMessageBox::Yes});
        PenParamLibrary library;
        // The typed name "Default" matches entry 0, so this save takes the overwriting path
        // instead of adding an entry.
        library.m_curParam.markCount = 7;
        library.initialize();
        {
            ModalAnswer answer(typeName("Default"));
            library.on_btn_curParamSaveAs_clicked();
        }
        QCOMPARE(library.library().size(), size_t(1));
        QCOMPARE(library.library()[0].markCount, 7);
        // Close rejects the dialog, which concerns the opener's pen; the changed library is still
        // written.
        library.on_btn_Close_clicked();
        QCOMPARE(library.result(), int(QDialog::Rejected));
        // Entry 0 is kept in two places, default pen 0 and the first library pen of the controller
        // record, and both have to carry the new value.
        QCOMPARE(fileSet().defalutPenPars[0].markCount, 7);
        QCOMPARE(fileSet().tolmPars.getParam("default").tolmExtParam.penParsLibrary[0].markCount, 7);
    }

    void deleteKeepsNumbersAndProtectsRowZero()
    {
        ScriptedMessages messages;
        PenParamLibrary library;
        library.initialize();
        // A to D receive the numbers 1 to 4 and take rows 1 to 4.
        for (const char* name : {"A", "B", "C", "D"}) {
            ModalAnswer answer(typeName(name));
            library.on_btn_curParamSaveAs_clicked();
        }
        auto* list = child<QListWidget>(library, "lwt_PenList");
        // Row 2 is B, with row 0 being Default and row 1 being A.
        list->setCurrentRow(2);
        library.on_btn_delCurParam_clicked();
        QCOMPARE(listNames(library), (QStringList{"Default", "A", "C", "D"}));
        // C moves up to row 2 but keeps number 3. After a deletion row and penId differ, so
        // neither may be used in place of the other.
        QCOMPARE(library.library()[2].penId, 3);
        QCOMPARE(library.library()[3].penId, 4);

        // Row 0 and no selection at all are refused, each with its own message, and the four
        // entries stay.
        list->setCurrentRow(0);
        library.on_btn_delCurParam_clicked();
        list->setCurrentRow(-1);
        library.on_btn_delCurParam_clicked();
        QCOMPARE(library.library().size(), size_t(4));
        QCOMPARE(messages.asked().size(), 2);
        QCOMPARE(messages.asked()[0].text, QStringLiteral("Cannot Delete Default Configs, Please Re-Select"));
        QCOMPARE(messages.asked()[1].text, QStringLiteral("Please Select A Parameter First"));
    }

    void okHandsBackTheChosenEntryAndSaves()
    {
        PenParamLibrary library;
        library.m_curParam.laserPower = 12;
        library.initialize();
        {
            ModalAnswer answer(typeName("Glass"));
            library.on_btn_curParamSaveAs_clicked();
        }
        // Glass was stored with 12; changing the opener's pen afterwards makes it visible whether
        // OK replaces it.
        library.m_curParam.laserPower = 99;
        // Row 0 keeps the opener's pen, but the library is still saved.
        library.on_btn_OK_clicked();
        QCOMPARE(library.m_curParam.laserPower, 99);
        QCOMPARE(fileSet().tolmPars.getParam("default").tolmExtParam.penParsLibrary.size(), size_t(2));

        // A second window reads the set anew, so finding Glass here shows that OK saved it.
        PenParamLibrary again;
        again.initialize();
        QCOMPARE(listNames(again), (QStringList{"Default", "Glass"}));
        // With a row other than 0 selected, OK copies that entry into m_curParam, name included,
        // and the opener reads it from there.
        child<QListWidget>(again, "lwt_PenList")->setCurrentRow(1);
        again.on_btn_OK_clicked();
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(again.m_curParam.laserPower, 12);
        QCOMPARE(pentext::name(again.m_curParam), QStringLiteral("Glass"));
    }

    void longNamesAreCut()
    {
        PenParamLibrary library;
        library.initialize();
        {
            // Forty letters typed, 31 stored: the limit that applies to pen names everywhere in
            // these cases.
            ModalAnswer answer(typeName(QString(40, 'n')));
            library.on_btn_curParamSaveAs_clicked();
        }
        QCOMPARE(pentext::name(library.library()[1]), QString(31, 'n'));
    }

    // ---- the full pen editor

    void fullEditorWritesLeftFieldsIntoThePen()
    {
        QovPenParam pen;
        pen.penId = 3;
        // The editor keeps the address of pen and writes through it, so pen is declared first and
        // outlives the editor.
        ALLPenPara editor(nullptr, &pen, DocSceneHandle());
        child<QLineEdit>(editor, "lineEdit_frequency")->setText("55.5");
        // setText does not emit editingFinished; Qt does that on Return or loss of focus. The
        // signal is emitted by hand because it triggers the write into the pen.
        emit child<QLineEdit>(editor, "lineEdit_frequency")->editingFinished();
        QCOMPARE(pen.laserFreq, 55.5f);

        child<QLineEdit>(editor, "lineEdit_penName")->setText(QString(40, 'x'));
        emit child<QLineEdit>(editor, "lineEdit_penName")->editingFinished();
        QCOMPARE(pentext::name(pen), QString(31, 'x'));

        auto* count = child<QLineEdit>(editor, "lineEdit_markNum");
        count->clear();
        // Real key strokes are needed, since the range is enforced while typing: 0 turns into 1
        // and 1500 into 999. The line is cleared first because typed text is inserted into what is
        // already there.
        QTest::keyClicks(count, "0");
        QCOMPARE(count->text(), QStringLiteral("1"));
        count->clear();
        QTest::keyClicks(count, "1500");
        QCOMPARE(count->text(), QStringLiteral("999"));
        // So far the correction is on screen; this signal carries 999 into the pen.
        emit count->editingFinished();
        QCOMPARE(pen.markCount, 999);

        // Hidden rows keep their values through a write.
        QVERIFY(child<QLineEdit>(editor, "lineEdit_jumpMaxDelay")->isHidden());
        // Several writes have happened by now, and the row that cannot be seen must not have
        // replaced its value with something else.
        QCOMPARE(pen.jumpMaxDelay, QovPenParam().jumpMaxDelay);
        QCOMPARE(child<QLineEdit>(editor, "lineEdit_penID")->text(), QStringLiteral("3"));
    }

    void fullEditorColourSwatchFollowsTheSettings()
    {
        UiParam settings;
        // penColor is indexed by pen number and holds a colour index: 40 shows as black and 2 as
        // red.
        settings.penColor[3] = 40;
        settings.penColor[4] = 2;
        // The settings have to be in place before the editors are built, as the swatch is checked
        // straight after construction.
        UiParamMgr::instance()->set(settings);
        QovPenParam pen;
        pen.penId = 3;
        ALLPenPara black(nullptr, &pen, DocSceneHandle());
        QVERIFY(child<QLabel>(black, "label_penColorValue")->styleSheet().endsWith("#000000"));
        // The same pen object serves both editors. The first has been checked already, so changing
        // the number does not disturb it.
        pen.penId = 4;
        ALLPenPara red(nullptr, &pen, DocSceneHandle());
        QVERIFY(child<QLabel>(red, "label_penColorValue")->styleSheet().endsWith("#ff0000"));
    }

    // ---- the pen manager

    void saveWritesOnlyThePens()
    {
        CPenMgrDock dock;
        dock.initialize();
        // The window must be visible first, or the later check that Save closes it would hold
        // without Save doing anything.
        dock.show();
        // Selecting a row loads that pen into the fields, so the edits below belong to pen 5.
        child<QTableWidget>(dock, "tabWgt_penTable")->selectRow(5);
        QCOMPARE(dock.currentPenIndex(), 5);
        child<QSpinBox>(dock, "spinBox_power")->setValue(77);
        // No editingFinished follows, so Save itself has to collect what still stands in the
        // fields.
        child<QLineEdit>(dock, "lineEdit_penName")->setText(QStringLiteral("Leather"));
        // Created after the edits, so the one signal counted comes from Save.
        QSignalSpy changed(&dock, &CPenMgrDock::signal_pen_changed);
        child<QPushButton>(dock, "pushButton")->click();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!dock.isVisible());

        const QovParam file = fileSet();
        QCOMPARE(file.penPars[5].laserPower, 77);
        QCOMPARE(pentext::name(file.penPars[5]), QStringLiteral("Leather"));
        // Default pens and controller records live in the same set as the pens. Saving the pens
        // must not alter them, so they are compared with the fresh set.
        QCOMPARE(file.defalutPenPars[5].laserPower, m_fresh.defalutPenPars[5].laserPower);
        QCOMPARE(pentext::name(file.defalutPenPars[5]), pentext::name(m_fresh.defalutPenPars[5]));
        QCOMPARE(file.tolmPars.size(), m_fresh.tolmPars.size());
    }

    void unsavedEditsAreGoneAtTheNextShowing()
    {
        CPenMgrDock dock;
        dock.initialize();
        child<QTableWidget>(dock, "tabWgt_penTable")->selectRow(2);
        child<QSpinBox>(dock, "spinBox_markNum")->setValue(9);
        // Puts the 9 into the working table, which makes it an edit that is taken over but not
        // saved.
        emit child<QSpinBox>(dock, "spinBox_markNum")->editingFinished();
        QCOMPARE(dock.penTable()[2].markCount, 9);
        // initialize() reads the store again and drops the working copy. The selected row
        // survives, and its fields are refilled from the stored pen.
        dock.initialize();
        QCOMPARE(dock.penTable()[2].markCount, m_fresh.penPars[2].markCount);
        QCOMPARE(dock.currentPenIndex(), 2);
        QCOMPARE(child<QSpinBox>(dock, "spinBox_markNum")->value(), m_fresh.penPars[2].markCount);
    }

    void namesFromTheLineAndTheSpeedTruncation()
    {
        QovParam set = storedSet();
        // The speed field holds whole numbers, so 1234.9 appears as 1234.
        set.penPars[0].runSpeed = 1234.9f;
        storeSet(set);
        CPenMgrDock dock;
        dock.initialize();
        QCOMPARE(child<QSpinBox>(dock, "spinBox_speed")->value(), 1234);
        auto* name = child<QLineEdit>(dock, "lineEdit_penName");
        // A name of 31 letters is refused and the line falls back to the stored name, yet the
        // eleven Chinese characters below, 33 bytes, are accepted and cut. The refusal therefore
        // does not go by bytes.
        name->setText(QString(31, 'a'));
        dock.slot_eidtData();
        QCOMPARE(pentext::name(dock.penTable()[0]), pentext::name(m_fresh.penPars[0]));
        QCOMPARE(name->text(), pentext::name(m_fresh.penPars[0]));
        // The slot takes over all fields at once. Although the speed was not touched, the pen
        // loses its fraction here, because the value comes back from the whole-number field.
        QCOMPARE(dock.penTable()[0].runSpeed, 1234.0f);
        // Eleven Chinese characters: 33 bytes, stored whole characters only.
        name->setText(QString(11, QChar(0x6728)));
        dock.slot_eidtData();
        QCOMPARE(pentext::name(dock.penTable()[0]), QString(10, QChar(0x6728)));
    }

    void nameDialogRenamesThePen()
    {
        CPenMgrDock dock;
        dock.initialize();
        child<QTableWidget>(dock, "tabWgt_penTable")->selectRow(1);
        {
            // The dialog takes a name of forty characters and the pen keeps its first 31, while
            // the line in the window refuses 31 letters.
            ModalAnswer answer(typeName(QStringLiteral("A very long material name of forty chars")));
            dock.on_btn_modifyPenName_clicked();
        }
        QCOMPARE(pentext::name(dock.penTable()[1]), QStringLiteral("A very long material name of fo"));
        // Column 1 of the table holds the name and has to follow the rename at once.
        QCOMPARE(child<QTableWidget>(dock, "tabWgt_penTable")->item(1, 1)->text(), pentext::name(dock.penTable()[1]));
    }

    void advancedEditorResultIsTakenOnOkOnly()
    {
        CPenMgrDock dock;
        dock.initialize();
        // Builds the same edit for either closing button. The editor writes into the pen it was
        // given as soon as editing finishes, so Close can leave the table untouched only if the
        // window does not keep that write.
        auto edit = [](const char* button) {
            return [button](QDialog* dialog) {
                auto* freq = dialog->findChild<QLineEdit*>("lineEdit_frequency");
                freq->setText("66");
                emit freq->editingFinished();
                QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
            };
        };
        {
            // Close comes first, while the table still has the stored frequency; after an accepted
            // 66 an unwanted write would not show.
            ModalAnswer answer(edit("btn_Close"));
            dock.on_btn_advancedSetting_clicked();
        }
        QCOMPARE(dock.penTable()[0].laserFreq, m_fresh.penPars[0].laserFreq);
        {
            ModalAnswer answer(edit("btn_OK"));
            dock.on_btn_advancedSetting_clicked();
        }
        QCOMPARE(dock.penTable()[0].laserFreq, 66.0f);
        // The window's own field has to be refreshed too, or the next takeover of the fields would
        // put the old frequency back.
        QCOMPARE(child<QDoubleSpinBox>(dock, "doubleSpinBox_frequency")->value(), 66.0);
    }

    void colourChangeReachesTheSettingsFile()
    {
        CPenMgrDock dock;
        dock.initialize();
        child<QTableWidget>(dock, "tabWgt_penTable")->selectRow(4);
        // As the operator chooses: the box's own setter is silent.
        static_cast<QComboBox*>(child<CComboBox>(dock, "comboBoxColor"))->setCurrentIndex(9);
        QCOMPARE(UiParamMgr::instance()->get().penColor[4], 9);
        // Replaces the settings in memory and leaves the file alone. The 9 found after load()
        // therefore comes from the file.
        UiParamMgr::instance()->set(UiParam());
        QCOMPARE(UiParamMgr::instance()->load(), SdkError(0));
        QCOMPARE(UiParamMgr::instance()->get().penColor[4], 9);
    }

    void pensColouredFromTheSettings()
    {
        UiParam settings;
        settings.penColor[0] = 20;
        settings.penColor[1] = 40;
        settings.penColor[2] = 2;
        // Set before initialize(), which paints the first column of each row in its pen's colour.
        UiParamMgr::instance()->set(settings);
        CPenMgrDock dock;
        dock.initialize();
        auto* table = child<QTableWidget>(dock, "tabWgt_penTable");
        QCOMPARE(table->rowCount(), 32);
        // Index 20 gives a middle grey, 40 black and 2 red, for pens 0, 1 and 2.
        QCOMPARE(table->item(0, 0)->background().color(), QColor(125, 125, 125));
        QCOMPARE(table->item(1, 0)->background().color(), QColor(0, 0, 0));
        QCOMPARE(table->item(2, 0)->background().color(), QColor(255, 0, 0));
    }

    void rowsFollowTheLaserSourceAndTheDefaultPenFlag()
    {
        QovParam set = storedSet();
        // The reference points into the local copy of the set, so the changes take effect with
        // storeSet.
        QovTolmParam& record = set.tolmPars.getParam("default");
        record.laserParam.laserType = kLaserYAG;
        // With this flag the controller works with the default pens, so the parameter group is
        // disabled as a whole; the table stays usable and a pen can still be selected.
        record.tolmExtParam.bUseDefaultPen = true;
        storeSet(set);
        CPenMgrDock dock;
        dock.initialize();
        QVERIFY(child<QSpinBox>(dock, "spinBox_power")->isHidden());
        QVERIFY(!child<QSpinBox>(dock, "spinBox_current")->isHidden());
        QVERIFY(!child<QGroupBox>(dock, "gbox_penPara")->isEnabled());
        child<QTableWidget>(dock, "tabWgt_penTable")->selectRow(3);
        QCOMPARE(dock.currentPenIndex(), 3);

        set.tolmPars.getParam("default").laserParam.laserType = kLaserFiber;
        set.tolmPars.getParam("default").tolmExtParam.bUseDefaultPen = false;
        storeSet(set);
        // The same window is set up a second time: rows hidden for YAG must come back for fibre,
        // not just the other way round.
        dock.initialize();
        QVERIFY(!child<QSpinBox>(dock, "spinBox_power")->isHidden());
        QVERIFY(child<QSpinBox>(dock, "spinBox_current")->isHidden());
        // For fibre the pulse width is shown but locked.
        QVERIFY(!child<QSpinBox>(dock, "spinBox_pulseWidth")->isEnabled());
        QVERIFY(child<QGroupBox>(dock, "gbox_penPara")->isEnabled());
    }

    // Which of current, Q pulse width, pulse width and power each source shows, and which field
    // its own pulse-width switch enables, with the switch both off and on.
    void rowsAndTheSwitchedFieldByLaserSource_data()
    {
        QTest::addColumn<int>("laser");
        QTest::addColumn<bool>("switchOn");
        // One digit for each field, 1 for shown and 0 for hidden: "1001" means current and power
        // are shown and the two pulse widths are not.
        QTest::addColumn<QString>("shown");  // of current, QPulseWidth, pulseWidth, power
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("enabled");
        const QString qPulse = "doubleSpinBox_QPulseWidth", pulse = "spinBox_pulseWidth", current = "spinBox_current";
        // The laser type travels as int because the column is declared as int; the test casts it
        // back to LaserType.
        QTest::newRow("CO2, switch off: pulse width always") << int(kLaserCO2) << false << "0011" << pulse << true;
        QTest::newRow("YAG, switch off") << int(kLaserYAG) << false << "1100" << qPulse << false;
        QTest::newRow("YAG, switch on") << int(kLaserYAG) << true << "1100" << qPulse << true;
        // Fibre has a switch of its own, but the field stays locked even with it on.
        QTest::newRow("fibre, switch on: pulse width never") << int(kLaserFiber) << true << "0011" << pulse << false;
        QTest::newRow("MOPA, switch off") << int(kLaserMopa) << false << "0011" << pulse << false;
        QTest::newRow("MOPA, switch on") << int(kLaserMopa) << true << "0011" << pulse << true;
        // For UV the pulse-width switch governs the current field, since neither pulse width is
        // shown.
        QTest::newRow("UV, switch off") << int(kLaserUV) << false << "1001" << current << false;
        QTest::newRow("UV, switch on") << int(kLaserUV) << true << "1001" << current << true;
    }

    void rowsAndTheSwitchedFieldByLaserSource()
    {
        QFETCH(int, laser);
        QFETCH(bool, switchOn);
        QFETCH(QString, shown);
        QFETCH(QString, field);
        QFETCH(bool, enabled);
        QovParam set = storedSet();
        QovTolmParam& record = set.tolmPars.getParam("default");
        record.laserParam.laserType = LaserType(laser);
        // A child of a disabled group reports itself disabled as well, so the group has to be
        // enabled for the switch's own effect to be seen.
        record.tolmExtParam.bUseDefaultPen = false;
        QovLaserExtParam& ext = record.tolmExtParam.laserExtPara;
        // Every switch gets the row's value, whichever laser is tested, so a row needs no code of
        // its own for its source.
        ext.yag.bPulseWidthEnable = ext.fiber.bPulseWidthEnable = switchOn;
        ext.mopa.bPulseWidthEnable = ext.uv.bPulseWidthEnable = switchOn;
        storeSet(set);
        CPenMgrDock dock;
        dock.initialize();
        // The order must match the digits of shown: digit i belongs to rows[i].
        const char* rows[] = {"spinBox_current", "doubleSpinBox_QPulseWidth", "spinBox_pulseWidth", "spinBox_power"};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(child<QWidget>(dock, rows[i])->isHidden() == (shown[i] == '0'), rows[i]);
        QCOMPARE(child<QWidget>(dock, field.toLatin1().constData())->isEnabled(), enabled);
    }

    void columnWidthsFromTheCache()
    {
        // The first width is a usable number and the second is not, so the two paths are tested
        // side by side.
        ternvale::UiCache_Set("CPenMgrDock", "PenTableColumnWidth", QStringLiteral("60,word"));
        CPenMgrDock dock;
        dock.initialize();
        auto* table = child<QTableWidget>(dock, "tabWgt_penTable");
        QCOMPARE(table->columnWidth(0), 60);
        // A width that is no number does not hide the column: it keeps room for its header and
        // for the longest material name.
        QVERIFY(table->columnWidth(1) >= table->horizontalHeader()->sectionSizeHint(1));
        QVERIFY(table->rowCount() > 0);
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString name = table->item(row, 1)->text();
            // The 8 pixels are room beyond the bare text, without which a name that just fits
            // would touch the cell's edges.
            QVERIFY2(table->fontMetrics().horizontalAdvance(name) + 8 <= table->columnWidth(1), qPrintable(name));
        }
        ternvale::UiCache_Set("CPenMgrDock", "PenTableColumnWidth", QString());
        dock.initialize();
        // Actual widths depend on the font, so only their relation is checked: names need more
        // room than numbers.
        QVERIFY(table->columnWidth(1) > table->columnWidth(0));
    }

    // The file operations of the window, answered as the operator would in the file dialog.
    void penFileImportAndExport()
    {
        // Returns an action that picks path in the file dialog. accept is protected in
        // QFileDialog, so it is called by name through the meta object.
        auto choose = [](const QString& path) {
            return [path](QDialog* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                QVERIFY(files != nullptr);
                files->selectFile(path);
                QMetaObject::invokeMethod(files, "accept");
            };
        };
        // Looks the text up in the window's own translation context, so the comparison holds
        // whichever language is loaded.
        auto text = [](const char* source) { return QCoreApplication::translate("CPenMgrDock", source); };
        const QString good = m_home.filePath("pens.json");
        QFile f(good);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"([{"penName": "Acrylic", "laserPower": 88}])");
        // Closing flushes the text; the window opens the same file by its path.
        f.close();

        ScriptedMessages messages;
        CPenMgrDock dock;
        dock.initialize();
        {
            // The file holds a single pen, so pen 0 changes, and since it is the selected one its
            // field and table row must change with it.
            ModalAnswer answer(choose(good));
            dock.on_pushButton_import_clicked();
        }
        QCOMPARE(messages.asked().size(), 1);
        QCOMPARE(messages.asked()[0].text, text("导入材质参数成功"));
        QCOMPARE(dock.penTable()[0].laserPower, 88);
        QCOMPARE(child<QSpinBox>(dock, "spinBox_power")->value(), 88);
        QCOMPARE(child<QTableWidget>(dock, "tabWgt_penTable")->item(0, 1)->text(), QStringLiteral("Acrylic"));
        // Imported pens stay in the window until Save.
        QCOMPARE(fileSet().penPars[0].laserPower, m_fresh.penPars[0].laserPower);

        // The same file is now an empty array, for which the importer returns 0. The window must
        // report failure and keep the 88 from the first import.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[]");
        f.close();
        {
            ModalAnswer answer(choose(good));
            dock.on_pushButton_import_clicked();
        }
        QCOMPARE(messages.asked()[1].text, text("导入材质参数失败"));
        QCOMPARE(dock.penTable()[0].laserPower, 88);

        const QString out = m_home.filePath("out.json");
        {
            // Acrylic is in the window but was not saved, so finding it in the exported file shows
            // that the export takes the working table and not the store.
            ModalAnswer answer(choose(out));
            dock.on_pushButton_export_clicked();
        }
        QCOMPARE(messages.asked()[2].text, text("导出材质参数成功"));
        QovPenArray back(32);
        // One pen was imported, but the export writes the full table of 32.
        QCOMPARE(penParamImport(back, out, PenValueLimits{}), 32);
        QCOMPARE(pentext::name(back[0]), QStringLiteral("Acrylic"));
    }

    // The preset pens' material names are stored in English; the table shows them in the
    // window's language, also after a switch while it is open, and leaves names of the user's
    // own as they are.
    void tableShowsPresetMaterialsInTheWindowsLanguage()
    {
        QovParam set = storedSet();
        pentext::setName(set.penPars[3], QStringLiteral("Wooden"));
        pentext::setName(set.penPars[4], QStringLiteral("Leather"));
        storeSet(set);
        // Language and folder are shared by the whole process; they are remembered here and put
        // back at the end so that later cases are not affected.
        const QString previousFolder = CUiPropertyObj::getLanguageDirection();
        const QString previousLanguage = CUiPropertyObj::getCurrentLanguage();
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
        CPenMgrDock dock;
        dock.initialize();
        auto* table = dock.findChild<QTableWidget*>("tabWgt_penTable");
        QVERIFY(table && table->rowCount() > 4);
        const QString wood = QString::fromUtf8("木质");
        // English, Chinese, English again: the way back shows that the translation is for display
        // and has not replaced the stored name.
        struct Step {
            const char* language;
            QString wood;
        } steps[] = {{"tr_en", QStringLiteral("Wooden")}, {"tr_chs", wood}, {"tr_en", QStringLiteral("Wooden")}};
        for (const Step& step : steps) {
            CUiPropertyObj::setCurrentLanguage(QLatin1String(step.language));
            // Announces the switch to the open window. There is no second initialize(), so the
            // table has to react to this signal.
            emit CApp::instance()->signalLanguageChanage();
            QCOMPARE(table->item(3, 1)->text(), step.wood);
            // This name counts as the user's own and reads the same in every step.
            QCOMPARE(table->item(4, 1)->text(), QStringLiteral("Leather"));
        }
        CUiPropertyObj::setLanguageDirection(previousFolder);
        // If no language had been set before, there is none to return to.
        if (!previousLanguage.isEmpty())
            CUiPropertyObj::setCurrentLanguage(previousLanguage);
    }

    void screenshots()
    {
        QovParam set = storedSet();
        const char* names[] = {"Default", "Fur", "Aluminium", "Wooden", "Leather", "Plastic"};
        for (int i = 0; i < 6; ++i) {
            pentext::setName(set.penPars[size_t(i)], QString::fromLatin1(names[i]));
            // Gives the six named pens powers from 20 to 70, so the rows differ in the picture.
            set.penPars[size_t(i)].laserPower = 20 + 10 * i;
        }
        storeSet(set);
        // The windows are passed as factories so that the helper creates them itself; an empty
        // list is the expected result.
        QCOMPARE(AppScreens::saveInBothLanguages("CPenMgrDock", [] {
                     auto dock = std::make_unique<CPenMgrDock>();
                     dock->initialize();
                     // The lambda has to return a pointer to QWidget, so ownership is moved into
                     // one explicitly.
                     return std::unique_ptr<QWidget>(std::move(dock));
                 }),
                 QStringList());
        // Static, so that the lambda below can use it without a capture and its address stays
        // valid for every editor the helper builds.
        static QovPenParam pen;
        pen.penId = 2;
        pentext::setName(pen, QStringLiteral("Steel"));
        QCOMPARE(AppScreens::saveInBothLanguages(
                     "ALLPenPara", [] { return std::make_unique<ALLPenPara>(nullptr, &pen, DocSceneHandle()); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("PenParamLibrary", [] {
                     auto library = std::make_unique<PenParamLibrary>();
                     library->initialize();
                     return std::unique_ptr<QWidget>(std::move(library));
                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages(
                     "ModifyPenName", [] { return std::make_unique<ModifyPenName>(nullptr, QStringLiteral("Steel")); }),
                 QStringList());
    }
};

// As the test class is declared in this .cpp, its moc output has to be included below.
APP_TEST_MAIN(PenWindowsTest)
#include "penWindowsTest.moc"
