// The anchor chooser and the transform window over a real document: each page's result on a
// 40 x 20 rectangle, one undo step per Apply, copies that land where Apply would put the
// selection, and a window that follows the current document and its selection. The screens of
// every page are a program of their own, so that the two run side by side.
#include "foundation/tests/appTestMain.h"
#include "transformTestSupport.h"

using namespace transform_test;

// Drives the anchor chooser alone first, then the whole transform window through its own widgets
// and slots, and reads the outcome from the document: shape ranges, number of shapes and undo
// steps. Each slot that needs a document builds its own TransformFixture, so no slot depends on
// what another left behind. The usual path is to open a page, set its anchor and fields, apply,
// let pending events run and compare boxes. Coordinates have y pointing up, and anchors count row
// by row from 0 at the top left to 8 at the bottom right.
class TransformDialogTest : public QObject {
    Q_OBJECT
private slots:
    void anchorWidgetChecksOneButtonAndReportsClicks()
    {
        AnchorWidget w;
        QCOMPARE(int(w.getAnchorType()), 4);
        // Searched by the common base class because the centre button is a QRadioButton, as
        // checked below, and the search has to find it together with the other eight.
        const auto buttons = w.findChildren<QAbstractButton*>();
        QCOMPARE(buttons.size(), 9);
        for (auto* b : buttons) {
            QCOMPARE(b->isChecked(), b->objectName() == QLatin1String("check_center"));
            QCOMPARE(b->property("myCheck").toString(),
                     b->objectName() == QLatin1String("check_center") ? QString() : QStringLiteral("org"));
            QVERIFY(b->text().isEmpty());
        }
        QVERIFY(qobject_cast<QRadioButton*>(w.findChild<QAbstractButton*>("check_center")) != nullptr);

        QSignalSpy changed(&w, &AnchorWidget::signal_anchor_changed);
        auto* bottomLeft = w.findChild<QAbstractButton*>("check_bottomleft");
        bottomLeft->click();
        // A click reports through the signal with the new anchor as its argument. setAnchorType()
        // further down moves the check mark silently, which is why the count is still 2 after it.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).value<AnchorType>(), AnchorBottomLeft);
        for (auto* b : buttons)
            QCOMPARE(b->isChecked(), b == bottomLeft);

        bottomLeft->click();  // the checked one again: stays checked, reports again
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).value<AnchorType>(), AnchorBottomLeft);
        QVERIFY(bottomLeft->isChecked());

        w.setAnchorType(AnchorTopRight);
        QCOMPARE(changed.count(), 2);
        for (auto* b : buttons)
            QCOMPARE(b->isChecked(), b->objectName() == QLatin1String("check_topright"));

        // The centre radio button can be left and chosen again.
        w.findChild<QAbstractButton*>("check_center")->click();
        QCOMPARE(int(w.getAnchorType()), 4);
        QVERIFY(!w.findChild<QAbstractButton*>("check_topright")->isChecked());
    }

    // Fixes the two mapping functions by numbers, since QRectF's own names assume y pointing down:
    // here the top edge is y + height.
    void anchorMappingOnAGivenRectangle()
    {
        const QRectF r(10, 20, 30, 40);
        // Top is 20 + 40 = 60, the horizontal middle 10 + 30 / 2 = 25, and the vertical middle 20
        // + 40 / 2 = 40.
        QCOMPARE(getAnchor(r, AnchorTopLeft), QPointF(10, 60));
        QCOMPARE(getAnchor(r, AnchorBottom), QPointF(25, 20));
        QCOMPARE(getAnchor(r, AnchorRight), QPointF(40, 40));
        // The reverse direction: with the bottom-left corner placed at (0, 0), the centre lies
        // half the size away, at (15, 20). The rectangle's own position plays no part in this
        // result.
        QCOMPARE(getCenterByAnchor(r, AnchorBottomLeft, QPointF(0, 0)), QPointF(15, 20));
    }

    // The dialog is never shown or executed; clicking its buttons still sets the result code, so
    // one instance can answer both ways in turn.
    void anchorDialogForwardsAndAnswers()
    {
        AnchorDialog d;
        d.setAnchorType(AnchorRight);
        QCOMPARE(int(d.getAnchorType()), 5);
        QCOMPARE(d.windowTitle().isEmpty(), false);
        d.findChild<QPushButton*>("btn_ok")->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        d.findChild<QPushButton*>("btn_cancel")->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // Qt Test runs this first and then calls the slot of the same name once per row. Each row
    // starts from the rectangle (10, 10, 40, 20), whose centre is (30, 20).
    void pagesGiveTheExpectedBoundingBox_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<int>("applies");
        QTest::addColumn<QRectF>("expected");
        const QVariantMap none;
        // Anchor 6 is the bottom-left corner, so that corner goes to (0, 0) and the size stays.
        QTest::newRow("move anchor 6 to the origin")
            << "btn_move" << 6 << QVariantMap{{"spin_move_x", 0.0}, {"spin_move_y", 0.0}} << 1
            << QRectF(0, 0, 40, 20);
        // Each Apply adds 10 to x, so two give 10 + 10 + 10 = 30.
        QTest::newRow("relative move twice")
            << "btn_move" << 4
            << QVariantMap{{"check_move_relative", true}, {"spin_move_x", 10.0}, {"spin_move_y", 0.0}} << 2
            << QRectF(30, 10, 40, 20);
        // The axis is x = 10, so the span 10..50 becomes -30..10.
        QTest::newRow("mirror about the left edge")
            << "btn_mirror" << 3 << QVariantMap{{"btn_mirror_hor", true}} << 1 << QRectF(-30, 10, 40, 20);
        // Only the horizontal factor is set; the lock carries it to the vertical one. 40 x 20
        // becomes 20 x 10 around (30, 20), which puts the corner at (20, 15).
        QTest::newRow("mirror 50 percent about the centre")
            << "btn_mirror" << 4 << QVariantMap{{"spin_mirror_sx", 50}} << 1 << QRectF(20, 15, 20, 10);
        // The lock turns width 80 into height 40, and the corner at (10, 10) stays.
        QTest::newRow("size with lock from bottom-left")
            << "btn_size" << 6 << QVariantMap{{"spin_size_width", 80.0}} << 1 << QRectF(10, 10, 80, 40);
        // The bottom edge stays at 10..50, while the top edge, 20 higher, shifts by 20 * tan 45 =
        // 20 to 30..70. The box therefore spans 10..70, a width of 60.
        QTest::newRow("slant 45 about the bottom middle")
            << "btn_lean" << 7 << QVariantMap{{"spin_lean_x", 45.0}} << 1 << QRectF(10, 10, 60, 20);
        // The sides swap around (30, 20): x runs from 30 - 10 and y from 20 - 20.
        QTest::newRow("rotate 90 about the centre")
            << "btn_rotate" << 4 << QVariantMap{{"spin_rotate_angle", 90.0}} << 1 << QRectF(20, 0, 20, 40);
        // The angle is applied anew each time, so two quarter turns make a half turn and the box
        // is the original one again. A page that treated 90 as a final angle would leave the
        // upright box of the row above.
        QTest::newRow("rotate 90 twice turns twice")
            << "btn_rotate" << 4 << QVariantMap{{"spin_rotate_angle", 90.0}} << 2 << QRectF(10, 10, 40, 20);
    }

    // Sets up one row through the page's widgets, applies it as often as the row says and compares
    // the box, the shape count and the undo history.
    void pagesGiveTheExpectedBoundingBox()
    {
        QFETCH(QString, page);
        QFETCH(int, anchor);
        QFETCH(QVariantMap, fields);
        QFETCH(int, applies);
        QFETCH(QRectF, expected);
        TransformFixture f;
        f.page(page.toLatin1().constData());
        MatrixBase* current = f.dialog.currentMatrixBase();
        QVERIFY(current != nullptr);
        QVERIFY(current->isObjValid());
        QVERIFY(current->isEnabled());
        if (auto* a = current->findChild<AnchorWidget*>())
            a->setAnchorType(AnchorType(anchor));
        // QVariantMap iterates in key order, so check_move_relative is set before spin_move_x and
        // spin_move_y. That order matters: switching to relative resets the fields, and offsets
        // entered earlier would be lost.
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            QObject* o = current->findChild<QObject*>(it.key());
            QVERIFY2(o != nullptr, qPrintable(it.key()));
            // The widget's class decides how the value is set. A row can name only objects of
            // these four classes; another kind would be found but left unchanged.
            if (auto* c = qobject_cast<QCheckBox*>(o))
                c->setChecked(it.value().toBool());
            else if (auto* d = qobject_cast<QDoubleSpinBox*>(o))
                d->setValue(it.value().toDouble());
            else if (auto* s = qobject_cast<QSpinBox*>(o))
                s->setValue(it.value().toInt());
            else if (auto* b = qobject_cast<CImageButton*>(o))
                b->setCurrentValue(it.value().toBool());
        }
        for (int i = 0; i < applies; ++i) {
            f.dialog.findChild<QPushButton*>("btn_apply")->click();
            // Runs whatever the click has posted before the next Apply or the comparison.
            QCoreApplication::processEvents();
        }
        QVERIFY2(nearRect(rangeOf(f.shape), expected), qPrintable(show(rangeOf(f.shape))));
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));
        QCOMPARE(f.undoSteps(), size_t(applies));
        f.scene->undo();  // each Apply is one step
        // Subtracting from an unsigned count is fine only because each row applies at least once.
        QCOMPARE(f.undoSteps(), size_t(applies - 1));
    }

    // A positive angle turns counter-clockwise (y up), on Apply and on Apply to copy alike. About
    // a corner the two directions give different boxes; about the centre a quarter turn does not.
    void rotationTurnsCounterClockwise_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("anchor");  // the anchor's button, clicked as a user does
        QTest::addColumn<bool>("toCopy");
        QTest::addColumn<QRectF>("expected");
        // About (10, 10) the height 10..30 turns to x -10..10 and the width 10..50 to y 10..50,
        // giving (-10, 10, 20, 40).
        QTest::newRow("90 about the bottom-left corner") << 90.0 << "check_bottomleft" << false << QRectF(-10, 10, 20, 40);
        QTest::newRow("90 about the bottom-left corner, to a copy") << 90.0 << "check_bottomleft" << true << QRectF(-10, 10, 20, 40);
        // The opposite turn sends the height to x 10..30 and the width to y -30..10, so a wrong
        // sign shows up as a different box.
        QTest::newRow("-90 about the bottom-left corner") << -90.0 << "check_bottomleft" << false << QRectF(10, -30, 20, 40);
        QTest::newRow("-90 about the bottom-left corner, to a copy") << -90.0 << "check_bottomleft" << true << QRectF(10, -30, 20, 40);
        // Here the pivot is (50, 30): x becomes 50..70 and y becomes -10..30.
        QTest::newRow("90 about the top-right corner") << 90.0 << "check_topright" << false << QRectF(50, -10, 20, 40);
    }

    void rotationTurnsCounterClockwise()
    {
        QFETCH(double, angle);
        QFETCH(QString, anchor);
        QFETCH(bool, toCopy);
        QFETCH(QRectF, expected);
        TransformFixture f;  // the selection covers (10, 10, 40, 20)
        f.page("btn_rotate");
        // A click emits the change signal that setAnchorType() leaves out, so the page gets the
        // anchor the way it does in use.
        f.field<AnchorWidget>("anchor_rotate")->findChild<QAbstractButton*>(anchor)->click();
        f.field<QDoubleSpinBox>("spin_rotate_angle")->setValue(angle);
        if (toCopy)
            f.dialog.slot_applyToCopy();
        else
            f.dialog.slot_apply();
        QCoreApplication::processEvents();
        const ShapeList shapes = f.doc->getShapeList();
        QCOMPARE(shapes.size(), size_t(toCopy ? 2 : 1));
        // back() is the only shape after Apply and the added copy after Apply to copy, so one
        // comparison serves both cases.
        QVERIFY2(nearRect(rangeOf(shapes.back()), expected), qPrintable(show(rangeOf(shapes.back()))));
    }

    // Absolute fields show where the anchor point is and are refreshed after an Apply; relative
    // ones hold an offset and must survive it, so that Apply can be repeated.
    void relativeFieldsStayAndAbsoluteFieldsFollowTheSelection()
    {
        TransformFixture f;
        auto* x = f.field<QDoubleSpinBox>("spin_move_x");
        auto* y = f.field<QDoubleSpinBox>("spin_move_y");
        QCOMPARE(x->value(), 30.0);  // centre anchor of (10, 10, 40, 20)
        QCOMPARE(y->value(), 20.0);
        f.field<QCheckBox>("check_move_relative")->setChecked(true);
        // Switching to relative starts from offset 0, not from the position shown before.
        QCOMPARE(x->value(), 0.0);
        x->setValue(10);
        f.dialog.findChild<QPushButton*>("btn_apply")->click();
        QCoreApplication::processEvents();
        QCOMPARE(x->value(), 10.0);
        f.field<QCheckBox>("check_move_relative")->setChecked(false);
        // The rectangle has moved to (20, 10, 40, 20), so its centre is at x = 20 + 40 / 2 = 40.
        QCOMPARE(x->value(), 40.0);

        // The rotate page shows the new anchor point at once; the move page keeps its fields.
        f.field<AnchorWidget>("anchor_rotate")->findChild<QAbstractButton*>("check_topleft")->click();
        // The top-left corner of the moved rectangle is (20, 10 + 20) = (20, 30).
        QCOMPARE(f.field<QDoubleSpinBox>("spin_rotate_cx")->value(), 20.0);
        QCOMPARE(f.field<QDoubleSpinBox>("spin_rotate_cy")->value(), 30.0);
        f.field<AnchorWidget>("anchor_move")->findChild<QAbstractButton*>("check_topleft")->click();
        // On the move page the fields are a target, so another anchor changes which point goes
        // there and leaves the numbers alone. Following the anchor would have shown 20.
        QCOMPARE(x->value(), 40.0);
    }

    // An Apply that changes nothing must not enter the history, or the user would have to undo
    // steps without a visible effect.
    void factorsOfOneLeaveNoUndoStep()
    {
        TransformFixture f;
        const QRectF before = rangeOf(f.shape);
        f.page("btn_mirror");  // 100 % and 100 %, no mirror
        f.dialog.slot_apply();
        f.page("btn_size");  // fields show the current size
        f.dialog.slot_apply();
        QVERIFY(nearRect(rangeOf(f.shape), before));
        QCOMPARE(f.undoSteps(), size_t(0));
    }

    // Makes three copies from the same original, one each by move, rotate and mirror, and checks
    // after each that the copy is last in the list and adds one undo step.
    void copiesLandWhereApplyWouldPutTheSelection()
    {
        TransformFixture f;
        const QRectF before = rangeOf(f.shape);
        f.field<QCheckBox>("check_move_relative")->setChecked(true);
        f.field<QDoubleSpinBox>("spin_move_x")->setValue(0);
        f.field<QDoubleSpinBox>("spin_move_y")->setValue(0);
        f.dialog.slot_applyToCopy();
        QCoreApplication::processEvents();
        ShapeList shapes = f.doc->getShapeList();
        QCOMPARE(shapes.size(), size_t(2));
        QVERIFY(nearRect(rangeOf(shapes[0]), before));
        // Not 20 mm above: the copy lies on the offset typed.
        QVERIFY2(nearRect(rangeOf(shapes[1]), before), qPrintable(show(rangeOf(shapes[1]))));
        // The selection passes to the copy. Each later block therefore selects f.shape again;
        // otherwise it would copy the previous copy.
        QVERIFY(shapes[1]->isSelected());
        QVERIFY(!shapes[0]->isSelected());
        QCOMPARE(f.undoSteps(), size_t(1));

        // Rotate to a copy: the copy turns by the angle; the original stays.
        f.select(f.shape);
        f.page("btn_rotate");
        f.field<QDoubleSpinBox>("spin_rotate_angle")->setValue(90);
        f.dialog.slot_applyToCopy();
        QCoreApplication::processEvents();
        // shapes is a list of its own, so it has to be fetched again after each operation to
        // contain the new copy.
        shapes = f.doc->getShapeList();
        QCOMPARE(shapes.size(), size_t(3));
        QVERIFY(nearRect(rangeOf(shapes[0]), before));
        QVERIFY2(nearRect(rangeOf(shapes[2]), QRectF(20, 0, 20, 40)), qPrintable(show(rangeOf(shapes[2]))));

        // Mirror to a copy about the left edge; one undo step removes the copy.
        f.select(f.shape);
        f.page("btn_mirror");
        f.setAnchor("anchor_mirror", 3);
        f.field<CImageButton>("btn_mirror_hor")->setCurrentValue(true);
        f.dialog.slot_applyToCopy();
        QCoreApplication::processEvents();
        shapes = f.doc->getShapeList();
        QCOMPARE(shapes.size(), size_t(4));
        QVERIFY2(nearRect(rangeOf(shapes[3]), QRectF(-30, 10, 40, 20)), qPrintable(show(rangeOf(shapes[3]))));
        // One step for each of the three copies; the undo below takes back the mirrored one only.
        QCOMPARE(f.undoSteps(), size_t(3));
        f.scene->undo();
        QCOMPARE(f.doc->getShapeList().size(), size_t(3));
    }

    // Both lock kinds are covered: the mirror page copies the percentage to the other field, the
    // size page computes the other side from the selection's 2 : 1 ratio.
    void locksKeepProportions()
    {
        TransformFixture f;
        auto* sx = f.field<QSpinBox>("spin_mirror_sx");
        auto* sy = f.field<QSpinBox>("spin_mirror_sy");
        sx->setValue(150);
        QCOMPARE(sy->value(), 150);
        // With the lock released, 120 stays in one field and the other keeps its 150.
        f.field<QToolButton>("tool_mirror_lock")->setChecked(false);
        sx->setValue(120);
        QCOMPARE(sy->value(), 150);

        auto* w = f.field<QDoubleSpinBox>("spin_size_width");
        auto* h = f.field<QDoubleSpinBox>("spin_size_height");
        QCOMPARE(w->value(), 40.0);
        QCOMPARE(h->value(), 20.0);
        // 80 * 20 / 40 = 40, and from the other side 10 * 40 / 20 = 20.
        w->setValue(80);
        QCOMPARE(h->value(), 40.0);
        h->setValue(10);  // the selection's proportions, not the fields'
        QCOMPARE(w->value(), 20.0);

        // Without a scene the lock does nothing.
        f.dialog.on_currentDoc_changed(DocSceneHandle());
        // With the lock working, 50 would have given 25; the height keeps its 10 because no
        // selection is there to take a ratio from.
        w->setValue(50);
        QCOMPARE(h->value(), 10.0);
    }

    // Takes the window through an empty selection, a foreign document and no document, and checks
    // that Apply then leaves the document alone.
    void windowFollowsTheDocumentAndTheSelection()
    {
        TransformFixture f;
        MatrixBase* move = f.field<MatrixBase>("widget_move");
        QVERIFY(move->isEnabled());
        f.scene->setItemsSelected({}, true);
        QCoreApplication::processEvents();
        // The notice carries the scene's own id, so the window reads the selection again and finds
        // it empty.
        f.dialog.on_docChanged(QString::fromStdString(f.scene->uuid()));
        QVERIFY(!move->isEnabled());
        QVERIFY(!move->isObjValid());

        // A change in another document resets the pages.
        f.select(f.shape);
        QVERIFY(move->isObjValid());
        // Here the rectangle is still selected; the foreign id alone makes the page invalid.
        f.dialog.on_docChanged(QStringLiteral("another"));
        QVERIFY(!move->isObjValid());
        f.dialog.slot_apply();  // nothing to act on
        QCOMPARE(f.undoSteps(), size_t(0));

        // No document at all: the pages are reset, Apply does nothing.
        f.dialog.on_currentDoc_changed(DocSceneHandle());
        QVERIFY(move->currentDoc().isNull());
        f.dialog.slot_applyToCopy();
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));

        // The page button already shown keeps its page and its down picture.
        auto* btnSize = f.field<CImageButton>("btn_size");
        f.dialog.setCurrentPage(btnSize);
        // The second call must not act as a toggle that releases the button.
        f.dialog.setCurrentPage(btnSize);
        QVERIFY(btnSize->getCurrentValue().toBool());
        QCOMPARE(f.field<QStackedWidget>("stackedWidget")->currentWidget()->objectName(), QStringLiteral("page_size"));
        QCOMPARE(f.dialog.currentMatrixBase(), f.field<MatrixBase>("widget_size"));
        // The dialog is never shown, so isVisible() would be false for every child. isVisibleTo()
        // tells whether the button would appear with the dialog.
        QVERIFY(!f.field<QPushButton>("btn_exit")->isVisibleTo(&f.dialog));
        QVERIFY(f.dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    }
};

APP_TEST_MAIN(TransformDialogTest)
#include "transformDialogTest.moc"
