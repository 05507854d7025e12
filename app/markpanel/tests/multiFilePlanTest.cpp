// Multi-file plans: the remembered settings and the plan file round trip, plans that name
// files other than project documents, the trigger-input conflicts, the item dialog's
// condition boxes, and a run on the board simulator driven by the card's inputs.
#include "foundation/Translate.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "markPanelSupport.h"
#include "markpanel/CMultiFileMarkDlg.h"
#include "markpanel/MultiFileMarkItemDlg.h"
#include "markpanel/MultiFileParam.h"
#include "widgets/tests/scriptedMessages.h"

#include "param/seriDocument.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovParamMgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace markpanel_test;

namespace {

// A file that cannot be opened gives an empty array, which can never equal the 32-byte digest of a
// readable file, even of an empty one.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Builds a plan item in memory. Entry i of `ports` is the level wanted on input i: 1 or 0 makes it
// part of the condition, -1 leaves it out. So {1, -1, 0, -1, -1} asks for input 0 high and input 2
// low.
MultiFileItem item(const QString& doc, std::vector<int32_t> ports, int count = 0, const char* dev = "card-1")
{
    MultiFileItem i;
    i.docName = doc.toStdString();
    i.devId = dev;
    i.portState = std::move(ports);
    i.markCount = count;
    return i;
}

// Writes the items through their own save(), not through the dialog, so a test can also store
// plans whose entries the dialog refuses. A failing QCOMPARE returns from this helper alone: the
// calling test is marked failed but runs on.
void writePlan(const QString& path, const MultiFileItemArray& items)
{
    SeriDocument doc(utils::JsonSave{}, ".fcdx");
    QCOMPARE(items.save(doc), SdkError(0));
    QCOMPARE(doc.writeToFile(utils::path(path.toStdString()), SeriOption()), SdkError(0));
}

// Reads the plan from disk apart from the dialog, so the caller compares what was really stored
// and not the dialog's own list.
MultiFileItemArray readPlan(const QString& path)
{
    SeriDocument doc(utils::JsonLoad{});
    doc.readFromFile(utils::path(path.toStdString()));
    MultiFileItemArray items;
    items.load(doc);
    return items;
}

// Lets `edit` change the IO part of the default record in parameter set 0. `set` and `record` are
// local copies, so the edited record has to go back into the set and the set back to the manager,
// in that order, or the change is lost. The tests call this before they create a dialog.
void storeIo(const std::function<void(QovIOPortExtParam&)>& edit)
{
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam record = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    edit(record.tolmExtParam.IOExtPara);
    set.tolmPars.setParam(record);
    QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
}

}  // namespace

// The tests share two documents that initTestCase() writes once, and no test may change them. The
// parameter set, the settings file and the settings in memory are put back by init() before each
// test, so the tests do not depend on the order they run in.
class MultiFilePlanTest : public QObject {
    Q_OBJECT
private:
    // Holds the home and configuration directories for the run, so the user's own settings stay
    // untouched.
    QTemporaryDir m_home;
    QTemporaryDir m_files;
    // Parameter set 0 as read right after the client connected; init() stores it again before each
    // test.
    QovParam m_fresh;
    // Canonical paths, comparable as text with the names the plan dialog reports.
    QString m_docA, m_docB;

