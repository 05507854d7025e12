// The contour, dashed-line, select-by-pen and text-replace dialogs, and the processing-settings form.
#include "editor/tests/editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "properties/ConvertDotlineDialog.h"
#include "properties/ObjectSetting.h"
#include "properties/OutlineDialog.h"
#include "properties/PenSelectDialog.h"
#include "properties/TextModifyDialog.h"
#include "themedScreens.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

// The dialogs are driven through their child widgets and read through their getters, without
// running a modal loop.
class SmallDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void contourControlsMoveTogether()
    {
        OutlineDialog outer(true);
        // The third value is the number of slider steps per unit, as a slider holds whole numbers
        // only: 9.99 becomes 999, and position 250 becomes 2.5.
        outer.setSliderRange(0, 9.99, 100);
        auto* spin = outer.findChild<QDoubleSpinBox*>("offsetDistance");
        auto* slider = outer.findChild<QSlider*>("slider");
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 999);
        QCOMPARE(slider->singleStep(), 9);
        QCOMPARE(outer.getOffset(), 0.0f);
        slider->setValue(250);
        QCOMPARE(spin->value(), 2.5);
        QCOMPARE(outer.getOffset(), 2.5f);

        OutlineDialog inner(false);
        inner.setSliderRange(-9.99, 0, 100);
        // The other direction, from the box to the slider, with a negative range: -1.25 x 100 is
        // -125.
        inner.findChild<QDoubleSpinBox*>("offsetDistance")->setValue(-1.25);
        QCOMPARE(inner.findChild<QSlider*>("slider")->value(), -125);
        QCOMPARE(inner.getOffset(), -1.25f);
        QVERIFY(inner.windowTitle() != outer.windowTitle());

        // Close ends the dialog without acceptance.
        inner.show();
        inner.findChild<QPushButton*>("pbClose")->click();
        QVERIFY(inner.result() != QDialog::Accepted);
    }

    void dashedLineValuesAreClamped()
    {
        ConvertDotlineDialog d;
        d.set(1.0f, 0.5f);
        QCOMPARE(d.getLine(), 1.0f);
        QCOMPARE(d.getSpace(), 0.5f);
        d.findChild<QLineEdit*>("edit_line")->setText("0");
        d.findChild<QLineEdit*>("edit_space")->setText("0");
        // A dash needs some length, so 0 is raised to 0.01, while a gap of 0 is allowed. The
        // getters already apply this after setText(), with no finished edit in between.
        QCOMPARE(d.getLine(), 0.01f);
        QCOMPARE(d.getSpace(), 0.0f);
    }

    void penListAndSelection()
    {
        editor_test::connectDocumentNotices();
        auto doc = std::make_shared<QovDoc>();
        DocView view;
        QSharedPointer<DocScene> scene(new DocScene(doc, &view, nullptr));
        view.setScene(scene.data());
        scene->readDocumentObject({});
        ShapeList shapes;
        // Five shapes give three rows: pen 3 is listed once though it occurs twice, and pen 40 is
        // left out. The rows keep the order in which the pens first appear, not the order of their
        // numbers.
        for (int pen : {3, 0, 3, 40, 1}) {
            // The size is read before the shape is appended, so the rectangles start at 0, 5, 10
            // and so on; being 2 wide, they do not overlap.
            auto s = editor_test::rect(shapes.size() * 5.0, 0, 2, 2);
            s->setPenNo(uint8_t(pen));
            shapes.push_back(s);
        }
        doc->addShape(shapes);
        QCoreApplication::processEvents();

        PenSelectDialog d;
        d.setShapeList(scene);
        auto* table = d.findChild<QTableWidget*>("tableWidget");
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("3"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("0"));
        QCOMPARE(table->item(2, 0)->text(), QStringLiteral("1"));

        // No current row: nothing changes.
        table->setCurrentCell(-1, -1);
        d.findChild<QPushButton*>("btn_ok")->click();
        for (const auto& s : shapes)
            QVERIFY(!s->isSelected());

        table->setCurrentCell(1, 0);  // pen 0
        d.findChild<QPushButton*>("btn_ok")->click();
        QCoreApplication::processEvents();
        // Checks both sides: the one shape with pen 0 is selected and the other four are not.
        for (const auto& s : shapes)
            QCOMPARE(s->isSelected(), s->penNo == 0);

        // The builder makes a new dialog at each call and fills it from the same scene, which
        // outlives the call because it is a local of this test.
        const QStringList wrong = properties_test::saveThemedScreens(QStringLiteral("PenSelectDialog"), [&scene] {
            auto shown = std::make_unique<PenSelectDialog>();
            shown->setShapeList(scene);
            return std::unique_ptr<QWidget>(std::move(shown));
        });
        QCOMPARE(wrong, QStringList());
    }

    void textReplaceFields()
    {
        TextModifyDialog d;
        d.setSourceString(QStringLiteral("ab"));
        d.findChild<QLineEdit*>("edit_des")->setText(QStringLiteral("cd"));
        QCOMPARE(d.getSourceString(), QStringLiteral("ab"));
        QCOMPARE(d.getDestinationString(), QStringLiteral("cd"));
        d.findChild<QPushButton*>("btn_cancel")->click();
        // Cancel must end with Rejected, so that a caller can tell it from a confirmed
        // replacement.
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void screenshots()
    {
        // Each name is paired with a function and not with a finished window, so a fresh window
        // can be built whenever one is needed. The return type is the common base, which lets
        // different dialogs share one list.
        const QList<QPair<QString, std::function<std::unique_ptr<QWidget>()>>> windows = {
            {"OutlineDialog",
             [] {
                 auto d = std::make_unique<OutlineDialog>(true);
                 d->setSliderRange(0, 9.99, 100);
                 return std::unique_ptr<QWidget>(std::move(d));
             }},
            {"ConvertDotlineDialog",
             [] {
                 auto d = std::make_unique<ConvertDotlineDialog>();
                 d->set(1.0f, 0.5f);
                 return std::unique_ptr<QWidget>(std::move(d));
             }},
            {"TextModifyDialog",
             [] {
                 auto d = std::make_unique<TextModifyDialog>();
                 d->setSourceString(QStringLiteral("SN-0001"));
                 return std::unique_ptr<QWidget>(std::move(d));
             }},
            {"ObjectSetting", [] { return std::unique_ptr<QWidget>(std::make_unique<ObjectSetting>()); }}};
        // A failed QCOMPARE leaves the function, so the windows after the first faulty one are not
        // drawn in that run.
        for (const auto& w : windows)
            QCOMPARE(properties_test::saveThemedScreens(w.first, w.second), QStringList());
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file and not in a header.
APP_TEST_MAIN(SmallDialogsTest)
#include "smallDialogsTest.moc"
