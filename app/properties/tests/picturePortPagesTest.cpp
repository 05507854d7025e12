// The picture page (resolution list, processing method and grey flag, sliders, the hidden
// editors' values), the point power map dialog (ramps, typed powers kept within 0 to 100 %), and
// the input and output port pages (tri-state lines against wait conditions; every edit applied).
#include "canvas/Utils.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/themeResources.h"
#include "properties/ImageWidget.h"
#include "properties/InputWidget.h"
#include "properties/OutputWidget.h"
#include "properties/PowerMapDialog.h"
#include "properties/ProcessingType.h"
#include "propertyTestSupport.h"
#include "widgets/CInputDialog.h"
#include "widgets/CLineChart.h"
#include "widgets/LineChartPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QtCharts/QLineSeries>
#include <QLineEdit>
#include <QTimer>

using namespace prop_test;

// Edits widgets on the picture, input and output pages and compares the object's stored record and
// the undo step count afterwards. For a page test, a PanelFixture takes the built object, selects
// it and yields the current page, whose widgets are found by object name. Checks that follow an
// edit poll with the QTRY macros, so a write made from the event loop is waited for.
// PowerMapDialog and ProcessingType are built directly, without a panel. The language and the
// CInputDialog answer function are shared between slots, so a slot that changes one puts it back.
// The declaration here lets condition lists travel as test data.
Q_DECLARE_METATYPE(std::vector<GpiPar>)

namespace {

// The row number is the grey level itself and column 1 holds its power as text. item() returns
// null for a missing row, so level must lie in 0 to 255.
QString cell(PowerMapDialog& d, int level)
{
    return d.findChild<QTableWidget*>("tableWidget")->item(level, 1)->text();
}

// A map of one power at every grey level but the given ones.
PointPowerMap mapOf(float all, std::initializer_list<std::pair<int, float>> levels = {})
{
    // The fill runs first and the listed levels overwrite it: mapOf(0, {{255, 80}}) gives 0 at
    // levels 0 to 254 and 80 at 255. A level listed twice keeps its last power; levels are used as
    // indices unchecked.
    PointPowerMap m;
    for (size_t i = 0; i < 256; ++i)
        m[i] = all;
    for (const auto& l : levels)
        m[size_t(l.first)] = l.second;
    return m;
}

// The operator chooses another entry of a list.
void choose(QWidget* page, const char* list, int index)
{
    auto* box = page->findChild<QComboBox*>(QString::fromLatin1(list));
    // A failed QVERIFY returns from this helper only; the calling slot carries on with the failure
    // recorded.
    QVERIFY(box != nullptr);
    // Qt signals a change only when the index differs from the current one, so choosing the entry
    // already shown would trigger no write. The -1 that findText() gives for an unknown text would
    // clear the choice.
    box->setCurrentIndex(index);
}

}  // namespace

class PicturePortPagesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test slot. The English texts compared below depend
    // on it, which is why slots that switch to tr_chs end by setting tr_en again.
    void initTestCase()
    {
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
    }

    void pictureResolutionAndMethod()
    {
        PanelFixture f;
        DS_Picture settings;
        // 300 by 350 differs from the 200 by 200 that the page writes for "Low accuracy", so the
        // checks below can tell a written resolution from an untouched one.
        settings.dpiX = 300;
        settings.dpiY = 350;
        settings.segmentParam.method = kSegmentErrorDiffusion;
        // Zero here and in the threshold below lies under the editors' minimum; both must come
        // back as 1 after the first write.
        settings.segmentParam.localBin.C = 0;
        settings.segmentParam.blackWhiteBin.threshold = 0;
        auto s = picture(16, 8, settings);
        f.add({s});
        f.select({s});
        auto* page = qobject_cast<ImageWidget*>(f.panel.currentPage());
        QVERIFY(page != nullptr);
        // Looks the object up and copies its record at each call, so a QTRY macro polling it sees
        // the newest state instead of a copy taken before the edit.
        auto record = [&] { return f.object(s).dynamicCast<PictureObject>()->prop(); };

        auto* dpi = page->findChild<QComboBox*>("cbbDPI");
        QCOMPARE(dpi->currentText(), QStringLiteral("Low accuracy"));
        auto* method = page->findChild<QComboBox*>("combo_segmment");
        QCOMPARE(method->currentText(), QStringLiteral("Dither"));

        // Any change writes the shown resolution, the grey flag of the method and the page flag;
        // the hidden editors raise values below their minimum.
        page->findChild<QCheckBox*>("check_reverse")->setChecked(true);
        QTRY_VERIFY(record().reverse);
        // Once reverse has arrived, the remaining fields are compared without waiting, because one
        // edit writes the record as a whole.
        QCOMPARE(int(record().dpiX), 200);
        QCOMPARE(int(record().dpiY), 200);
        QCOMPARE(int(record().grayScale), 0);
        QVERIFY(record().flag4);
        QCOMPARE(int(record().segmentParam.localBin.C), 1);
        QCOMPARE(int(record().segmentParam.blackWhiteBin.threshold), 1);
        // Resolution, flags and raised editor values changed along with the check box, yet the
        // operator made one edit, so there is one step to undo.
        QCOMPARE(f.undoSteps(), size_t(1));

        choose(page, "cbbDPI", 2);
        QTRY_COMPARE(int(record().dpiX), 600);
        QCOMPARE(int(record().dpiY), 600);
        choose(page, "combo_segmment", method->findText("Gray"));
        QTRY_COMPARE(int(record().segmentParam.method), int(kSegmentGray));
        QCOMPARE(int(record().grayScale), 1);
        // One step each for the check box, the resolution and the method.
        QCOMPARE(f.undoSteps(), size_t(3));

        // The slider counts when released: 37 shows 0.37 and writes 37.
        auto* slider = page->findChild<QSlider*>("slider_contrast");
        slider->setValue(37);
        // Lets pending events run before counting; without this a write still waiting in the event
        // loop would go unnoticed and the unchanged count would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(f.undoSteps(), size_t(3));
        // setValue() does not emit sliderReleased, so the end of the drag is signalled by hand.
        emit slider->sliderReleased();
        QCOMPARE(shown(page, "edit_contrast"), QStringLiteral("0.37"));
        QTRY_COMPARE(int(record().contrast), 37);

        // The manual group stands for the opposite of automatic adjustment.
        auto* manual = page->findChild<QGroupBox*>("group_adaptiveAdjust");
        QVERIFY(manual->isChecked());
        // setChecked() makes a group box emit toggled but not clicked, which comes only from the
        // user; the next line therefore emits clicked with the same state.
        manual->setChecked(false);
        emit manual->clicked(false);
        QTRY_VERIFY(record().autoAdjust);

        // A hidden editor's 1000 does not fit the byte it is stored in: it stays at the top.
        enter(page, "edit_simpleBinarization", "1000");
        // Cutting 1000 down to eight bits would leave 232 (1000 - 3 * 256), so 255 shows that the
        // value is limited before it is stored.
        QTRY_COMPARE(int(record().segmentParam.blackWhiteBin.threshold), 255);

        // apply() writes nothing: the page applies on each change.
        const size_t steps = f.undoSteps();
        // Events are processed after the call so that a write posted by apply() would still show
        // up in the count.
        page->apply();
        QCoreApplication::processEvents();
        QCOMPARE(f.undoSteps(), steps);
    }

    // The sketch method shows the sketch of the original picture; applying another method
    // afterwards shows the original again.
    void theSketchMethodShowsTheSketch()
    {
        PanelFixture f;
        auto s = picture(64, 48);
        f.add({s});
        auto object = f.object(s).dynamicCast<PictureObject>();
        QVERIFY(object != nullptr);
        QImage original = object->getOriginalImage();
        // The expected sketch is computed here from the original, independently of what the object
        // displays.
        QImage sketch = Utils::getSketchImg(original, false);
        QVERIFY(!sketch.isNull());
        // Guards the comparisons below: if sketch and original were alike, they could not tell
        // which one is shown. Both go to the same format first, because images of different
        // formats would count as unequal whatever their pixels.
        QVERIFY(sketch.convertToFormat(QImage::Format_Grayscale8) != original.convertToFormat(QImage::Format_Grayscale8));

        DS_Picture record = object->prop();
        // The value 20 is the method under which displayImage() must give the sketch.
        record.segmentParam.method = 20;
        object->setPropertyApplyToDoc(record);
        // displayImage() holds the rotated picture, so the expected image has to pass through
        // rotateImage() as well.
        QCOMPARE(object->displayImage(), object->rotateImage(sketch));
        record.segmentParam.method = kSegmentGray;
        object->setPropertyApplyToDoc(record);
        // The original must come back unaltered, which requires that showing the sketch did not
        // overwrite it.
        QCOMPARE(object->displayImage(), object->rotateImage(original));
    }

    // The list has no entry for kSegmentBlackWhite, so selecting such a picture leaves the entry
    // of the one selected before. The next edit then writes that shown entry: ticking reverse
    // turns the stored method into kSegmentGray. The grey picture has to be selected first for the
    // list to have a known entry to keep.
    void pictureMethodNotOfferedKeepsTheList()
    {
        PanelFixture f;
        DS_Picture binary;
        binary.segmentParam.method = kSegmentBlackWhite;
        auto gray = picture(8, 8);
        auto other = picture(8, 8, binary);
        f.add({gray, other});
        f.select({gray});
        PropWidget* page = f.panel.currentPage();
        auto* method = page->findChild<QComboBox*>("combo_segmment");
        QCOMPARE(method->currentText(), QStringLiteral("Gray"));
        f.select({other});
        QCOMPARE(method->currentText(), QStringLiteral("Gray"));
        page->findChild<QCheckBox*>("check_reverse")->setChecked(true);
        QTRY_VERIFY(f.object(other).dynamicCast<PictureObject>()->prop().reverse);
        QCOMPARE(int(f.object(other).dynamicCast<PictureObject>()->prop().segmentParam.method), int(kSegmentGray));
    }

    // The page lives through both switches, so its lists must be translated in place. The current
    // entry has to stay the same one, "Gray" becoming its Chinese text and returning.
    void pictureListsFollowTheLanguage()
    {
        ImageWidget page;
        QCOMPARE(page.findChild<QComboBox*>("cbbDPI")->itemText(1), QStringLiteral("Medium accuracy"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_chs"));
        QCOMPARE(page.findChild<QComboBox*>("cbbDPI")->itemText(1), QString::fromUtf8("中精度"));
        QCOMPARE(page.findChild<QComboBox*>("combo_segmment")->currentText(), QString::fromUtf8("灰度"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
        QCOMPARE(page.findChild<QComboBox*>("combo_segmment")->currentText(), QStringLiteral("Gray"));
    }

    // The mode list's tip, once a choice has set it, names the mode shown: that of the picture
    // chosen next, and in the language switched to.
    void theModeTipNamesTheModeShown()
    {
        PanelFixture f;
        DS_Picture dither;
        dither.segmentParam.method = kSegmentErrorDiffusion;
        auto gray = picture(8, 8);
        auto other = picture(8, 8, dither);
        f.add({gray, other});
        f.select({gray});
        PropWidget* page = f.panel.currentPage();
        auto* method = page->findChild<QComboBox*>("combo_segmment");
        // The grey picture shows "Gray", so this is a real change of entry, and it is what gives
        // the list its tip.
        choose(page, "combo_segmment", method->findText("Original picture"));
        QTRY_COMPARE(method->toolTip(), QStringLiteral("Original picture"));
        // Selecting another picture moves the list without a choice by the operator; the tip must
        // follow that path too, and the language switch below.
        f.select({other});
        QCOMPARE(method->currentText(), QStringLiteral("Dither"));
        QCOMPARE(method->toolTip(), QStringLiteral("Dither"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_chs"));
        QCOMPARE(method->toolTip(), QString::fromUtf8("抖动"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
        QCOMPARE(method->toolTip(), QStringLiteral("Dither"));
    }

    // Typing a new power for one end keeps the power of the other end and lays a straight line
    // between them over the 256 levels.
    void powerMapRamps()
    {
        PowerMapDialog d;
        QString answer;
        int asked = 0;
        // Stands in for the input box, which would otherwise wait for a user. Returning 2 accepts
        // with the text filled in, returning 1 declines, and an empty answer selects the latter.
        CInputDialog::setAnswerFunction([&](const CInputDialog::InputSet& set, QString& text) {
            ++asked;
            // QCOMPARE contains a plain return, which does not compile in a function returning
            // int; the inner void lambda gives it a place to return from.
            [&] { QCOMPARE(set.title, d.windowTitle()); }();
            if (answer.isEmpty())
                return 1;
            text = answer;
            return 2;
        });

        d.setParam(mapOf(0, {{255, 80}}));
        answer = "20";
        d.findChild<QPushButton*>("btn_min")->click();
        QCOMPARE(cell(d, 0), QStringLiteral("20.00"));
        // Level 128 lies 128/255 of the way from 20 to 80: 20 + 60 * 128 / 255 = 50.1176, shown
        // with two decimals as 50.12.
        QCOMPARE(cell(d, 128), QStringLiteral("50.12"));
        QCOMPARE(cell(d, 255), QStringLiteral("80.00"));

        // Levels 1 to 254 start at a flat 50 and level 0 at 10; the maximum button must leave that
        // 10 alone.
        d.setParam(mapOf(50, {{0, 10}}));
        answer = "90";
        d.findChild<QPushButton*>("btn_max")->click();
        QCOMPARE(cell(d, 0), QStringLiteral("10.00"));
        QCOMPARE(cell(d, 255), QStringLiteral("90.00"));
        QCOMPARE(d.getParam()[255], 90.0f);

        // Ends beyond the scale are taken at its end.
        answer = "150";
        d.findChild<QPushButton*>("btn_max")->click();
        QCOMPARE(cell(d, 255), QStringLiteral("100.00"));

        // A declined box changes nothing.
        const PointPowerMap before = d.getParam();
        // An empty answer makes the function above return 1, the declined case.
        answer.clear();
        d.findChild<QPushButton*>("btn_min")->click();
        QVERIFY(d.getParam() == before);
        // Four clicks, the declined one included, each asked exactly once.
        QCOMPARE(asked, 4);
        // The function refers to local variables of this slot, so it must be removed before they
        // go out of scope.
        CInputDialog::setAnswerFunction({});
    }

    // The chart, drawn by the chart module the dialog loads, shows the map: one node a grey level
    // at its power, on the dialog's axes.
    void powerMapChartShowsTheMap()
    {
        PowerMapDialog d;
        // Three different powers at levels 0, 128 and 255 make a shifted or reversed series fail.
        d.setParam(mapOf(0, {{255, 80}, {128, 33.5f}}));
        auto* panel = d.findChild<LineChartPanel*>("widget_chart");
        QVERIFY(panel != nullptr);
        auto* chart = qobject_cast<CLineChart*>(panel->chart());
        // The cast gives null when the panel has no chart of this class; the message then names
        // the module path that was tried.
        QVERIFY2(chart != nullptr, qPrintable(LineChartModule::modulePath()));
        const QVector<QPointF> shown = chart->lineSeries()->pointsVector();
        QCOMPARE(shown.size(), 256);
        QCOMPARE(shown.at(0), QPointF(0, 0));
        QCOMPARE(shown.at(128), QPointF(128, 33.5));
        QCOMPARE(shown.at(255), QPointF(255, 80));
        QCOMPARE(panel->get().xTitle, QStringLiteral("Gray"));
        QCOMPARE(panel->get().yMax, 100.0f);
    }

    void powerMapTypedPowers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a power") << "42.5" << "42.50";
        // Text that is not a number counts as 0; the cell does not go back to the 30 it held.
        QTest::newRow("no number") << "abc" << "0.00";
        QTest::newRow("above 100 %") << "150" << "100.00";
        QTest::newRow("below 0") << "-5" << "0.00";
    }
    void powerMapTypedPowers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        PowerMapDialog d;
        d.setParam(mapOf(30));
        // Row 7 is grey level 7. Setting the item's text raises the table's change signal just as
        // typing does, and the dialog then rewrites the cell in its own format.
        d.findChild<QTableWidget*>("tableWidget")->item(7, 1)->setText(typed);
        QCOMPARE(cell(d, 7), shown);
        QCOMPARE(d.getParam()[7], shown.toFloat());
        // Level 8 keeps the map's 30, so a typed power touches its own level and draws no ramp to
        // the neighbour.
        QCOMPARE(cell(d, 8), QStringLiteral("30.00"));
    }

    // Limits apply as the map is loaded: 120 becomes 100 and -1 becomes 0 before anything is
    // edited. The accepted map carries the limited values too, not just the cells.
    void powerMapKeepsStoredPowersInRange()
    {
        PowerMapDialog d;
        d.setParam(mapOf(120, {{3, -1}}));
        QCOMPARE(cell(d, 0), QStringLiteral("100.00"));
        QCOMPARE(cell(d, 3), QStringLiteral("0.00"));
        d.findChild<QPushButton*>("btn_ok")->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.getParam()[0], 100.0f);
    }

    void pictureTakesTheAcceptedPowerMap()
    {
        PanelFixture f;
        auto s = picture(16, 8);
        f.add({s});
        f.select({s});
        auto* page = qobject_cast<ImageWidget*>(f.panel.currentPage());
        CInputDialog::setAnswerFunction([](const CInputDialog::InputSet&, QString& text) {
            text = "25";
            return 2;
        });
        // Captured by reference, so the same lambda cancels on the first round and accepts on the
        // second.
        bool accept = false;
        auto answerDialog = [&accept] {
            // Runs inside the dialog's own event loop, where the dialog is the active modal
            // widget.
            auto* d = qobject_cast<PowerMapDialog*>(QApplication::activeModalWidget());
            QVERIFY(d != nullptr);
            QVERIFY(!d->findChild<QGraphicsView*>("graphicsView")->scene()->items().isEmpty());
            d->findChild<QPushButton*>("btn_min")->click();
            d->findChild<QPushButton*>(accept ? "btn_ok" : "btn_cancel")->click();
        };
        // The timer must be set before the page opens the dialog, because that call returns only
        // when the dialog closes, and it is this lambda that closes it.
        QTimer::singleShot(0, answerDialog);
        page->on_btn_powerset_clicked();
        QCoreApplication::processEvents();
        // The minimum was already set to 25 inside the dialog, so cancelling has to discard an
        // actual change, not an untouched map.
        QCOMPARE(f.undoSteps(), size_t(0));
        accept = true;
        QTimer::singleShot(0, answerDialog);
        page->on_btn_powerset_clicked();
        QTRY_COMPARE(f.object(s).dynamicCast<PictureObject>()->prop().powerMap[0], 25.0f);
        QCOMPARE(f.undoSteps(), size_t(1));
        CInputDialog::setAnswerFunction({});
    }

    void inputLinesShowAndWriteConditions_data()
    {
        QTest::addColumn<std::vector<GpiPar>>("conditions");
        QTest::addColumn<QString>("shown");  // lines 0..2: P partially, C checked, U unchecked
        QTest::addColumn<std::vector<GpiPar>>("written");
        QTest::newRow("no conditions") << std::vector<GpiPar>{} << "PPP" << std::vector<GpiPar>{};
        QTest::newRow("the later condition on a line wins")
            << std::vector<GpiPar>{condition(1, false), condition(1, true)} << "PCP"
            << std::vector<GpiPar>{condition(1, true)};
        // Written conditions come out in line order, 0 before 2, although they were given the
        // other way round.
        QTest::newRow("high and low") << std::vector<GpiPar>{condition(2, false), condition(0, true)} << "CPU"
                                      << std::vector<GpiPar>{condition(0, true), condition(2, false)};
        QTest::newRow("disabled and unusable lines are dropped")
            << std::vector<GpiPar>{condition(0, true, false), condition(5, true), condition(-1, false)} << "PPP"
            << std::vector<GpiPar>{};
    }
    void inputLinesShowAndWriteConditions()
    {
        QFETCH(std::vector<GpiPar>, conditions);
        QFETCH(QString, shown);
        QFETCH(std::vector<GpiPar>, written);
        PanelFixture f;
        DS_Input record;
        record.conditions = conditions;
        auto s = input(record);
        f.add({s});
        f.select({s});
        PropWidget* page = f.panel.currentPage();
        QString states;
        for (const char* name : {"check_in0", "check_in1", "check_in2"}) {
            const Qt::CheckState st = page->findChild<QCheckBox*>(name)->checkState();
            states += st == Qt::PartiallyChecked ? 'P' : st == Qt::Checked ? 'C' : 'U';
        }
        QCOMPARE(states, shown);
        page->apply();
        // apply() on this page writes a step even when the conditions stay as they were, as in the
        // first row; the picture page's apply() writes none.
        QTRY_COMPARE(f.undoSteps(), size_t(1));
        QVERIFY(f.object(s).dynamicCast<InportObject>()->prop().conditions == written);
    }

    void inputEditsAreApplied()
    {
        PanelFixture f;
        auto s = input(DS_Input());
        f.add({s});
        f.select({s});
        PropWidget* page = f.panel.currentPage();
        auto record = [&] { return f.object(s).dynamicCast<InportObject>()->prop(); };
        // Unchecked is a wait for low, not the absence of a condition; only the partial state
        // leaves a line out.
        page->findChild<QCheckBox*>("check_in1")->setCheckState(Qt::Unchecked);
        QTRY_COMPARE(record().conditions.size(), size_t(1));
        QVERIFY(record().conditions[0] == condition(1, false));
        auto* group = page->findChild<QGroupBox*>("group_mesEnable");
        group->setChecked(true);
        // setChecked() alone does not emit clicked, so the user's click is signalled by hand.
        emit group->clicked(true);
        QTRY_VERIFY(record().mesEnable);
        enter(page, "edit_msg", QString::fromUtf8("Place the part \xe2\x9c\x93"));
        // The check mark takes three bytes in UTF-8, so a conversion through a narrower encoding
        // would lose it on the way to the stored std::string.
        QTRY_COMPARE(QString::fromStdString(record().msg), QString::fromUtf8("Place the part \xe2\x9c\x93"));
        // The line, the group and the message make one step each.
        QCOMPARE(f.undoSteps(), size_t(3));
        // The rest of the lines cannot be chosen.
        QVERIFY(!page->findChild<QCheckBox*>("checkBox_4")->isEnabled());
        QVERIFY(page->findChild<QCheckBox*>("check_in2")->isTristate());
    }

    void outputEditsAreApplied()
    {
        PanelFixture f;
        DS_Output held;
        held.index = 1;
        held.bLevel = false;
        held.bPulse = false;
        held.outTime = 250;
        held.maskMode = true;
        held.mask = 0x3;
        auto s = output(held);
        f.add({s});
        f.select({s});
        PropWidget* page = f.panel.currentPage();
        auto record = [&] { return f.object(s).dynamicCast<OutportObject>()->prop(); };
        QVERIFY(page->findChild<QRadioButton*>("check_out1")->isChecked());
        QVERIFY(!page->findChild<QRadioButton*>("check_out0")->isChecked());
        auto* time = page->findChild<QWidget*>("edit_time");
        // Without a pulse the output time has no use, so its editor starts disabled even though
        // 250 is stored.
        QVERIFY(!time->isEnabled());

        // The mode switch enables the time and writes the pulse; line and level stay.
        QTest::mouseClick(page->findChild<QWidget*>("btn_mode"), Qt::LeftButton);
        QVERIFY(time->isEnabled());
        QTRY_VERIFY(record().bPulse);
        QCOMPARE(record().index, 1);
        QVERIFY(!record().bLevel);

        page->findChild<QRadioButton*>("check_out0")->click();
        QTRY_COMPARE(record().index, 0);
        QTest::mouseClick(page->findChild<QWidget*>("btn_edge"), Qt::LeftButton);
        QTRY_VERIFY(record().bLevel);
        enter(page, "edit_time", "123456789.6");
        // The result is limited to eight digits: 123456789.6 ends as 99999999.
        QTRY_COMPARE(record().outTime, 99999999);
        // The rest of the record passes through.
        QVERIFY(record().maskMode);
        QCOMPARE(record().mask, 0x3u);
        // Mode, line, level and time, one step each.
        QCOMPARE(f.undoSteps(), size_t(4));
        QVERIFY(!page->findChild<QRadioButton*>("radioButton")->isEnabled());
        // The theme's pictures of the two switches load.
        for (const char* name : {"ico_high_signal", "ico_low_signal", "ico_keep_signal", "ico_manual_signal"})
            QVERIFY2(!QPixmap(ternvale::ThemeDrawingPath(
                                  QStringLiteral(APP_SOURCE_DIR "/../res/ui/theme/default/images/plain/%1.ico")
                                      .arg(QLatin1String(name))))
                          .isNull(),
                     name);
    }

    // Each layout of the processing-type form shows exactly the rows of its kind of marking,
    // whatever layout was shown before.
    void processingTypeLayoutsShowTheirRows_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("hidden");
        // Each list names the widgets of one row, so they are hidden or shown together, and a
        // layout's expectation is the sum of its absent rows. engrave_ptn is hidden for pictures
        // only, and score_ptn appears in no sum, so it must be visible in each layout.
        const QStringList light{"label_3", "groupBox"}, power{"sliderPower", "labelPower"},
            range{"widget_powerRange"}, speed{"sliderDeep", "labelDeep"}, dot{"sliderTime", "labelTime"},
            density{"lines_per_cm"}, image{"comboImgMode"}, scan{"comboEngravingMode"};
        QTest::newRow("fill engraving") << "engrave" << (light + dot + range + image);
        QTest::newRow("picture") << "image" << (power + speed + density + QStringList{"engrave_ptn"});
        QTest::newRow("line marking") << "score" << (dot + range + density + image + scan);
    }
    void processingTypeLayoutsShowTheirRows()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, hidden);
        ProcessingType form;
        // Children of a window that is not shown report isVisible() as false, so the form has to
        // be shown before the rows are compared.
        form.show();
        form.init_image();  // a layout shown before must not leave its rows hidden
        if (layout == "engrave")
            form.init_engrave();
        else if (layout == "image")
            form.init_image();
        else
            form.init_score();
        // Each name is checked both ways: listed as hidden means invisible, not listed means
        // visible.
        const QStringList all{"label_3", "groupBox", "sliderPower", "labelPower", "widget_powerRange",
                              "sliderDeep", "labelDeep", "sliderTime", "labelTime", "lines_per_cm",
                              "comboImgMode", "comboEngravingMode", "engrave_ptn", "score_ptn"};
        for (const QString& name : all) {
            auto* widget = form.findChild<QWidget*>(name);
            QVERIFY2(widget != nullptr, qPrintable(name));
            QVERIFY2(widget->isVisible() == !hidden.contains(name), qPrintable(name));
        }
    }

    void processingTypeRangesAndDensities()
    {
        ProcessingType form;
        auto* density = form.findChild<QComboBox*>("lines_per_cm");
        // Ten entries from 10 to 100 and ten from 120 to 300 make 20; the indices checked are the
        // ends of both halves.
        QCOMPARE(density->count(), 20);
        QCOMPARE(density->itemText(0), QString("10"));
        QCOMPARE(density->itemText(9), QString("100"));
        QCOMPARE(density->itemText(10), QString("120"));
        QCOMPARE(density->itemText(19), QString("300"));
        for (const char* slider : {"sliderPower", "sliderPower_2", "sliderTime"}) {
            QCOMPARE(form.findChild<QSlider*>(slider)->minimum(), 0);
            QCOMPARE(form.findChild<QSlider*>(slider)->maximum(), 100);
        }
        auto* passes = form.findChild<QLineEdit*>("labelTimes");
        // setText() does not go through the validator, so the refused text stays in the field and
        // hasAcceptableInput() gives the verdict: 0 is refused, 999 accepted.
        passes->setText("0");
        QVERIFY(!passes->hasAcceptableInput());
        passes->setText("999");
        QVERIFY(passes->hasAcceptableInput());
        auto* power = form.findChild<QLineEdit*>("labelPower_max");
        power->setText("101");
        QVERIFY(!power->hasAcceptableInput());
        QVERIFY(form.findChild<QRadioButton*>("laserType_blue")->isChecked());
    }

    void screenshots()
    {
        // The helper returns a list of what went wrong, so an empty list is a pass.
        QCOMPARE(AppScreens::saveInBothLanguages("ProcessingType", [] {
                     auto form = std::make_unique<ProcessingType>();
                     form->init_score();
                     return form;
                 }),
                 QStringList());
        const QStringList wrong = AppScreens::saveInBothLanguages("PowerMapDialog", [] {
            auto d = std::make_unique<PowerMapDialog>();
            PointPowerMap ramp;
            // A ramp from 20 at level 0 to 80 at level 255 gives the saved chart a visible slope.
            for (size_t i = 0; i < 256; ++i)
                ramp[i] = float(20 + 60.0 * i / 255.0);
            d->setParam(ramp);
            // One byte per pixel, so a scan line can be indexed by x. The grey grows by 2 per
            // column and 1 per row and wraps past 255: x = 127, y = 0 gives 254, while x = 127, y
            // = 2 gives 0.
            QImage grey(128, 64, QImage::Format_Grayscale8);
            for (int y = 0; y < grey.height(); ++y)
                for (int x = 0; x < grey.width(); ++x)
                    grey.scanLine(y)[x] = uchar((x * 2 + y) & 0xff);
            d->setImage(grey);
            return d;
        });
        QCOMPARE(wrong, QStringList());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its generated .moc has to be included here,
// after the class.
APP_TEST_MAIN(PicturePortPagesTest)
#include "picturePortPagesTest.moc"
