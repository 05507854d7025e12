// The field calibration and laser dialogs: the calibration figures and the measured-value file as
// tables of cases, the field-correction dialog's table, saves and marks (on the board simulator
// where a card must answer), the recommendation's acceptance rule, the laser test, and the pages
// opening these dialogs through installCalibrationDialogs.
#include "deviceconfig/ConfigField.h"
#include "deviceconfig/ConfigLaserControl.h"
#include "deviceconfig/FitCorrection.h"
#include "deviceconfig/FreqAnalogMapDlg.h"
#include "deviceconfig/LaserTestDlg.h"
#include "deviceconfig/RecommdanDlg.h"
#include "deviceconfig/calibrationDialogs.h"
#include "deviceconfig/calibrationFigures.h"
#include "deviceconfig/measuredValueImport.h"

#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/MesObject.h"
#include "foundation/Translate.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/tests/simulatedCard.h"
#include "widgets/CMessageBox.h"
#include "widgets/tests/modalAnswer.h"
#include "widgets/tests/scriptedMessages.h"

#include "mark/markState.h"
#include "qovlink/qovClientMgr.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using calibration::FigureSize;
using calibration::MeasuredImport;

// Lets the enum travel through a QVariant, which addColumn and QFETCH need for a type Qt does not
// know.
Q_DECLARE_METATYPE(MeasuredImport::Outcome)

namespace {

struct Pt {
    double x, y;
};

// The tolerance of 0.0001 absorbs the rounding of figures computed in float, yet is finer than the
// 0.0005 by which the largest figure is drawn in on each side.
bool near(const MPointF2d& p, Pt q) { return std::fabs(p.x - q.x) < 1e-4 && std::fabs(p.y - q.y) < 1e-4; }

// Lists the points actually built, so a failing figure case shows the whole path and not just the
// point that differed.
QString describe(const PathData& path)
{
    QStringList points;
    for (const MPointF2d& p : path.points)
        points << QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
    return points.join(' ');
}

// Runs from the top left to the bottom right: row 0 is (-50, 50), row 4 (0, 0), row 8 (50, -50).
// The differing signs are what the import cases need to show the sign rule.
std::vector<calibration::NominalRow> nominalRows3x3()
{
    std::vector<calibration::NominalRow> rows;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rows.push_back({QString::number(-50 + 50 * c, 'f', 4), QString::number(50 - 50 * r, 'f', 4)});
    return rows;
}

// The tail stands in for the LF after the last line, so a case decides exactly how the file ends.
// Nine lines with a tail of three LFs count as eleven, because the first LF closes line nine and
// the other two add empty lines.
QByteArray lines(int count, const QByteArray& line, const QByteArray& tail = "\n")
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += line + (i + 1 < count ? QByteArray("\n") : tail);
    return out;
}

// Ends the whole run when the name is not in the form, so callers use the pointer without a check.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no child %s", name);
    return found;
}