    // Saves a document with a single rectangle, so an item made from it holds one object. The
    // function returns a value, which rules out QVERIFY with its bare return; qFatal ends the
    // whole program instead, as the other tests need these files too.
    QString makeDocument(const char* name, double x)
    {
        auto doc = std::make_shared<QovDoc>();
        doc->addShape({editor_test::rect(x, -5, 10, 10)});
        const QString path = m_files.filePath(QString::fromLatin1(name));
        if (doc->saveAs(path.toStdWString().c_str(), SeriOption()) != 0)
            qFatal("cannot write %s", name);
        // The temporary directory may be reached through a symbolic link. Without the canonical
        // form, comparisons with the dialog's document names could fail on such a system.
        return QFileInfo(path).canonicalFilePath();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // This has to come before the configuration path is asked for and the client connects, so
        // that both find the temporary home. Each variable gets its own subdirectory, named after
        // it.
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_home.path().toUtf8() + "/" + var);
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        connectClient();
        // Read before a test has changed anything, as this copy is what the later resets rely on.
        m_fresh = QovParamMgr::instance()->getQovParam(0);
        m_docA = makeDocument("a.qazt", -20);
        m_docB = makeDocument("b.qazt", 10);
    }

    // Runs before each test and each data row. The file and the manager's copy in memory both have
    // to go: the manager is a single instance that outlives the dialogs, so removing the file
    // alone would leave the previous test's values in m_param. A missing file is fine, hence the
    // unchecked remove().
    void init()
    {
        QCOMPARE(QovParamMgr::instance()->setQovParam(m_fresh, 0), SdkError(0));
        QFile::remove(QString::fromStdString(MultiFileParamMgr::filePath().getPathA()));
        MultiFileParamMgr::instance()->m_param = MultiFileParam();
    }

    // Without a settings file the dialog starts with the defaults; storing them writes the
    // seven keys.
    void settingsStartAtTheDefaultsAndAreStored()
    {
        // Records the message boxes; it is created before the dialog so that a box raised during
        // initialize() is caught as well.
        ScriptedMessages boxes;
        {
            CMultiFileMarkDlg dialog;
            dialog.initialize();
            QVERIFY(dialog.findChild<QRadioButton*>("radio_DoFirst")->isChecked());
            QCOMPARE(dialog.findChild<QComboBox*>("comb_TriggerPort")->currentText(), QStringLiteral("NULL"));
            QVERIFY(!dialog.findChild<QCheckBox*>("chk_Preview")->isChecked());
            QVERIFY(dialog.planName().isEmpty());
            QTest::mouseClick(dialog.findChild<QPushButton*>("btn_Mark"), Qt::LeftButton);
            QCOMPARE(boxes.asked().size(), 1);
            QCOMPARE(boxes.asked()[0].text, QStringLiteral("Data is Null"));
            // asked() keeps growing, so the second message is found at index 1.
            QTest::mouseClick(dialog.findChild<QPushButton*>("btn_SavePlan"), Qt::LeftButton);
            QCOMPARE(boxes.asked()[1].text, QStringLiteral("Cannot save empty data"));
        }
        // init() removed this file, so finding it once the dialog is gone shows that the dialog
        // wrote it.
        QFile file(QString::fromStdString(MultiFileParamMgr::filePath().getPathA()));
        QVERIFY(file.exists());

        MultiFileParam stored;
        stored.PlanName = "/plans/p.fcdx";
        stored.samePort = 2;
        stored.triggerPort = 3;
        stored.previewShapes = true;
        stored.pulsePattern = 4;
        stored.timeInterval = 70;
        MultiFileParamMgr::instance()->m_param = stored;
        QCOMPARE(MultiFileParamMgr::instance()->save(), SdkError(0));
        // Clearing the copy in memory leaves the file as the only source for the values compared
        // below.
        MultiFileParamMgr::instance()->m_param = MultiFileParam();
        QCOMPARE(MultiFileParamMgr::instance()->load(), SdkError(0));
        const MultiFileParam& back = MultiFileParamMgr::instance()->m_param;
        QCOMPARE(back.PlanName, stored.PlanName);
        QCOMPARE(back.samePort, 2);
        QCOMPARE(back.triggerPort, 3);
        QVERIFY(back.previewShapes);
        // Only previewShapes was set, so this fails if the two preview flags are mixed up on the
        // way to the file and back.
        QVERIFY(!back.previewAll);
        QCOMPARE(back.pulsePattern, 4);
        QCOMPARE(back.timeInterval, 70);
    }

    // A saved and reopened plan gives back its items in order; the documents it names are
    // never written, not by moving, deleting or saving.
    void aPlanRoundTripsAndLeavesItsDocumentsAlone()
    {
        const QString plan = m_files.filePath("plan.fcdx");
        MultiFileItemArray items;
        // Both items use inputs 0 and 2 with opposite levels, so they share one mask and can stand
        // in the same plan. Counts and devices differ, which lets the checks below tell the items
        // apart after the move.
        items.push_back(item(m_docA, {1, -1, 0, -1, -1}, 3));
        items.push_back(item(m_docB, {0, -1, 1, -1, -1}, 5, "card-2"));
        writePlan(plan, items);
        // Taken before the dialog opens the plan, so a write at any later step shows up as a
        // different hash.
        const QByteArray hashA = fileHash(m_docA);
        const QByteArray hashB = fileHash(m_docB);

        ScriptedMessages boxes;
        CMultiFileMarkDlg dialog;
        dialog.initialize();
        dialog.openPlanFile(plan);
        QCOMPARE(int(dialog.items().size()), 2);
        // itemObjects() runs parallel to items(): one entry for each item, holding the objects of
        // its document.
        QCOMPARE(dialog.itemObjects().size(), 2u);
        QCOMPARE(dialog.itemObjects()[0].size(), 1u);
        auto* table = dialog.findChild<QTableWidget*>("tab_PlanWnd");
        // Column 2 shows the condition as a comma-separated list, column 1 the mark count.
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("1,-1,0,-1,-1"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("5"));

        // Moving row 1 up swaps the two items, so the document of m_docB now comes first and the
        // plan counts as modified until it is saved.
        table->setCurrentCell(1, 0);
        QTest::mouseClick(dialog.findChild<QPushButton*>("btn_Up"), Qt::LeftButton);
        QVERIFY(dialog.isModified());
        QCOMPARE(QString::fromStdString(dialog.items()[0].docName), m_docB);
        QVERIFY(dialog.savePlanFile());
        QVERIFY(!dialog.isModified());
        const MultiFileItemArray back = readPlan(plan);
        QCOMPARE(int(back.size()), 2);
        QCOMPARE(QString::fromStdString(back[0].docName), m_docB);
        QCOMPARE(back[0].devId, std::string("card-2"));
        QCOMPARE(back[0].markCount, 5);
        QVERIFY(back[1].portState == std::vector<int32_t>({1, -1, 0, -1, -1}));

        // Row 0 is m_docB's item since the move, so deleting it leaves m_docA's item in the plan.
        table->setCurrentCell(0, 0);
        QTest::mouseClick(dialog.findChild<QPushButton*>("btn_Del"), Qt::LeftButton);
        QCOMPARE(int(dialog.items().size()), 1);
        QVERIFY(dialog.savePlanFile());
        QCOMPARE(fileHash(m_docA), hashA);
        QCOMPARE(fileHash(m_docB), hashB);
        // Opening, moving, deleting and saving must all go through without a question to the user.
        QVERIFY(boxes.asked().isEmpty());
        QCOMPARE(int(readPlan(plan).size()), 1);
    }

    // A plan written elsewhere may name any file: only project documents join the plan, and
    // nothing is written to the others.
    void aForeignPlanCannotPointAtOtherFiles()
    {
        // An ordinary text file with known content, which is compared again at the end.
        const QString victim = m_files.filePath("notes.txt");
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep me");
        }
        const QString plan = m_files.filePath("foreign.fcdx");
        MultiFileItemArray items;
        // Of the three entries only the second may join: the first names a file that is no project
        // document and the third a file that does not exist. The second reaches a.qazt through
        // "/./", so it must come out under the canonical name m_docA.
        items.push_back(item(victim, {1, -1, -1, -1, -1}));
        items.push_back(item(m_files.path() + "/./a.qazt", {0, -1, -1, -1, -1}));
        items.push_back(item(m_files.filePath("missing.qazt"), {1, -1, -1, -1, -1}));
        writePlan(plan, items);

        ScriptedMessages boxes;
        CMultiFileMarkDlg dialog;
        dialog.initialize();
        dialog.openPlanFile(plan);
        QCOMPARE(int(dialog.items().size()), 1);
        QCOMPARE(QString::fromStdString(dialog.items()[0].docName), m_docA);
        // Both refused names are reported in one message, not in one box each.
        QCOMPARE(boxes.asked().size(), 1);
        QVERIFY(boxes.asked()[0].text.contains(victim));
        QVERIFY(boxes.asked()[0].text.contains(QStringLiteral("missing.qazt")));
        // Adding an item directly is held to the same rule as opening a plan.
        QVERIFY(!dialog.addItem(item(victim, {1, -1, -1, -1, -1})));
        QFile f(victim);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep me"));
    }

    // The mask is the set of inputs an item uses, whatever their levels. {1, -1, 0} uses inputs 0
    // and 2; {1, 1, 0} adds input 1 and is refused; {0, -1, 1} uses 0 and 2 again with other
    // levels and is accepted.
    void addingAnItemNeedsTheSameMask()
    {
        ScriptedMessages boxes;
        CMultiFileMarkDlg dialog;
        dialog.initialize();
        QVERIFY(dialog.addItem(item(m_docA, {1, -1, 0, -1, -1})));
        QVERIFY(!dialog.addItem(item(m_docB, {1, 1, 0, -1, -1})));
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, QStringLiteral("The mask must be the same"));
        QVERIFY(dialog.addItem(item(m_docB, {0, -1, 1, -1, -1})));
        QCOMPARE(int(dialog.items().size()), 2);
        // The preview is only driven here, with two items in the plan; no result is compared.
        dialog.findChild<QCheckBox*>("chk_Preview")->setChecked(true);
        QTest::mouseClick(dialog.findChild<QCheckBox*>("chk_Preview"), Qt::LeftButton);
    }

    // The combo box holds "NULL" at index 0, so input n stands at index n + 1. The stop role on
    // input 1 is therefore index 2, the door on input 3 index 4, the item's condition on input 0
    // index 1, and the free input 4 index 5. An empty warning means that the choice must be
    // accepted.
    void triggerInputConflicts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("warning");
        QTest::newRow("a stop input") << 2 << "Conflict with stop marking input port";
        QTest::newRow("the door input") << 4 << Translate::inPutPortConflictString(0);
        QTest::newRow("an item's condition") << 1 << "Port conflict!\n%1";
        QTest::newRow("a free input") << 4 + 1 << "";
    }
    void triggerInputConflicts()
    {
        QFETCH(int, index);
        QFETCH(QString, warning);
        storeIo([](QovIOPortExtParam& io) {
            // Only entry 5 of the stop inputs is enabled, so a check that looked at the first
            // entry alone would miss the conflict.
            io.stopMarkGpi[5].bEnable = true;
            io.stopMarkGpi[5].index = 1;
            io.doorGpi.bEnable = true;
            io.doorGpi.index = 3;
        });
        ScriptedMessages boxes;
        CMultiFileMarkDlg dialog;
        dialog.initialize();
        // Puts a condition on input 0, which the third data row runs into.
        QVERIFY(dialog.addItem(item(m_docA, {1, -1, -1, -1, -1})));
        auto* combo = dialog.findChild<QComboBox*>("comb_TriggerPort");
        combo->setCurrentIndex(index);
        if (warning.isEmpty()) {
            QVERIFY(boxes.asked().isEmpty());
            QCOMPARE(combo->currentIndex(), index);
        } else {
            QCOMPARE(boxes.asked().size(), 1);
            // arg() puts the document's path in for %1 in the item row; the other texts have no
            // place marker and stay as they are.
            QCOMPARE(boxes.asked()[0].text, warning.arg(m_docA));
            // A refused choice falls back to "NULL", and doing so raises no second box, as the
            // count above shows.
            QCOMPARE(combo->currentIndex(), 0);
        }
    }

    // The trigger input and the inputs a stop or door role takes are no part of a condition.
    void itemConditionBoxes()
    {
        storeIo([](QovIOPortExtParam& io) {
            io.doorGpi.bEnable = true;
            io.doorGpi.index = 4;
        });
        ScriptedMessages boxes;
        MultiFileMarkItemDlg dialog;
        // The trigger port and the item are set before initialize(), which fills the boxes from
        // them. The port counts from zero here, like the chk_ names and the entries of portState,
        // without the combo box's offset of one.
        dialog.m_nTriggerPort = 2;
        dialog.m_item = item(m_docA, {1, 0, 0, -1, 1}, 7);
        dialog.initialize();
        auto* trigger = dialog.findChild<QCheckBox*>("chk_2");
        // The partially checked state stands for an input that is left out. The item came with
        // level 0 on input 2, but the trigger role overrides it.
        QCOMPARE(trigger->checkState(), Qt::PartiallyChecked);
        QVERIFY(!trigger->isEnabled());
        QVERIFY(!dialog.findChild<QCheckBox*>("chk_4")->isEnabled());
        QTest::mouseClick(dialog.findChild<QPushButton*>("btn_OK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // {1, 0, 0, -1, 1} loses entry 2 to the trigger and entry 4 to the door, which leaves {1,
        // 0, -1, -1, -1}. The mark count passes through unchanged.
        QVERIFY(dialog.m_item.portState == std::vector<int32_t>({1, 0, -1, -1, -1}));
        QCOMPARE(dialog.m_item.markCount, 7);

        // The only condition sits on the trigger input, so nothing is left once it is dropped, and
        // confirming brings up the message instead of an item without a condition.
        MultiFileMarkItemDlg onlyTrigger;
        onlyTrigger.m_nTriggerPort = 2;
        onlyTrigger.m_item = item(m_docA, {-1, -1, 0, -1, -1});
        onlyTrigger.initialize();
        QTest::mouseClick(onlyTrigger.findChild<QPushButton*>("btn_OK"), Qt::LeftButton);
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, QStringLiteral("Please select IO port and trigger level"));
    }

    // A path longer than its field shows its start and its file name with the middle left out,
    // the whole path as the field's tip and again after the dialog is resized; confirmed, the
    // item keeps the whole path.
    void aLongPathShowsShortenedAndIsKeptWhole()
    {
        storeIo([](QovIOPortExtParam& io) { io = QovIOPortExtParam(); });
        // The test does not create this file; only the handling of its name matters here.
        const QString path = QStringLiteral("/srv/jobs/customer-orders/2026/december/week-51/line-3/") +
                             QStringLiteral("engraved-nameplates-final-approved/a.qazt");
        MultiFileMarkItemDlg dialog;
        dialog.m_item = item(path, {1, -1, -1, -1, -1});
        dialog.initialize();
        dialog.show();
        // The shortened text depends on the field's width, which is settled only once the window
        // is laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* field = dialog.findChild<QLineEdit*>("edit_FilePath");
        // Run before and after the resize. A failing check returns from the lambda alone, so the
        // test goes on but is still marked failed.
        const auto checkShown = [&] {
            const QString shown = field->text();
            QVERIFY2(shown != path && shown.startsWith(QStringLiteral("/srv/")) && shown.endsWith(QStringLiteral("a.qazt")),
                     qPrintable(shown));
            QVERIFY(field->fontMetrics().horizontalAdvance(shown) < field->width());
            QCOMPARE(field->toolTip(), path);
        };
        checkShown();
        dialog.resize(dialog.width() + 120, dialog.height());
        // The field may be refilled only when the resize event is handled, so this keeps the event
        // loop running until a shortened text is there.
        QTRY_VERIFY(field->text() != path && field->text().size() > 0);
        checkShown();
        QTest::mouseClick(dialog.findChild<QPushButton*>("btn_OK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The item must get the whole path, not the text the field shows.
        QCOMPARE(QString::fromStdString(dialog.m_item.docName), path);
    }

    // An item made under a trigger input leaves that input out of its condition (-1), so the plan
    // can take the same input as its trigger again: an entry of 0 would count as a condition on
    // it and the trigger choice would be refused as a conflict with the plan's own items.
    void aPlanCanTakeItsTriggerInputAgain()
    {
        storeIo([](QovIOPortExtParam& io) { io = QovIOPortExtParam(); });
        ScriptedMessages boxes;
        MultiFileMarkItemDlg itemDialog;
        itemDialog.m_nTriggerPort = 2;
        itemDialog.m_item = item(m_docA, {1, -1, -1, -1, -1});
        itemDialog.initialize();
        QTest::mouseClick(itemDialog.findChild<QPushButton*>("btn_OK"), Qt::LeftButton);
        QCOMPARE(itemDialog.result(), int(QDialog::Accepted));

        CMultiFileMarkDlg dialog;
        dialog.initialize();
        QVERIFY(dialog.addItem(itemDialog.m_item));
        auto* combo = dialog.findChild<QComboBox*>("comb_TriggerPort");
        // The combo box signals a change only when its index really changes. Starting from 0 makes
        // the step to 3, which is input 2, a real choice that goes through the conflict check.
        combo->setCurrentIndex(0);
        combo->setCurrentIndex(2 + 1);
        QVERIFY(boxes.asked().isEmpty());
        QCOMPARE(combo->currentIndex(), 2 + 1);
        QCOMPARE(itemDialog.m_item.portState[2], -1);
    }

    // A run on the card: the input pattern of an item marks its document, the table counts it.
    // While the dialog exists the start inputs of its device feed the plan; flat marking
    // comes back when it closes.
    void theDeviceFeedsThePlanWhileTheDialogExists()
    {
        SimulatedCard card;
        // Reads the flag from the device at each call, so the same lambda shows the mode before,
        // during and after the dialog's life.
        auto mode = [&card] { return int(card.dev->getMarkCtrl()->jobFlags().startInputType); };
        QCOMPARE(mode(), 1);
        {
            ScriptedMessages boxes;
            CMultiFileMarkDlg dialog;
            // The constructor alone switches the mode; initialize() must leave it as it is.
            QCOMPARE(mode(), 31);
            dialog.initialize();
            QCOMPARE(mode(), 31);
        }
        // The inner block has ended, so the dialog's destruction has put the first mode back.
        QCOMPARE(mode(), 1);
    }

    void aRunMarksTheMatchingDocument()
    {
        // Declared before the dialog and so destroyed after it: the dialog still has its device
        // while it closes.
        SimulatedCard card;
        ScriptedMessages boxes;
        CMultiFileMarkDlg dialog;
        dialog.initialize();
        // Both items look at input 0 and differ only in the level, so a given pattern fits just
        // one of them.
        QVERIFY(dialog.addItem(item(m_docA, {1, -1, -1, -1, -1})));
        QVERIFY(dialog.addItem(item(m_docB, {0, -1, -1, -1, -1})));
        QTest::mouseClick(dialog.findChild<QPushButton*>("btn_Mark"), Qt::LeftButton);
        QVERIFY(dialog.isMarking());
        // The plan cannot be extended while a run is going on.
        QVERIFY(!dialog.findChild<QPushButton*>("btn_Add")->isEnabled());
        // Sets bit 0, the input 0 that the first item wants high.
        card.card().setPorts(1u << 0, 0);
        auto* table = dialog.findChild<QTableWidget*>("tab_PlanWnd");
        // The run goes on while the event loop is served, so the count is polled for up to 20
        // seconds. The item started with a count of 0, so "1" means one completed mark.
        QTRY_COMPARE_WITH_TIMEOUT(table->item(0, 1)->text(), QStringLiteral("1"), 20000);
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("0"));
        // The count alone could rise without output; this shows that lines reached the simulated
        // card.
        QVERIFY(!card.lines().empty());
        // The same button that started the run ends it.
        QTest::mouseClick(dialog.findChild<QPushButton*>("btn_Mark"), Qt::LeftButton);
        QVERIFY(!dialog.isMarking());
        QVERIFY(dialog.findChild<QPushButton*>("btn_Add")->isEnabled());
    }

    // Each call gets a factory, so a dialog can be built afresh and its texts come up in the
    // language then set. The test passes only if the returned list is empty. The dialog is handed
    // over as a QWidget pointer, the base type common to both factories.
    void screenshots()
    {
        const QString docA = m_docA, docB = m_docB;
        QCOMPARE(AppScreens::saveInBothLanguages("CMultiFileMarkDlg", [docA, docB] {
                     auto dialog = std::make_unique<CMultiFileMarkDlg>();
                     dialog->initialize();
                     dialog->addItem(item(docA, {1, -1, 0, -1, -1}, 2));
                     dialog->addItem(item(docB, {0, -1, 1, -1, -1}, 5));
                     dialog->findChild<QCheckBox*>("chk_Preview")->click();
                     return std::unique_ptr<QWidget>(std::move(dialog));
                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("MultiFileMarkItemDlg", [docA] {
                     auto dialog = std::make_unique<MultiFileMarkItemDlg>();
                     dialog->m_item = item(docA, {1, -1, 0, -1, -1});
                     dialog->initialize();
                     return std::unique_ptr<QWidget>(std::move(dialog));
                 }),
                 QStringList());
    }
};

APP_TEST_MAIN(MultiFilePlanTest)
#include "multiFilePlanTest.moc"
