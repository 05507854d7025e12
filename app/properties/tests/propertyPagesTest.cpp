// The shape, delay and axis pages inside the panel: what an entry becomes in the document, one
// undo step per finished entry, undo bringing the old value back onto the page, and each page's
// own rules (uniform corners, the polygon's corner-radius limit, the spiral's pitch editors, the
// axis unit and axis index, the extension-axis configuration and its right).
#include "foundation/tests/appTestMain.h"
#include "properties/AxisWidget.h"
#include "properties/HelixWidget.h"
#include "properties/PolygonWidget.h"
#include "propertyTestSupport.h"
#include "qovlink/qovParamMgr.h"
#include "widgets/CMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace prop_test;

namespace {

// The names are those of the "kind" column. Any name not listed gives an axis, so a new kind needs
// its own branch before the last line.
std::shared_ptr<ShapeEntity> shapeOfKind(const QString& kind)
{
    if (kind == "circle")
        return circle(0, 0, 10, 6);
    if (kind == "rect")
        return editor_test::rect(0, 0, 10, 6);
    if (kind == "polygon")
        return polygon(0, 0, 10, 10);
    if (kind == "spiral")
        return spiral(0, 0, 20, 20);
    if (kind == "delay")
        return delay(10);
    return axis(DS_Axis());
}

// The named field of the record the document now holds for the object of the shape.
double field(const PanelFixture& f, const std::shared_ptr<ShapeEntity>& s, const QString& name)
{
    // Looked up again on each call, so a check that polls sees the object and record of that
    // moment and not those from before an edit or an undo.
    const QSharedPointer<InteractiveObject> o = f.object(s);
    // Any name other than "startAngle" reads the sweep. The branches below fall back in the same
    // way, so a misspelt name reads another field instead of failing.
    if (auto c = o.dynamicCast<CircleObject>())
        return name == "startAngle" ? c->prop().startAngle : c->prop().sweepAngle;
    if (auto r = o.dynamicCast<RectObject>()) {
        const DS_Rect p = r->prop();
        // The last character of the name is the corner index: "corner3" reads cornerRadius[3].
        // Only the x radius is looked at.
        return p.cornerRadius[name.right(1).toInt()].x;
    }
    if (auto p = o.dynamicCast<PolygonObject>())
        return p->prop().sideCount;
    if (auto h = o.dynamicCast<HelixObject>()) {
        const DS_Helix p = h->prop();
        return name == "minRadius" ? p.minRadius : name == "outCount" ? p.outCount : p.inCount;
    }
    if (auto d = o.dynamicCast<DelayObject>())
        return d->prop().waitTime;
    if (auto a = o.dynamicCast<AxisObject>())
        return a->prop().step;
    // Reached for a kind without a branch and also for a null object, since casting null gives
    // null.
    return -1;
}

}  // namespace