// An absent item and an empty text both give an empty string. Columns 1 and 2 hold the nominal X
// and Y, columns 3 and 4 the measured ones.
QString cell(QWidget& dialog, int row, int column)
{
    const QTableWidgetItem* item = child<QTableWidget>(dialog, "tabWCalPoint")->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

// The tests share one process, one temporary user folder, the parameter manager and the client,
// while each opens dialogs of its own. Records are copies, so a test can change its record without
// touching the stored set.
class CalibrationDialogsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    // A 110 mm field checked over 100 mm, correction file in the temporary folder.
    QovTolmParam fieldRecord(const QString& corName = QStringLiteral("field.cor"))
    {
        QovTolmParam record = QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default");
        record.galvoParam.galvoSize = 110;
        record.galvoParam.workSize.x = record.galvoParam.workSize.y = 100;
        record.galvoParam.szCorFile = m_home.filePath(corName).toStdString();
        // initialize() loads an existing correction file, so one left by an earlier test would
        // fill a table that is expected to start empty.
        QFile::remove(m_home.filePath(corName));
        record.tolmExtParam.calTagSize = 4;
        return record;
    }

    // Keeps the order an opener has to follow: the record is assigned first because initialize()
    // works on it. The dialog is not shown or executed here; the tests drive its widgets and slots
    // directly.
    static std::unique_ptr<FitCorrection> openCorrection(const QovTolmParam& record)
    {
        auto dialog = std::make_unique<FitCorrection>();
        dialog->m_tolmParam = record;
        dialog->initialize();
        return dialog;
    }

    // Index 0 is 3x3 and index 1 is 5x5. Going through the combo box lets its change signal run
    // the dialog's own slot; choosing the index already current emits nothing.
    static void chooseCount(FitCorrection& dialog, int index) { child<QComboBox>(dialog, "cmbPointCount")->setCurrentIndex(index); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The user path is moved first, so that the configuration folder made next lies in the
        // temporary folder.
        QovDirMgr::setUserPath(m_home.path().toStdString());
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        CUiPropertyObj::initUserStore();
        MesObject::registerMetaTypes();
        // The message object comes before the client, which is created with it. Both are made only
        // when absent, since CApp is shared by the process.
        if (CApp::instance()->m_mesObject == nullptr)
            CApp::instance()->m_mesObject = new MesObject();
        if (!CApp::instance()->m_client)
            CApp::instance()->m_client = QovClientMgr::instance()->createClient(CApp::instance()->m_mesObject, ExtInfo{});
    }

    // ---- calibration figures ----

    void figures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("W");
        QTest::addColumn<double>("T");
        QTest::addColumn<int>("paths");
        // The index of one stroke in drawing order, or -1 when the figure has none. Checking one
        // whole stroke by index pins the order of the strokes as well as their geometry.
        QTest::addColumn<int>("keyPath");
        QTest::addColumn<QVector<double>>("keyPoints");  // x, y pairs of that path
        // The spacing is 100 / 2 = 50, so a = 10, b = 5 and p = 12 all come from their caps. Index
        // 6 follows two axes and four edges, because the single inner line each way is the axis
        // and is left out.
        QTest::newRow("nine-point rectangle 3x3: marker stroke") << 0 << 3 << 100.0 << 4.0 << 8 << 6 << QVector<double>{10, -5, 10, 12};
        QTest::newRow("nine-point rectangle 3x3: arrowhead upwards")
            << 0 << 3 << 100.0 << 4.0 << 8 << 7 << QVector<double>{-40, 45, -35, 35, -45, 35, -40, 45};
        QTest::newRow("nine-point rectangle 3x3: top edge overshoots by T/2")
            << 0 << 3 << 100.0 << 4.0 << 8 << 2 << QVector<double>{-52, 50, 52, 50};
        QTest::newRow("nine-point rectangle 5x5: inner lines leave out the axis")
            << 0 << 5 << 100.0 << 4.0 << 12 << 7 << QVector<double>{25, -50, 25, 50};
        // Index 6 follows the two triangles and the four strokes at the centre. The horizontal
        // stroke reaches T / 4 = 0.25 to each side of x = -50.
        QTest::newRow("calibration points 3x3: first cross, T = 1")
            << 1 << 3 << 100.0 << 1.0 << 24 << 6 << QVector<double>{-50.25, 50, -49.75, 50};
        QTest::newRow("calibration points 3x3: vertical stroke twice as long")
            << 1 << 3 << 100.0 << 1.0 << 24 << 7 << QVector<double>{-50, 49.5, -50, 50.5};
        // 6 + 2 * 65 * 65 = 8456 strokes, so the last one has index 8455. The spacing 100 / 64 =
        // 1.5625 is exact in binary, and 64 steps land on 50.
        QTest::newRow("calibration points 65x65: last cross")
            << 1 << 65 << 100.0 << 4.0 << 8456 << 8455 << QVector<double>{50, -52, 50, -48};
        QTest::newRow("largest figure: closed square")
            << 2 << 3 << 100.0 << 4.0 << 4 << 2 << QVector<double>{-49.9995, 49.9995, 49.9995, 49.9995, 49.9995, -49.9995, -49.9995, -49.9995, -49.9995, 49.9995};
        // Four lines come before the squares. V = 99.999 gives ten squares at indices 4 to 13, the
        // innermost with a half side of 49.9995 - 9 * 5 = 4.9995.
        QTest::newRow("test figure W = 100: innermost square")
            << 3 << 3 << 100.0 << 4.0 << 14 << 13 << QVector<double>{-4.9995, -4.9995, -4.9995, 4.9995, 4.9995, 4.9995, 4.9995, -4.9995, -4.9995, -4.9995};
        QTest::newRow("unknown kind: nothing") << 4 << 3 << 100.0 << 4.0 << 0 << -1 << QVector<double>{};
    }
    void figures()
    {
        QFETCH(int, kind);
        QFETCH(int, n);
        QFETCH(double, W);
        QFETCH(double, T);
        QFETCH(int, paths);
        QFETCH(int, keyPath);
        QFETCH(QVector<double>, keyPoints);
        MarkData data;
        data.units.resize(3);  // whatever was there is replaced
        QCOMPARE(calibration::buildFigure(kind, FigureSize{110, W, T, n}, data), paths);
        QCOMPARE(int(data.units.size()), paths);
        for (const UnitPath& unit : data.units) {
            QCOMPARE(unit.paths.size(), size_t(1));
            QCOMPARE(int(unit.paths[0].pathType), 1);
            QCOMPARE(int(unit.pen), 0);
        }
        QVERIFY(data.bound.isEmpty());
        if (keyPath < 0)
            return;
        const PathData& path = data.units[size_t(keyPath)].paths[0];
        // The lengths are compared first, so the loop below cannot index past the shorter of the
        // two lists.
        QCOMPARE(int(path.points.size()) * 2, keyPoints.size());
        for (int i = 0; i < keyPoints.size() / 2; ++i)
            QVERIFY2(near(path.points[size_t(i)], {keyPoints[2 * i], keyPoints[2 * i + 1]}), qPrintable(describe(path)));
    }

    // ---- measured values ----

    void measuredValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<MeasuredImport::Outcome>("outcome");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QString>("firstX");
        QTest::addColumn<QString>("firstY");
        // Nominal row 0 is (-50, 50), so this unsigned reading becomes -24.98 in X and stays 24.99
        // in Y. For nine points the import takes 9 to 11 lines.
        const QByteArray plain = "24.98 24.99";
        QTest::newRow("nine lines, no final LF") << lines(9, plain, "") << MeasuredImport::kImported << 9 << "-24.98" << "24.99";
        QTest::newRow("nine lines with final LF") << lines(9, plain) << MeasuredImport::kImported << 9 << "-24.98" << "24.99";
        QTest::newRow("three LFs after the last: 11 lines")
            << lines(9, plain, "\n\n\n") << MeasuredImport::kImported << 9 << "-24.98" << "24.99";
        // The first LF closes line nine and the other three leave empty lines, so the count is 12,
        // one more than 9 + 2.
        QTest::newRow("four LFs after the last: 12 lines") << lines(9, plain, "\n\n\n\n") << MeasuredImport::kBadLineCount << 0 << "" << "";
        QTest::newRow("eight lines") << lines(8, plain) << MeasuredImport::kBadLineCount << 0 << "" << "";
        // The index has to be above 0 and is otherwise not used: the reading marked 5 goes to row
        // 0. Its X is already negative and gets no second sign.
        QTest::newRow("index does not move the row")
            << "5 -12.5 12.5\n" + lines(8, plain) << MeasuredImport::kImported << 9 << "-12.5" << "12.5";
        // Nine lines satisfy the count, but the line with index 0 is dropped before the row
        // advances, so the remaining eight fill rows 0 to 7.
        QTest::newRow("index 0 skipped without using a row")
            << "0 1 2\n" + lines(8, plain) << MeasuredImport::kImported << 8 << "-24.98" << "24.99";
        // Splitting at single spaces gives three fields: 12.5, an empty one and -3. The first is
        // read as index 12, and the empty X gets no sign because it reads as 0, which is not
        // positive.
        QTest::newRow("two spaces: empty X field")
            << "12.5  -3\n" + lines(8, plain) << MeasuredImport::kImported << 9 << "" << "-3";
        // The sign test trims the CR before reading the number, but the text put into the cell is
        // the field as it came.
        QTest::newRow("CR stays in the Y cell")
            << lines(9, "24.98 24.99\r") << MeasuredImport::kImported << 9 << "-24.98" << "24.99\r";
        QTest::newRow("already negative stays") << lines(9, "-24.98 -24.99") << MeasuredImport::kImported << 9 << "-24.98" << "-24.99";
        // Three plus six lines pass the count, so the import fails only at the third line, when
        // rows 0 and 1 are already filled. Row 0 reads -1 because its nominal X is negative.
        QTest::newRow("four fields stop the import; rows before keep theirs")
            << "1 2\n3 4\n1 2 3 4\n" + lines(6, plain) << MeasuredImport::kBadColumnCount << 2 << "-1" << "2";
        // The line count allows two lines more than the table has rows.
        QTest::newRow("eleven usable lines fill nine rows") << lines(11, plain) << MeasuredImport::kImported << 9 << "-24.98" << "24.99";
    }
    void measuredValues()
    {
        QFETCH(QByteArray, file);
        QFETCH(MeasuredImport::Outcome, outcome);
        QFETCH(int, cells);
        QFETCH(QString, firstX);
        QFETCH(QString, firstY);
        const MeasuredImport result = calibration::readMeasuredValues(file, 3, nominalRows3x3());
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(int(result.cells.size()), cells);
        // Rows have to come out as 0, 1, 2 and so on without a gap, also where the file had lines
        // that were skipped.
        for (int i = 0; i < int(result.cells.size()); ++i)
            QCOMPARE(result.cells[size_t(i)].row, i);
        if (cells > 0) {
            QCOMPARE(result.cells[0].realX, firstX);
            QCOMPARE(result.cells[0].realY, firstY);
        }
    }

    // Decimal commas in the process locale do not change how the file's points read.
    void measuredValuesIgnoreTheProcessLocale()
    {
        std::vector<calibration::NominalRow> rows = nominalRows3x3();
        rows[0].setX = "-0.5";  // a locale reading "-0.5" as -0 or 5 would lose the sign rule
        const char* previous = setlocale(LC_NUMERIC, nullptr);
        // Copied into a string because the next setlocale call may overwrite the text this pointer
        // refers to.
        const std::string keep = previous ? previous : "C";
        // Where this locale is not installed the call returns null and changes nothing; the
        // expected result is the same either way.
        setlocale(LC_NUMERIC, "de_DE.UTF-8");
        const MeasuredImport result = calibration::readMeasuredValues(lines(9, "0.25 1"), 3, rows);
        // Restored before the checks, because a failing QCOMPARE leaves the function at once and
        // the later tests would run with the changed locale.
        setlocale(LC_NUMERIC, keep.c_str());
        QCOMPARE(result.cells.size(), size_t(9));
        QCOMPARE(result.cells[0].realX, QString("-0.25"));
    }

    // Through the dialog: the cells change, the messages are the import's own.
    void measuredValuesIntoTheTable()
    {
        auto dialog = openCorrection(fieldRecord());
        {
            // The inner scope ends the scripted Yes after the reset question, so the list made
            // further down holds the messages of the import alone.
            ScriptedMessages yes({CMessageBox::Yes});
            dialog->on_btnReset_clicked();
        }
        QCOMPARE(child<QTableWidget>(*dialog, "tabWCalPoint")->rowCount(), 9);
        const QString path = m_home.filePath("measured.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines(9, "49.9 50.1"));
        // Closing flushes the written lines, which the dialog then reads through the path.
        file.close();
        ScriptedMessages boxes;
        dialog->importMeasuredValues(path);
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, QString("Import Succeeded"));
        // Every line of the file is the same unsigned pair, so the signs come from the table: row
        // 0 is nominally (-50, 50) and row 8 (50, -50).
        QCOMPARE(cell(*dialog, 0, 3), QString("-49.9"));
        QCOMPARE(cell(*dialog, 0, 4), QString("50.1"));
        QCOMPARE(cell(*dialog, 8, 3), QString("49.9"));
        QCOMPARE(cell(*dialog, 8, 4), QString("-50.1"));
        dialog->importMeasuredValues(m_home.filePath("missing.txt"));
        QCOMPARE(boxes.asked().last().text, QString("File opening failed"));
    }

    // With no row to fill the import asks for no file.
    void measuredValuesNeedATable()
    {
        auto dialog = openCorrection(fieldRecord());
        chooseCount(*dialog, 1);
        int opened = 0;
        // Rejecting a chooser that does open turns a failure into a wrong count instead of a test
        // stuck in a modal loop.
        ModalAnswer answer([&opened](QDialog* d) {
            ++opened;
            d->reject();
        });
        dialog->on_btnLoadMeasuredValue_clicked();
        // A chooser runs inside the click and is answered there; none is left open either.
        QCOMPARE(opened, 0);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // ---- field-correction dialog ----

    void threeByThreeSaveCopiesNinePoints()
    {
        auto dialog = openCorrection(fieldRecord());
        // One answer is enough: the reset asks, while the save at 3x3 has no multi-point data to
        // invalidate and must not ask.
        ScriptedMessages boxes({CMessageBox::Yes});
        dialog->on_btnReset_clicked();
        // Row 4 is the centre point. Row 5 is nominally (50, 0), and its unreadable text has to be
        // saved as 0.
        child<QTableWidget>(*dialog, "tabWCalPoint")->item(4, 3)->setText("0.125");
        child<QTableWidget>(*dialog, "tabWCalPoint")->item(5, 4)->setText("not a number");
        dialog->on_btnSaveFile_clicked();
        QCOMPARE(boxes.asked().size(), 1);  // the reset question only
        const GalvoCorTerms& terms = dialog->m_tolmParam.galvoParam.corTerms();
        // After a reset the measured pair equals the nominal one, so the corners that were not
        // edited are stored with both pairs alike.
        QCOMPARE(terms.cal3[0], (CalData{-50, 50, -50, 50}));
        // 0.125 is exact in single precision, so it compares equal after its way through the table
        // text.
        QCOMPARE(terms.cal3[4], (CalData{0, 0, 0.125f, 0}));
        QCOMPARE(terms.cal3[5].yReal, 0.f);
        QCOMPARE(terms.cal3[8], (CalData{50, -50, 50, -50}));
        QVERIFY(QFile::exists(m_home.filePath("field.cor")));

        // Reopened from the file, the table shows the saved points.
        QovTolmParam again = fieldRecord(QStringLiteral("other.cor"));
        // fieldRecord deletes the file it names. The record is therefore built with another name
        // and only then pointed at the saved file, which would otherwise be gone.
        again.galvoParam.szCorFile = m_home.filePath("field.cor").toStdString();
        auto reopened = openCorrection(again);
        QCOMPARE(child<QTableWidget>(*reopened, "tabWCalPoint")->rowCount(), 9);
        QCOMPARE(cell(*reopened, 4, 3), QString("0.1250"));
    }

    void emptyTableSaveWritesNothing()
    {
        auto dialog = openCorrection(fieldRecord());
        // With neither a correction file nor a reset the table has no rows, which is the state the
        // save has to refuse.
        QCOMPARE(child<QTableWidget>(*dialog, "tabWCalPoint")->rowCount(), 0);
        ScriptedMessages boxes;
        dialog->on_btnSaveFile_clicked();
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, QString("The Data Is Invalid, Please Check And Correct!"));
        QVERIFY(!QFile::exists(m_home.filePath("field.cor")));
    }

    void multiPointSavesStackAndNoKeepsThem()
    {
        auto dialog = openCorrection(fieldRecord());
        // The answers are used in this order: reset at 3x3, reset at 5x5, then No to the last save
        // at 3x3. The saves in between ask nothing, otherwise they would use up an answer meant
        // for a later question.
        ScriptedMessages boxes({CMessageBox::Yes, CMessageBox::Yes, CMessageBox::No});
        dialog->on_btnReset_clicked();
        dialog->on_btnSaveFile_clicked();  // nine points first
        chooseCount(*dialog, 1);
        QCOMPARE(dialog->gridCount(), 5);
        QVERIFY(!child<QPushButton>(*dialog, "btnMarkNineRect")->isEnabled());
        // Marking the points depends on nine-point data, which the save above has put into the
        // record.
        QVERIFY(child<QPushButton>(*dialog, "btnMarkCalPoint")->isEnabled());
        dialog->on_btnReset_clicked();
        QCOMPARE(child<QTableWidget>(*dialog, "tabWCalPoint")->rowCount(), 25);
        QCOMPARE(cell(*dialog, 0, 1), QString("-50.0000"));
        QCOMPARE(cell(*dialog, 24, 2), QString("-50.0000"));
        dialog->on_btnSaveFile_clicked();
        child<QTableWidget>(*dialog, "tabWCalPoint")->item(0, 3)->setText("-49.5");
        dialog->on_btnSaveFile_clicked();
        const auto& stacks = dialog->m_tolmParam.galvoParam.corStacks();
        // Each save at 5x5 adds an entry of its own; the second does not replace the first.
        QCOMPARE(stacks.size(), size_t(2));
        QCOMPARE(stacks[0].nSize, 5);
        QCOMPARE(stacks[1].bEnable, 1);
        QCOMPARE(stacks[1].points.size(), size_t(25));

        // Switching away and back shows the last 5x5 entry.
        chooseCount(*dialog, 2);
        QCOMPARE(child<QTableWidget>(*dialog, "tabWCalPoint")->rowCount(), 0);
        chooseCount(*dialog, 1);
        // This value was typed between the two saves, so seeing it shows that the table was filled
        // from the later entry and not from the first.
        QCOMPARE(cell(*dialog, 0, 3), QString("-49.5000"));

        // At 3x3 with multi-point data the save asks; No leaves the stacks.
        chooseCount(*dialog, 0);
        dialog->on_btnSaveFile_clicked();
        QCOMPARE(boxes.asked().last().text,
                 QString("Modifying the 9 point data will cause all original data to become invalid. Continue?"));
        QCOMPARE(dialog->m_tolmParam.galvoParam.corStacks().size(), size_t(2));
    }

    void nineRectQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("stacksAfter");
        QTest::addColumn<bool>("marked");
        QTest::newRow("yes clears and marks") << int(CMessageBox::Yes) << 0 << true;
        QTest::newRow("no keeps and stops") << int(CMessageBox::No) << 1 << false;
        // The answer 0 is neither Yes nor No. Marking goes on as with Yes, but the multi-point
        // data stays as with No.
        QTest::newRow("closed keeps") << 0 << 1 << true;
    }
    void nineRectQuestion()
    {
        QFETCH(int, answer);
        QFETCH(int, stacksAfter);
        QFETCH(bool, marked);
        QovTolmParam record = fieldRecord();
        GalvoCorData data;
        // One enabled entry with 9 * 9 = 81 points; that multi-point data exists is what brings up
        // the question.
        data.stacks.push_back(StackData{9, 1, std::vector<CalData>(81)});
        record.galvoParam.setCorrection(data);
        auto dialog = openCorrection(record);
        ScriptedMessages boxes({answer});
        dialog->on_btnMarkNineRect_clicked();  // no device: a started job comes back as its error
        QCOMPARE(int(dialog->m_tolmParam.galvoParam.corStacks().size()), stacksAfter);
        // A started job adds the device error to the question, so two messages mean that marking
        // went ahead and one that it stopped at the answer.
        QCOMPARE(boxes.asked().size(), marked ? 2 : 1);
        if (marked)
            QCOMPARE(boxes.asked()[1].text, Translate::qovErrorString(0x10000021));
    }

    void areaCheck_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("19 refused") << "19" << false;
        // Both ends belong to the range. The upper one is the field size, 110 in fieldRecord, so
        // 111 is the first whole number refused.
        QTest::newRow("20 accepted") << "20" << true;
        QTest::newRow("field size accepted") << "110" << true;
        QTest::newRow("above the field refused") << "111" << false;
    }
    void areaCheck()
    {
        QFETCH(QString, area);
        QFETCH(bool, accepted);
        auto dialog = openCorrection(fieldRecord());
        child<QLineEdit>(*dialog, "leCalibSize")->setText(area);
        ScriptedMessages boxes;
        QCOMPARE(dialog->chkCalSize(), accepted);
        if (!accepted) {
            QCOMPARE(boxes.asked().size(), 1);
            QCOMPARE(boxes.asked()[0].text, dialog->tr("The appraisal area value is out of range,please enter a value between 20 and ") + "110");
            dialog->on_btnReset_clicked();  // refused again, nothing reset
            QCOMPARE(child<QTableWidget>(*dialog, "tabWCalPoint")->rowCount(), 0);
        }
    }

    void calibrationPointsNeedNinePointData()
    {
        auto dialog = openCorrection(fieldRecord());
        chooseCount(*dialog, 1);
        ScriptedMessages boxes;
        // Calling the slot directly reaches its own check for nine-point data, whether or not the
        // button is enabled.
        dialog->on_btnMarkCalPoint_clicked();
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, QString("Please perform a nine point correction first"));
        QCOMPARE(child<QTableWidget>(*dialog, "tabWCalPoint")->rowCount(), 0);
    }

    // The figure reaches the card; the record's correction-file choice is what it was.
    void markingKeepsTheCorrectionFileSetting_data()
    {
        QTest::addColumn<bool>("useCorFile");
        QTest::newRow("on stays on") << true;
        QTest::newRow("off stays off") << false;
    }
    void markingKeepsTheCorrectionFileSetting()
    {
        QFETCH(bool, useCorFile);
        // Created before the dialog, which marks on the device that was current when it opened.
        app_test::SimulatedCard card;
        QovTolmParam record = fieldRecord();
        record.galvoParam.bUseCorFile = useCorFile;
        auto dialog = openCorrection(record);
        ScriptedMessages boxes;
        dialog->on_btnMarkMaxRect_clicked();
        QCOMPARE(boxes.asked().size(), 0);
        // The job goes on after the click has returned, so the test waits up to 20 seconds for the
        // card to receive at least four lines.
        QVERIFY(QTest::qWaitFor([&] { return card.lines().size() >= 4; }, 20000));
        QCOMPARE(dialog->m_tolmParam.galvoParam.bUseCorFile, useCorFile);
        dialog->on_btnStopMark_clicked();
        QCOMPARE(boxes.asked().size(), 0);
    }

    void markStateEnablesAndDisables()
    {
        auto dialog = openCorrection(fieldRecord());
        auto* file = child<QWidget>(*dialog, "gbxFile");
        auto* nine = child<QWidget>(*dialog, "btnMarkNineRect");
        // The states are passed as bare numbers. State 3 locks the form, 7 and -1 leave it locked,
        // and 0 unlocks it again.
        dialog->slot_signal_devMarkState(DevPar(), MarkState(3), MarkState(0), QString());
        QVERIFY(!file->isEnabled());
        QVERIFY(!nine->isEnabled());
        QVERIFY(child<QWidget>(*dialog, "btnStopMark")->isEnabled());
        // Stop and the table stay enabled while the rest is locked.
        QVERIFY(child<QWidget>(*dialog, "tabWCalPoint")->isEnabled());
        dialog->slot_signal_devMarkState(DevPar(), MarkState(7), MarkState(0), QString());
        dialog->slot_signal_devMarkState(DevPar(), MarkState(-1), MarkState(0), QString());
        QVERIFY(!file->isEnabled());
        dialog->slot_signal_devMarkState(DevPar(), MarkState(0), MarkState(3), QString());
        QVERIFY(file->isEnabled());
        QVERIFY(nine->isEnabled());
        // Unlocking does not enable everything: this button stays off at 3x3 with a record that
        // has no nine-point data.
        QVERIFY(!child<QWidget>(*dialog, "btnMarkCalPoint")->isEnabled());
    }

    // ---- recommendation ----

    void recommendationStartsNeutralAndAllZeroFails()
    {
        RecommdanDlg dialog(galvoBox{});
        const galvoBox neutral = dialog.getRecommdanValue();
        QCOMPARE(neutral.scaleX, 100.0);
        QCOMPARE(neutral.trapeY, 1.0);
        ScriptedMessages boxes;
        child<QPushButton>(dialog, "btnProduce")->click();
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, QString("Failed to find recommended values, please check!"));
        // The failed calculation leaves the start value standing in the editor.
        QCOMPARE(child<QLineEdit>(dialog, "leScale1")->text(), QString("100.000"));
    }

    void recommendationBounds_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<bool>("adopted");
        // The bounds are strict, so 0.81 and 1.19 pass while 0.8 and 1.2 themselves do not. The
        // scales need only be above 0 and may differ from 100.
        QTest::newRow("inside") << QVector<double>{101, 99, 0.81, 1.19, 1, 1, 1, 1} << true;
        QTest::newRow("barrel exactly 0.8") << QVector<double>{100, 100, 0.8, 1, 1, 1, 1, 1} << false;
        QTest::newRow("trapezoid exactly 1.2") << QVector<double>{100, 100, 1, 1, 1, 1, 1, 1.2} << false;
        QTest::newRow("parallelogram 1.2") << QVector<double>{100, 100, 1, 1, 1.2, 1, 1, 1} << false;
        QTest::newRow("scale 0") << QVector<double>{0, 100, 1, 1, 1, 1, 1, 1} << false;
        QTest::newRow("scale negative") << QVector<double>{100, -1, 1, 1, 1, 1, 1, 1} << false;
    }
    void recommendationBounds()
    {
        QFETCH(QVector<double>, values);
        QFETCH(bool, adopted);
        CalibFunc::CalPar result;
        // Each row has to give exactly the eight values that acceptable() reads; std::copy does
        // not check the room in v.
        std::copy(values.begin(), values.end(), result.v);
        QCOMPARE(RecommdanDlg::acceptable(result), adopted);
    }

    // A measured rectangle that is a little wide gives a smaller X scale.
    void recommendationFromMeasurements()
    {
        RecommdanDlg dialog(galvoBox{});
        // The names follow the order of the measured array in RecommdanDlg::UpdateData, and
        // values[i] belongs to edits[i].
        const char* edits[] = {"leX", "leY", "leA", "leX1", "leX2", "leX3", "leY1", "leY2", "leY3"};
        const char* values[] = {"50", "50", "90", "50.5", "50.5", "50.5", "50", "50", "50"};
        for (int i = 0; i < 9; ++i)
            child<QLineEdit>(dialog, edits[i])->setText(values[i]);
        ScriptedMessages boxes;
        child<QPushButton>(dialog, "btnProduce")->click();
        QCOMPARE(boxes.asked().size(), 0);
        // With 50 in leX and 50.5 in the three X readings the scale becomes 100 * 50 / 50.5 =
        // 99.0099, shown with three decimals. The Y readings match leY, so that scale stays at
        // 100.
        QCOMPARE(child<QLineEdit>(dialog, "leScale1")->text(), QString("99.010"));
        QCOMPARE(child<QLineEdit>(dialog, "leScale2")->text(), QString("100.000"));
    }

    // ---- laser test ----

    void laserTestRowsByLaserKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("pulseRow");
        QTest::addColumn<bool>("percent");
        // pulseRow stands for the pulse width editor and its unit, which CO2, fibre and UV hide.
        // percent stands for lblPer, which is hidden for UV alone.
        QTest::newRow("CO2") << int(kLaserCO2) << false << true;
        QTest::newRow("fibre") << int(kLaserFiber) << false << true;
        QTest::newRow("UV") << int(kLaserUV) << false << false;
        QTest::newRow("YAG") << int(kLaserYAG) << true << true;
        QTest::newRow("MOPA") << int(kLaserMopa) << true << true;
    }
    void laserTestRowsByLaserKind()
    {
        QFETCH(int, type);
        QFETCH(bool, pulseRow);
        QFETCH(bool, percent);
        LaserTestDlg dialog;
        QovTolmParam record;
        record.laserParam.laserType = LaserType(type);
        dialog.setTolmPara(record, 0);
        // isHidden() reports an explicit hide even though the dialog is never shown; isVisible()
        // would be false for every child here.
        QCOMPARE(!child<QWidget>(dialog, "lePulseWidth")->isHidden(), pulseRow);
        QCOMPARE(!child<QWidget>(dialog, "lblus")->isHidden(), pulseRow);
        QCOMPARE(!child<QWidget>(dialog, "lblPer")->isHidden(), percent);
        QCOMPARE(child<QLineEdit>(dialog, "lePulseWidth")->text(), QString("10"));
    }

    void laserTestWithoutDeviceFiresNothing()
    {
        LaserTestDlg dialog;
        ScriptedMessages boxes;
        child<QPushButton>(dialog, "btnLaserOn")->click();
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, Translate::qovErrorString(0x10000021));
        // The device check comes before the laser-on flag is set, so the form is not locked and no
        // timer is started.
        QVERIFY(!dialog.laserOn());
        QVERIFY(child<QWidget>(dialog, "btnLaserOn")->isEnabled());
    }

    void laserTestFiresTheTypedPen()
    {
        app_test::SimulatedCard card;
        LaserTestDlg dialog;
        QovTolmParam record;
        record.laserParam.laserType = kLaserCO2;  // the hidden pulse width still goes into the pen
        dialog.setTolmPara(record, 0);
        child<QLineEdit>(dialog, "leFreq")->setText("2000");  // clamped to 1000
        child<QLineEdit>(dialog, "lePower")->setText("55");
        // With a time of 0 the form is locked until the event loop runs again. laserOn() is
        // therefore still true right after the click, and QTRY_VERIFY further down sees it fall.
        child<QLineEdit>(dialog, "leLaserOnTime")->setText("0");
        ScriptedMessages boxes;
        child<QPushButton>(dialog, "btnLaserOn")->click();
        QCOMPARE(boxes.asked().size(), 0);
        QVERIFY(dialog.laserOn());
        QVERIFY(!child<QWidget>(dialog, "leFreq")->isEnabled());
        QCOMPARE(dialog.testPen().laserFreq, 1000.f);
        QCOMPARE(dialog.testPen().laserPower, 55);
        QCOMPARE(dialog.testPen().pulseWidth, 10.f);
        QCOMPARE(dialog.testPen().mopaPulse, 10);
        QCOMPARE(dialog.testPen().penExt.LightId, 1);
        QTRY_VERIFY(!dialog.laserOn());
        QVERIFY(child<QWidget>(dialog, "btnLaserOn")->isEnabled());
        // The form unlocks by the dialog's own timer, which says nothing about the job, so the
        // card's commands are waited for separately.
        QVERIFY(QTest::qWaitFor([&] { return !card.card().blockCommands().empty(); }, 20000));
        child<QPushButton>(dialog, "btnOk")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // ---- the pages reach the dialogs ----

    void pagesOpenTheDialogs()
    {
        installCalibrationDialogs();
        // Kept for the comparison at the end, which shows that edits accepted on the pages do not
        // reach the stored set.
        QovParam set = QovParamMgr::instance()->getQovParam(0);
        QovTolmParam record = fieldRecord();
        {
            ConfigField page;
            page.setParam(record, 0);
            page.present();
            bool opened = false;
            // Has to exist before the click, because click() returns only after the modal dialog
            // it opens has been answered.
            ModalAnswer answer([&opened](QDialog* dialog) {
                opened = qobject_cast<RecommdanDlg*>(dialog) != nullptr;
                dialog->findChild<QLineEdit*>("leDistor2")->setText("1.05");
                dialog->findChild<QPushButton*>("btnOk")->click();
            });
            child<QPushButton>(page, "btnRecommDan")->click();
            QVERIFY(opened);  // the answered dialog is gone once the page's slot returns
            // All eight factors come back from the dialog. One was changed there, so the X scale
            // still shows its neutral 100.
            QCOMPARE(child<QLineEdit>(page, "leScale1")->text().toDouble(), 100.0);
            QCOMPARE(child<QLineEdit>(page, "leDistor2")->text().toDouble(), 1.05);
        }
        {
            ConfigField page;
            page.setParam(record, 0);
            page.present();
            bool opened = false;
            ModalAnswer answer([&opened](QDialog* dialog) {
                opened = qobject_cast<FitCorrection*>(dialog) != nullptr;
                dialog->findChild<QLineEdit*>("leCalibSize")->setText("80");
                dialog->findChild<QPushButton*>("btnOK")->click();
            });
            child<QPushButton>(page, "btn_MultiPoint")->click();
            QVERIFY(opened);  // the answered dialog is gone once the page's slot returns
            QovTolmParam out;
            // fetch() reads the widgets into the page's record and getParam() then copies the
            // page's part out. The 80 typed in the dialog must survive both steps, which shows
            // that the accepted record reached the page.
            page.fetch();
            page.getParam(out);
            QCOMPARE(out.galvoParam.workSize.x, 80.0);
        }
        {
            ConfigLaserControl page;
            page.setParam(record, 1);
            page.present();
            bool opened = false;
            ModalAnswer answer([&opened](QDialog* dialog) {
                opened = qobject_cast<LaserTestDlg*>(dialog) != nullptr;
                dialog->findChild<QPushButton*>("btnOk")->click();
            });
            child<QPushButton>(page, "btnLaserTest")->click();
            QVERIFY(opened);
        }
        QCOMPARE(QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default").galvoParam.workSize.x,
                 set.tolmPars.getParam("default").galvoParam.workSize.x);
    }

    void screenshots()
    {
        const QStringList wrong = AppScreens::saveInBothLanguages("FitCorrection", [this] {
            auto dialog = openCorrection(fieldRecord());
            // The reset asks for confirmation, so the scripted Yes has to be in place before it;
            // the reset fills the table for the picture.
            ScriptedMessages yes({CMessageBox::Yes});
            dialog->on_btnReset_clicked();
            return dialog;
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QCOMPARE(AppScreens::saveInBothLanguages("RecommdanDlg", [] { return std::make_unique<RecommdanDlg>(galvoBox{}); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("LaserTestDlg", [] { return std::make_unique<LaserTestDlg>(); }), QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("FreqAnalogMapDlg", [] { return std::make_unique<FreqAnalogMapDlg>(); }),
                 QStringList());
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source and not in a
// header.
APP_TEST_MAIN(CalibrationDialogsTest)
#include "calibrationDialogsTest.moc"
