// The shortcut table: what shortkey.cfg holds after a start, which record a key press fires with
// the keyboard focus in different fields, and what a damaged file does to the table.
#include "foundation/tests/appTestMain.h"
#include "widgets/ShortKeyMgr.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"
#include "mainwindow/tests/windowTestSupport.h"

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Kept as plain numbers because the test table's column and the records hold the modifiers so.
// Ctrl is 0x04000000 and Shift 0x02000000, the values that also stand in the file.
const unsigned kCtrl = Qt::ControlModifier;
const unsigned kShift = Qt::ShiftModifier;

// Asks for the configuration path at each call, so it must not be used before initTestCase has set
// the private home.
QString shortKeyFile()
{
    return QString::fromStdString(QovDirMgr::configPath().join("shortkey.cfg").getPathA());
}

// The records of shortkey.cfg as (id, key, modifier, enabled, disabledFocusInEdit) rows.
QList<QList<qint64>> fileRecords()
{
    // Reads the file on its own, without the manager, so that the tests can compare the two. An
    // unreadable file or a missing list gives no rows, which the size checks then notice.
    SeriDocument doc(utils::JsonLoad{});
    if (doc.readFromFile(shortKeyFile().toStdString()) != 0)
        return {};
    SeriArray array(utils::JsonLoad{});
    if (doc.getSeriArray("m_keyDataList", array) != 0)
        return {};
    QList<QList<qint64>> rows;
    for (size_t i = 0; i < array.size(); ++i) {
        SeriObject element(utils::JsonLoad{});
        array.getSeriObject(i, element);
        // Preset because the results of the get calls are not looked at: a member that is not
        // filled in reads as 0 or false.
        int32_t id = 0;
        uint32_t key = 0;
        uint32_t modifier = 0;
        bool enabled = false;
        bool quietInEdit = false;
        element.get("id", id);
        element.get("key", key);
        element.get("modifier", modifier);
        element.get("enabled", enabled);
        element.get("disabledFocusInEdit", quietInEdit);
        // The two flags become 0 or 1, so that a whole record can be compared as five numbers.
        rows.append({id, key, modifier, enabled, quietInEdit});
    }
    return rows;
}

}  // namespace