// Most tests follow one path: a shape is added and selected, the panel picks its page, enter()
// finishes an edit, and the record is read back from the scene. The edit may arrive through the
// event loop, so the first check after it is a QTRY one that waits; plain checks may follow once
// it has passed.
class PropertyPagesTest : public QObject {
    Q_OBJECT
private slots:
    void entryBecomesRecordAndUndoRestoresThePage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("stored");
        QTest::newRow("sweep 0 is the least sweep") << "circle" << "edit_sweepAngle" << "0" << "sweepAngle" << 0.1;
        QTest::newRow("start 400 is a full turn") << "circle" << "edit_startAngle" << "400" << "startAngle" << 360.0;
        QTest::newRow("start 45.5") << "circle" << "edit_startAngle" << "45.5" << "startAngle" << 45.5;
        QTest::newRow("two sides make three") << "polygon" << "edit_sideCount" << "2" << "sideCount" << 3.0;
        QTest::newRow("sides at most 999") << "polygon" << "edit_sideCount" << "1200" << "sideCount" << 999.0;
        // Typed at corner 0 but read at corner 3, so the row tests both the limit of 100 and the
        // copying to the other corners.
        QTest::newRow("corner 150 % is 100 % on every corner") << "rect" << "edit_radius0" << "150" << "corner3" << 100.0;
        QTest::newRow("delay 12.7 ms waits 12") << "delay" << "edit_time" << "12.7" << "waitTime" << 12.0;
        QTest::newRow("delay below 0") << "delay" << "edit_time" << "-4" << "waitTime" << 0.0;
        QTest::newRow("delay at most 99999999") << "delay" << "edit_time" << "123456789" << "waitTime" << 99999999.0;
        QTest::newRow("spiral radius at least 0.001") << "spiral" << "edit_minRadius" << "0" << "minRadius" << 0.001;
        // Counts beyond a byte are kept whole.
        QTest::newRow("300 outer rings") << "spiral" << "edit_outCount" << "300" << "outCount" << 300.0;
        // A negative distance is valid and must not be raised to 0, unlike the delay above.
        QTest::newRow("axis distance") << "axis" << "edit_step" << "-2.5" << "step" << -2.5;
    }
    void entryBecomesRecordAndUndoRestoresThePage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, editor);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(double, stored);
        // Held in a local because constData() points into it; the pointer from a temporary would
        // be dead after its statement.
        const QByteArray editorName = editor.toLatin1();

        PanelFixture f;
        auto s = shapeOfKind(kind);
        f.add({s});
        f.select({s});
        PropWidget* page = f.panel.currentPage();
        QVERIFY(page != nullptr);
        const QString before = shown(page, editorName.constData());
        // The fetched QString named field hides the function, so the call needs the leading
        // colons.
        const double old = ::field(f, s, field);

        enter(page, editorName.constData(), typed);
        // Compared with a tolerance, since a number such as 0.1 is not the same in float and in
        // double.
        QTRY_VERIFY(std::fabs(::field(f, s, field) - stored) < 1e-4);
        // add() cleared the history, so the one step counted here comes from the entry.
        QCOMPARE(f.undoSteps(), size_t(1));
        // The panel shows what the document now holds, on the same page.
        QTRY_COMPARE(f.panel.currentPage(), page);
        // The text has to change, unless a row types exactly what the page showed already.
        QVERIFY(shown(page, editorName.constData()) != before || typed == before);

        f.scene->undo();
        QTRY_VERIFY(std::fabs(::field(f, s, field) - old) < 1e-4);
        // The document returning to the old value is not enough: the same page must show the old
        // text again, without a new selection.
        QTRY_COMPARE(shown(page, editorName.constData()), before);
        QCOMPARE(f.panel.currentPage(), page);
    }

    void spiralRingCountsAreKeptWhole()
    {
        // Counts up to the editors' 9999 are kept; the page alone, since so many rings take long
        // to build.
        HelixWidget page;
        enter(&page, "edit_outCount", "12000");
        enter(&page, "edit_inCount", "4321");
        page.fetch();
        QCOMPARE(int(page.record().outCount), 9999);
        // Two different numbers also show that each count comes from its own editor.
        QCOMPARE(int(page.record().inCount), 4321);
    }

    void rectangleCornersFollowUniformity()
    {
        PanelFixture f;
        auto s = editor_test::rect(0, 0, 10, 6);
        f.add({s});
        f.select({s});
        PropWidget* page = f.panel.currentPage();
        auto* all = page->findChild<QCheckBox*>("check_applyAll");
        // The default rectangle has equal corners, so the page starts in uniform mode with the
        // other corner edits closed.
        QVERIFY(all->isChecked());
        QVERIFY(!page->findChild<QWidget*>("edit_radius2")->isEnabled());
        enter(page, "edit_radius0", "30");
        // Once corner 2 has arrived, the other corners can be read without waiting, because one
        // record carries all four.
        QTRY_COMPARE(field(f, s, "corner2"), 30.0);
        for (const char* corner : {"corner0", "corner1", "corner3"})
            QCOMPARE(field(f, s, corner), 30.0);

        // The switch alone applies nothing.
        all->setChecked(false);
        all->setChecked(true);
        all->setChecked(false);
        QCoreApplication::processEvents();
        // Still the single step of the radius entry, after the switch has been moved three times
        // and the events have run.
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(page->findChild<QWidget*>("edit_radius2")->isEnabled());
        enter(page, "edit_radius2", "10");
        QTRY_COMPARE(field(f, s, "corner2"), 10.0);
        // With the switch off, only the edited corner moves from 30 to 10.
        for (const char* corner : {"corner0", "corner1", "corner3"})
            QCOMPARE(field(f, s, corner), 30.0);
        QCOMPARE(f.undoSteps(), size_t(2));
    }

    void polygonCornerRadiusBelowTheLimitOnly()
    {
        PanelFixture f;
        auto s = polygon(0, 0, 10, 10);
        f.add({s});
        f.select({s});
        auto* page = qobject_cast<PolygonWidget*>(f.panel.currentPage());
        QVERIFY(page != nullptr);
        // isVisible() is false for every child of a window that was never shown. isVisibleTo()
        // tells whether the edit itself is hidden on its page.
        QVERIFY(!page->findChild<QWidget*>("edit_arcRadius")->isVisibleTo(page));
        // The limit is taken from the object's real width. At a width of 10 it would be 4, giving
        // a first entry of 3.50 and a second of 4.00.
        const double limit = 0.4 * f.object(s)->range().width();
        enter(page, "edit_arcRadius", QString::number(limit - 0.5, 'f', 2));
        QTRY_VERIFY(std::fabs(f.object(s).dynamicCast<PolygonObject>()->prop().arcRadius - (limit - 0.5)) < 0.01);
        // Rounded up to two decimals so that the text never falls below the limit: 3.804 becomes
        // 3.81, while plain rounding would give 3.80 and be accepted.
        enter(page, "edit_arcRadius", QString::number(std::ceil(limit * 100) / 100, 'f', 2));
        // A radius at the limit is dropped to 0 and not cut back to the largest allowed one, and
        // the edit shows this too.
        QTRY_COMPARE(f.object(s).dynamicCast<PolygonObject>()->prop().arcRadius, 0.0f);
        QCOMPARE(shown(page, "edit_arcRadius"), QStringLiteral("0.00"));
    }

    void spiralPitchEditorsFollowTheMode()
    {
        PanelFixture f;
        DS_Helix growing;
        growing.pitchMode = 1;
        auto s = spiral(0, 0, 20, 20, growing);
        f.add({s});
        f.select({s});
        PropWidget* page = f.panel.currentPage();
        auto* maxGap = page->findChild<QWidget*>("edit_maxGap");
        auto* gapStep = page->findChild<QWidget*>("edit_gapStep");
        QVERIFY(maxGap->isEnabled() && gapStep->isEnabled());
        page->findChild<QRadioButton*>("radio_equal")->click();
        // The editors must close with the click itself, so there is no wait here; the record is
        // waited for on the next line.
        QVERIFY(!maxGap->isEnabled() && !gapStep->isEnabled());
        QTRY_COMPARE(int(f.object(s).dynamicCast<HelixObject>()->prop().pitchMode), 0);
        page->findChild<QRadioButton*>("radio_scaleDown")->click();
        QTRY_COMPARE(int(f.object(s).dynamicCast<HelixObject>()->prop().pitchMode), 2);
        QVERIFY(maxGap->isEnabled() && gapStep->isEnabled());
        page->findChild<QRadioButton*>("radio_outsideToIn")->click();
        QTRY_COMPARE(int(f.object(s).dynamicCast<HelixObject>()->prop().direction), 1);
        // Equal, scale down and outside-to-in: each click is a step of its own.
        QCOMPARE(f.undoSteps(), size_t(3));
    }

    void anotherObjectIsPresentedNotOverwritten()
    {
        PanelFixture f;
        DS_Circle narrow;
        narrow.sweepAngle = 90;
        auto a = circle(0, 0, 10, 6);
        auto b = circle(20, 0, 10, 6, narrow);
        f.add({a, b});
        f.select({a});
        PropWidget* page = f.panel.currentPage();
        QCOMPARE(shown(page, "edit_sweepAngle"), QStringLiteral("360.00"));
        f.select({b});
        // Both circles share one page, so only its content is exchanged. Filling the editors must
        // not count as an edit, which the empty history shows.
        QCOMPARE(f.panel.currentPage(), page);
        QCOMPARE(shown(page, "edit_sweepAngle"), QStringLiteral("90.00"));
        QCOMPARE(f.undoSteps(), size_t(0));
    }

    void axisUnitAndAxisIndex()
    {
        PanelFixture f;
        DS_Axis second;
        second.axis = 1;
        second.step = 7.5f;
        auto s = axis(second);
        f.add({s});
        f.select({s});
        PropWidget* page = f.panel.currentPage();
        auto* radio = page->findChild<QRadioButton*>("radio_axis1");
        QVERIFY(!radio->isChecked());
        // Reads the record anew at each call, so the waiting checks below do not look at an old
        // copy.
        auto record = [&] { return f.object(s).dynamicCast<AxisObject>()->prop(); };

        // Picking "degree" applies unit 2 at once; the distance keeps its number. The element
        // keeps its own axis until the operator picks the first one.
        auto* unit = page->findChild<QComboBox*>("combo_type");
        QCOMPARE(unit->currentText(), QStringLiteral("mm"));
        unit->setCurrentIndex(unit->findText("degree"));
        QTRY_COMPARE(int(record().unitType), 2);
        QCOMPARE(record().step, 7.5f);
        QCOMPARE(record().axis, 1);
        page->findChild<QCheckBox*>("check_relative")->setChecked(true);
        QTRY_VERIFY(record().relative);
        QCOMPARE(record().axis, 1);
        // Despite its name, radio_axis1 stands for axis index 0. It starts unticked because the
        // element has index 1.
        radio->click();
        QTRY_COMPARE(record().axis, 0);
        QVERIFY(radio->isChecked());
        QCOMPARE(f.undoSteps(), size_t(3));
    }

    void axisConfigurationNeedsItsRight()
    {
        editor_test::connectDocumentNotices();
        AxisWidget page;
        QovParamMgr* params = QovParamMgr::instance();
        // The parameter sets belong to one shared instance, so the old set is kept here and put
        // back at the end.
        const QovParam original = params->getQovParam(0);
        int opened = 0;
        bool accept = false;
        // Takes the place of the settings dialog. It changes the set whatever it returns, so the
        // cancelled run proves that the page drops the changes when the answer is false.
        AxisWidget::setAxisSettingEditor([&](QWidget* parent, QovParam& set) {
            ++opened;
            // On failure QCOMPARE leaves with a plain return, which does not compile in a lambda
            // returning bool. The inner lambda returns nothing, so it can hold the check.
            [&] { QCOMPARE(parent, &page); }();
            set.sysPar.logFileMaxNum = original.sysPar.logFileMaxNum + 5;
            return accept;
        });
        QStringList told;
        CMessageBox::setAnswerFunction([&told](const QString& text, const QString&, int) {
            told << text;
            return 8;
        });
        const QString user = CUiPropertyObj::getCurrentUser();
        std::vector<PermissionItemSetting> rights = defaultPermissionList();
        // Only this one right is taken away, so a refusal can come from nothing else.
        findItemFromList(rights, PermissionConfigOther)->hasPermision = false;
        QCOMPARE(CUiPropertyObj::setUserPermission(user, rights), 0);

        auto* button = page.findChild<QPushButton*>("btn_axisSet");
        button->click();
        // Without the right the editor is not opened at all, and the operator gets exactly one
        // message.
        QCOMPARE(opened, 0);
        QCOMPARE(told, QStringList{CUiPropertyObj::hasNoPermissionString(PermissionConfigOther)});

        QCOMPARE(CUiPropertyObj::setUserPermission(user, defaultPermissionList()), 0);
        button->click();  // cancelled: set 0 stays
        QCOMPARE(opened, 1);
        QCOMPARE(params->getQovParam(0).sysPar.logFileMaxNum, original.sysPar.logFileMaxNum);
        accept = true;
        button->click();
        QCOMPARE(opened, 2);
        QCOMPARE(params->getQovParam(0).sysPar.logFileMaxNum, original.sysPar.logFileMaxNum + 5);
        // Still the one refusal: neither cancelling nor accepting brings up a message.
        QCOMPARE(told.size(), 1);

        QCOMPARE(params->setQovParam(original, 0), SdkError(0));
        // Both functions refer to local variables of this test, so they must be removed before it
        // returns.
        AxisWidget::setAxisSettingEditor({});
        CMessageBox::setAnswerFunction({});
    }
};

APP_TEST_MAIN(PropertyPagesTest)
#include "propertyPagesTest.moc"
