// The hatch-fill window: layers through present and fetch, the shared keep-objects choice, the
// enabling rule of the fill types and the clamped line spacing.
#include "foundation/tests/appTestMain.h"
#include "properties/FillDialog.h"
#include "properties/FillWidget.h"
#include "themedScreens.h"
#include "widgets/CImageButton.h"
#include "widgets/CNumberDoubleEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// The stack's page index is the layer index, from 0. The result is null for an index without a
// page or a page of another class, and the callers do not check it.
FillWidget* page(FillDialog& d, int i)
{
    return qobject_cast<FillWidget*>(d.findChild<QStackedWidget*>("stackedWidget")->widget(i));
}

}  // namespace

// FillDialog::keepObj is static and outlives every dialog, so these tests do share state. Qt Test
// runs the slots in the order of their declaration.
class FillDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Expects the shared choice to be true still, so a test that changes it has to put it back.
    void firstDialogShowsLayerOneAndKeepsObjects()
    {
        FillDialog d;
        QCOMPARE(d.findChild<QStackedWidget*>("stackedWidget")->currentIndex(), 0);
        QVERIFY(d.findChild<QCheckBox*>("check_keepObj")->isChecked());
        QVERIFY(!d.findChild<QCheckBox*>("check_outlineEnable")->isChecked());
        QVERIFY(!d.findChild<QCheckBox*>("check_outlineFirst")->isChecked());
    }

    // OK with the box cleared stores false in the shared choice. The next dialog shows that
    // instead of its record's true, and ticking the box before Cancel leaves the shared value
    // false.
    void keepObjectsChoiceIsSharedAfterOkOnly()
    {
        {
            FillDialog d;
            d.findChild<QCheckBox*>("check_keepObj")->setChecked(false);
            d.findChild<QPushButton*>("btn_ok")->click();
            QVERIFY(!d.getParam().keepObj);
        }
        {
            FillDialog d;
            d.setParam(FillDialogParam());  // the caller's record says true
            QVERIFY(!d.findChild<QCheckBox*>("check_keepObj")->isChecked());
            d.findChild<QCheckBox*>("check_keepObj")->setChecked(true);
            d.findChild<QPushButton*>("btn_cancel")->click();
        }
        QVERIFY(!FillDialog::keepObj);
        // Restored for the dialogs built later in this program.
        FillDialog::keepObj = true;
    }

    // Two conditions act together: type 5 disables the angle row and both offsets, and a ticked
    // average box disables the offsets whatever the type. The offsets open only when neither
    // holds.
    void typeFiveDisablesAngleAndOffsets()
    {
        FillWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        FillLayerParam p;
        p.enabled = true;
        p.fillType = 5;
        w.setLayerParam(p);
        // setLayerParam is followed by present, which brings the widgets in line with the record
        // before their state is read.
        w.present();
        auto* angleRow = w.findChild<QWidget*>("widget_4");
        auto* start = w.findChild<QWidget*>("edit_startOffset");
        auto* end = w.findChild<QWidget*>("edit_endOffset");
        QVERIFY(!angleRow->isEnabled());
        QVERIFY(!start->isEnabled());
        QVERIFY(!end->isEnabled());
        // Ticking and clearing runs the enabling rule again; clearing alone must not open the
        // offsets while the type is 5.
        w.findChild<QCheckBox*>("check_average")->setChecked(true);
        w.findChild<QCheckBox*>("check_average")->setChecked(false);  // still type 5
        QVERIFY(!start->isEnabled());

        w.findChild<QCheckBox*>("check_average")->setChecked(true);
        // From 5 the click wraps round to 1. The angle row opens, but the start offset stays
        // closed because average is still ticked.
        QTest::mouseClick(w.findChild<CImageButton*>("tool_type"), Qt::LeftButton);  // next: type 1
        QCOMPARE(w.findChild<CImageButton*>("tool_type")->getCurrentValue().toInt(), 1);
        QVERIFY(angleRow->isEnabled());
        QVERIFY(!start->isEnabled());
        w.findChild<QCheckBox*>("check_average")->setChecked(false);
        QVERIFY(start->isEnabled());
        QVERIFY(end->isEnabled());
    }

    // Layer 1 is edited on its page, while layer 2 is never brought up, so its results show that
    // OK reads every page and not just the current one.
    void layersRoundTripAndKeepWhatTheFormDoesNotShow()
    {
        FillDialogParam in;
        FillLayerParam& l = in.param.layer[1];
        l.enabled = true;
        l.fillType = 3;
        l.penID = 7;
        l.enableOutline = true;
        l.caclAsOne = true;
        l.fillAngle = 10;
        l.fillSpace = 0;  // read back at the lowest spacing
        l.startOffset = 0.5;
        l.endOffset = 0.25;
        l.outlineOffset = -0.1;
        l.rayStartAngle = 12;
        l.rayLineCount = 77;
        l.clipType = 2;
        in.param.layer[2].penID = 40;  // beyond the pens: the hidden box's current pen
        // Above the highest spacing, so it reads back as 9999, just as the 0 of the other layer
        // reads back as 0.001.
        in.param.layer[2].fillSpace = 20000;
        in.param.enableEdge = true;
        in.param.simplify = true;

        FillDialog d;
        d.setParam(in);
        // Layer 2 shown, angle button 135.
        for (auto* r : d.findChildren<QRadioButton*>())
            if (r->property("Layer").toInt() == 1)
                r->click();
        // The Layer property counts from 0, so value 1 is the second layer and page index 1.
        QCOMPARE(d.findChild<QStackedWidget*>("stackedWidget")->currentIndex(), 1);
        // Searched from the layer's own page: the pages are of one class and repeat the same
        // object names, so a search from the dialog could find another layer's button. The click
        // replaces the angle of 10 with 135.
        page(d, 1)->findChild<QPushButton*>("btn_angle135")->click();
        d.findChild<QPushButton*>("btn_ok")->click();

        const FillDialogParam out = d.getParam();
        const FillLayerParam& o = out.param.layer[1];
        QVERIFY(o.enabled);
        QCOMPARE(int(o.fillType), 3);
        QCOMPARE(int(o.penID), 7);
        QVERIFY(o.enableOutline);
        QVERIFY(o.caclAsOne);
        QCOMPARE(o.fillAngle, 135.0);
        QCOMPARE(o.fillSpace, 0.001);
        QCOMPARE(o.startOffset, 0.5);
        QCOMPARE(o.endOffset, 0.25);
        QCOMPARE(o.outlineOffset, -0.1);
        QCOMPARE(o.rayStartAngle, 12.0);
        QCOMPARE(int(o.rayLineCount), 77);
        QCOMPARE(int(o.clipType), 2);
        // Pen 40 cannot be chosen in the box, so its current pen, 0, is what fetch returns.
        QCOMPARE(int(out.param.layer[2].penID), 0);
        QCOMPARE(out.param.layer[2].fillSpace, 9999.0);
        QVERIFY(out.param.enableEdge);
        QVERIFY(out.param.simplify);
    }

    void screenshot()
    {
        // The window is built inside the function, with the first layer filled in, so every window
        // made for a picture starts from the same values.
        const QStringList wrong = properties_test::saveThemedScreens(QStringLiteral("FillDialog"), [] {
            auto d = std::make_unique<FillDialog>();
            FillDialogParam p;
            p.param.layer[0].enabled = true;
            p.param.layer[0].fillType = 1;
            p.param.layer[0].fillSpace = 0.03;
            d->setParam(p);
            return std::unique_ptr<QWidget>(std::move(d));
        });
        QCOMPARE(wrong, QStringList());
    }
};

APP_TEST_MAIN(FillDialogTest)
#include "fillDialogTest.moc"