// The tests share one manager and one file and run in the order they are declared. The first needs
// the damaged file from initTestCase; those that change the table put it back with reset() at
// their end.
class ShortKeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comes before anything asks for the configuration path, so that the tests work on a file
        // in the temporary home.
        QVERIFY(app_test::usePrivateHome(m_home));
        // Opening a file for writing does not create its folder.
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        // A damaged table from an earlier run: the start replaces it with the built-in one.
        QFile old(shortKeyFile());
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The file is closed, and the text written out, when this function returns, before the
        // first test asks for the manager.
        old.write("left over from an earlier run");
    }

    void aDamagedFileGivesTheBuiltInTable()
    {
        // Must come before the file is read: only once the manager exists does the file hold the
        // built-in table in place of the damaged text.
        ShortKeyMgr* mgr = ShortKeyMgr::instance();
        const QList<QList<qint64>> rows = fileRecords();
        QCOMPARE(rows.size(), 32);
        // First, the two file-save records and the last, as stored numbers.
        QCOMPARE(rows[0], (QList<qint64>{0x1001, 0x01000031, 0, 1, 0}));
        // 0x53 is the key S. The first record has Ctrl, 0x04000000; the second adds Shift,
        // 0x02000000, which makes 0x06000000.
        QCOMPARE(rows[4], (QList<qint64>{0x2003, 0x53, 0x04000000, 1, 0}));
        QCOMPARE(rows[5], (QList<qint64>{0x2004, 0x53, 0x06000000, 1, 0}));
        QCOMPARE(rows[6], (QList<qint64>{0x3001, 0x01000003, 0, 1, 1}));
        QCOMPARE(rows[31], (QList<qint64>{0x301c, 0x01000017, 0x02000000, 1, 1}));
        QList<qint64> ids;
        for (const QList<qint64>& row : rows) {
            ids << row[0];
            QCOMPARE(row[3], qint64(1));
            // Only mark, preview and the four file commands work while typing.
            QCOMPARE(row[4], qint64(row[0] >= 0x3000 ? 1 : 0));
        }
        // Rotation and the parameter dialog have no key; the transform window has Ctrl+T.
        for (qint64 keyless : {0x300b, 0x300c, 0x40001})
            QVERIFY(!ids.contains(keyless));
        QVERIFY(rows.contains(QList<qint64>{0x3012, 0x54, 0x04000000, 1, 1}));
        // What the manager holds is what the file holds.
        const std::vector<ShortKeyProperty> table = mgr->keyDataList();
        QCOMPARE(table.size(), size_t(32));
        for (size_t i = 0; i < table.size(); ++i) {
            // The order has to agree as well, since the first matching record is the one that
            // fires.
            QCOMPARE(qint64(table[i].id), rows[int(i)][0]);
            QCOMPARE(qint64(table[i].key), rows[int(i)][1]);
            QCOMPARE(qint64(table[i].modifier), rows[int(i)][2]);
        }
    }

    void keyPressesFireTheFirstMatchingRecord_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<unsigned>("modifiers");
        QTest::addColumn<QString>("focus");
        // The id expected from the signal, or 0 where no signal may come.
        QTest::addColumn<int>("fired");

        QTest::newRow("F2 in a line edit") << int(Qt::Key_F2) << 0u << "line" << int(SK_MARK);
        QTest::newRow("Ctrl+G in a line edit") << int(Qt::Key_G) << kCtrl << "line" << 0;
        QTest::newRow("Ctrl+G in a text edit") << int(Qt::Key_G) << kCtrl << "text" << 0;
        QTest::newRow("Ctrl+G in an integer box") << int(Qt::Key_G) << kCtrl << "int" << 0;
        // Of the two number boxes only the integer one silences such a record; in the decimal box
        // Ctrl+G still groups.
        QTest::newRow("Ctrl+G in a decimal box") << int(Qt::Key_G) << kCtrl << "double" << int(SK_EDIT_GROUP);
        QTest::newRow("Ctrl+G on the canvas") << int(Qt::Key_G) << kCtrl << "" << int(SK_EDIT_GROUP);
        QTest::newRow("Ctrl+S in a line edit") << int(Qt::Key_S) << kCtrl << "line" << int(SK_FILE_SAVE);
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << (kCtrl | kShift) << "" << int(SK_FILE_SAVEAS);
        // The modifiers must match as a whole: the added Alt keeps the Ctrl+S record from firing.
        QTest::newRow("Ctrl+Alt+S") << int(Qt::Key_S) << (kCtrl | unsigned(Qt::AltModifier)) << "" << 0;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0u << "" << int(SK_MOVE_UP);
        QTest::newRow("Shift+Up") << int(Qt::Key_Up) << kShift << "" << int(SK_MOVE_UP_LARGE);
        // Keys on the keypad carry a modifier bit of their own. It is left out of the comparison,
        // so they act like the ordinary arrows, with Shift too.
        QTest::newRow("keypad Up") << int(Qt::Key_Up) << unsigned(Qt::KeypadModifier) << "" << int(SK_MOVE_UP);
        QTest::newRow("keypad Shift+Left")
            << int(Qt::Key_Left) << (kShift | unsigned(Qt::KeypadModifier)) << "" << int(SK_MOVE_LEFT_LARGE);
        QTest::newRow("Up in a line edit") << int(Qt::Key_Up) << 0u << "line" << 0;
        QTest::newRow("C") << int(Qt::Key_C) << 0u << "" << int(SK_MOVE_CENTER);
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << kCtrl << "" << int(SK_EDIT_COPY);
        QTest::newRow("Shift+PageDown") << int(Qt::Key_PageDown) << kShift << "" << int(SK_SHAPE_ZOOMOUT);
        // The table has this key with Shift only, so the bare key finds nothing.
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 0u << "" << 0;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0u << "" << int(SK_SEL_DELETE);
    }
    void keyPressesFireTheFirstMatchingRecord()
    {
        QFETCH(int, key);
        QFETCH(unsigned, modifiers);
        QFETCH(QString, focus);
        QFETCH(int, fired);

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* line = new QLineEdit(&window);
        auto* text = new QPlainTextEdit(&window);
        auto* integer = new QSpinBox(&window);
        auto* decimal = new QDoubleSpinBox(&window);
        auto* plain = new QWidget(&window);
        plain->setFocusPolicy(Qt::StrongFocus);
        for (QWidget* w : QList<QWidget*>{line, text, integer, decimal, plain})
            layout->addWidget(w);
        window.show();
        QApplication::setActiveWindow(&window);
        // No widget has the keyboard focus until its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Any other word, such as the empty one used for the canvas, leads to the plain widget,
        // which is not an input field.
        QWidget* target = focus == "line" ? line : focus == "text" ? text : focus == "int" ? integer
                        : focus == "double" ? static_cast<QWidget*>(decimal) : plain;
        target->setFocus();
        // keyPress is given the event alone and not the field, so the focus must have arrived
        // before the call.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == target; }));

        ShortKeyMgr* mgr = ShortKeyMgr::instance();
        QSignalSpy spy(mgr, &ShortKeyMgr::signal_shortkeyTriggered);
        // Handed straight to the manager, not sent to the focused widget, so the widget's own
        // handling of the key plays no part.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        mgr->keyPress(&press);
        if (fired == 0) {
            QCOMPARE(spy.count(), 0);
        } else {
            // Exactly one signal: further records with the same keys must not fire as well.
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.first().first().toInt(), fired);
        }
    }

    void disabledAndLaterDuplicatesNeverFire()
    {
        ShortKeyMgr* mgr = ShortKeyMgr::instance();
        // Three records share Ctrl+G. The first is disabled and is passed over, the second fires,
        // and the third comes too late. The fourth is enabled but has key 0, which means no key.
        QCOMPARE(mgr->setKeyDataList({{SK_EDIT_GROUP, Qt::Key_G, kCtrl, false, false},
                                      {SK_EDIT_UNGROUP, Qt::Key_G, kCtrl, true, false},
                                      {SK_EDIT_COMBINE, Qt::Key_G, kCtrl, true, false},
                                      {SK_EDIT_SPLIT, 0, 0, true, false}}),
                 0);
        QSignalSpy spy(mgr, &ShortKeyMgr::signal_shortkeyTriggered);
        QKeyEvent ctrlG(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier);
        mgr->keyPress(&ctrlG);
        // A press with key 0 would equal the fourth record number for number, yet must not fire
        // it: the count below stays at 1 after both presses.
        QKeyEvent unknown(QEvent::KeyPress, 0, Qt::NoModifier);
        mgr->keyPress(&unknown);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), int(SK_EDIT_UNGROUP));
        // The list set is what the file holds now.
        QCOMPARE(fileRecords().size(), 4);
        // Restores both the table and the file for the tests that follow.
        QCOMPARE(mgr->reset(), 0);
        QCOMPARE(fileRecords().size(), 32);
    }

    void aFileWithoutTheListEmptiesTheTable()
    {
        ShortKeyMgr* mgr = ShortKeyMgr::instance();
        // A well-formed document that merely lacks the list, unlike the unreadable text of the
        // first test.
        SeriDocument doc(utils::JsonSave{}, ".cfg");
        QCOMPARE(doc.set("somethingElse", 1), SdkError(0));
        QCOMPARE(doc.writeToFile(shortKeyFile().toStdString(), SeriOption()), SdkError(0));
        // The failed load reports an error and also drops the 32 records held until then.
        QVERIFY(mgr->load() != 0);
        QVERIFY(mgr->keyDataList().empty());
        QSignalSpy spy(mgr, &ShortKeyMgr::signal_shortkeyTriggered);
        // F2 would fire whatever had the focus, so silence here can only come from the empty
        // table.
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        mgr->keyPress(&f2);
        QCOMPARE(spy.count(), 0);

        // No file at all leaves the table as it is.
        QVERIFY(QFile::remove(shortKeyFile()));
        // A missing file is no error, and load() does not bring the built-in records back either:
        // the table stays empty until reset().
        QCOMPARE(mgr->load(), 0);
        QVERIFY(mgr->keyDataList().empty());
        QCOMPARE(mgr->reset(), 0);
        QCOMPARE(mgr->keyDataList().size(), size_t(32));
    }

    void listAndMapConversions()
    {
        const std::vector<ShortKeyProperty> list{{SK_EDIT_UNDO, Qt::Key_Z, kCtrl, true, true},
                                                 {SK_MARK, Qt::Key_F2, 0, true, false},
                                                 {SK_EDIT_UNDO, Qt::Key_U, kCtrl, true, true}};
        // The map has one record for each id, and the later one wins: undo comes first with Z and
        // then with U, so three records become two and U stays.
        const std::map<ShortKeyId, ShortKeyProperty> map = dataListToMap(list);
        QCOMPARE(map.size(), size_t(2));
        QCOMPARE(map.at(SK_EDIT_UNDO).key, unsigned(Qt::Key_U));
        const std::vector<ShortKeyProperty> back = dataMapToList(map);
        // The way back follows the ids and not the first list's order: SK_MARK was second there
        // and is first here.
        QCOMPARE(back.front().id, SK_MARK);
        QCOMPARE(back.back().id, SK_EDIT_UNDO);
        QCOMPARE(list[1].toKeySeq(), QKeySequence(Qt::Key_F2));
        QCOMPARE(list[0].toKeySeq(), QKeySequence(Qt::CTRL + Qt::Key_Z));
        QVERIFY(list[0].isSame(Qt::Key_Z, kCtrl));
        // Both records have the same id and modifier, but the keys Z and U differ, and that is
        // enough.
        QVERIFY(!list[0].isSame(list[2]));
    }

private:
    // Lives as long as the test object, so the private home is there for every test and is removed
    // at the end.
    QTemporaryDir m_home;
};

APP_TEST_MAIN(ShortKeyTest)
#include "shortKeyTest.moc"
