// The top edit tool bar in the main window over the real SDK: the geometry fields of a real
// selection and the values typed into them, the range colouring, the zoom combo, the enabling of
// its buttons by selection, the main menu and the button menus with the ids they carry, the
// language rebuild, the lock picture and the screenshots in both languages.
#include "canvas/InteractiveObject.h"
#include "editor/DocScene.h"
#include "editor/tests/editorTestSupport.h"
#include "foundation/CApp.h"
#include "foundation/UiParamMgr.h"
#include "foundation/loadStyleFile.h"
#include "foundation/styleClass.h"
#include "foundation/styleText.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/themeResources.h"
#include "mainwindow/DocViewDock.h"
#include "mainwindow/MainAct.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TopButton.h"
#include "mainwindow/TopEditTool.h"
#include "widgets/CAction.h"

#include "shape/imageEntity.h"
#include "mainwindow/tests/windowTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A 4 by 4 picture in one grey, its top left corner at (x, y). The pixel count, 16, has to be
// width times height. It serves the selection tests, where a picture enables fewer buttons than a
// rectangle does.
std::shared_ptr<ShapeEntity> picture(double x, double y)
{
    auto e = std::make_shared<ImageEntity>("picture");
    GreyImage g;
    g.width = 4;
    g.height = 4;
    g.pixels.assign(16, 90);
    e->setImage(g);
    e->setImageRect(RectF2d(x, y, 4, 4));
    e->generateLogicPath();
    return e;
}

// The entries of a menu as "caption=id" ("caption" for entries without id, "-" for separators).
QStringList entries(QMenu* menu)
{
    QStringList list;
    for (QAction* action : menu->actions()) {
        // Separators are handled first, because as ordinary actions they would be listed by their
        // text and not as "-".
        if (action->isSeparator()) {
            list << "-";
            continue;
        }
        // The cast gives null for a plain QAction. Such an entry, and a CAction whose value is not
        // valid, is listed by its caption alone; this is how entries that open a sub menu appear.
        auto* carrier = qobject_cast<CAction*>(action);
        if (carrier != nullptr && carrier->isValueValid())
            list << QString("%1=%2").arg(action->text()).arg(carrier->getValue().toInt());
        else
            list << action->text();
    }
    return list;
}

// Gives null both for an index outside the menu and for an entry without a sub menu. value()
// returns a null action for a bad index, so the indexed access after it is reached only for an
// entry that exists.
QMenu* subMenu(QMenu* menu, int index)
{
    return menu->actions().value(index) != nullptr ? menu->actions()[index]->menu() : nullptr;
}

}  // namespace

// The tests share one main window, its tool bar and the settings, so what one changes the next one
// finds. Tests that need certain shapes start with showShapes(), which replaces the document's
// content and its undo history; tests that change the language, the current document or the grid
// put it back before they end.
class TopEditToolTest : public QObject {
    Q_OBJECT
private:
    // Home folder of the whole run. As a member it lives as long as the test object, and the
    // folder is removed with it.
    QTemporaryDir m_home;

    // The window, the bar and the scene are looked up at each call and not kept. The current
    // document changes during the run, for instance when a test opens a new one, and a stored
    // scene would then be the wrong one.
    MainWindow* window() const { return MainWindow::instance(); }
    TopEditTool* bar() const { return window()->topEditTool(); }
    DocSceneHandle scene() const { return window()->currentDoc(); }
    // Finds a widget of the bar by type and object name. A missing one ends the run with its name
    // in the message, so the callers can use the result without a check.
    template <class T>
    T* child(const char* name) const
    {
        T* widget = bar()->findChild<T*>(name);
        if (widget == nullptr)
            qFatal("no %s in the tool bar", name);
        return widget;
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }

    // Replaces the current document's shapes and selects those of `selected` (indices).
    void showShapes(const ShapeList& shapes, const QList<int>& selected)
    {
        DocSceneHandle s = scene();
        // A failed check in this helper returns from the helper only: the calling test is marked
        // as failed but goes on.
        QVERIFY(s != nullptr);
        if (!s->objList().empty())
            s->removeObj(s->objList());
        // The scene's objects follow the document's shapes with some delay, so both the emptying
        // and the adding are waited for. Without the wait the search for objects below could miss
        // the new shapes.
        QTRY_VERIFY(s->objList().empty());
        if (!shapes.empty()) {
            // The shapes are added to the document itself, not through the scene, and the scene
            // then makes its objects for them.
            QCOMPARE(s->m_doc->addShape(shapes), SdkError(0));
            QTRY_COMPARE(int(s->objList().size()), int(shapes.size()));
        }
        // Placing the shapes must not count as a step to undo. The tests compare the length of the
        // undo list with exact numbers, 0, 1 or 2, counted from here.
        s->m_doc->actionMgr().clearHistory();
        InteractiveObjectList chosen;
        // An index refers to the list passed in. The object is searched by its shape, so the order
        // in which the scene holds its objects does not matter.
        for (int index : selected)
            chosen.push_back(DocScene::findObjectByShape(s->objList(), shapes[index]));
        s->setItemsSelected(chosen, true);
        // Refreshes the bar at once, so that callers can compare its fields without waiting for
        // the scene's own notice.
        bar()->updateObj();
    }

    // The document's shape at `index`, as it is now.
    std::shared_ptr<ShapeEntity> docShape(int index) const
    {
        const ShapeList shapes = scene()->m_doc->getShapeList();
        return index < int(shapes.size()) ? shapes[index] : nullptr;
    }
    // The index must be that of an existing shape, as docShape() gives null beyond the end. The
    // range is turned into a QRectF so that tests can use its centre and size directly.
    QRectF docRange(int index) const
    {
        const RectF2d r = docShape(index)->range;
        return QRectF(r.x, r.y, r.width, r.height);
    }

    // Presses Return in a field, as a user finishing an entry.
    void enter(QLineEdit* field, const QString& text)
    {
        // setText() takes any text, even one the validator rejects. Return finishes the edit only
        // when the validator accepts the text, so a value out of range stops here, as it does for
        // a user.
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        // This comes before anything that reads or writes settings, so that the run works on its
        // own home and not on the user's.
        QVERIFY(app_test::usePrivateHome(m_home));
        CApp::create_instance();
        // The SDK client has to exist before the window is built, since the window's documents and
        // shapes come from the SDK.
        QVERIFY(CApp::instance()->m_client != nullptr);
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        UiParam settings = UiParamMgr::instance()->get();
        // The language is set twice because the two places serve different things: the menu takes
        // its check mark from the setting, while setCurrentLanguage() changes the texts. The
        // captions compared in the tests are the English ones.
        settings.currentLang = "tr_en";
        UiParamMgr::instance()->set(settings);
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
        MainWindow* w = MainWindow::instance();
        w->setMainGeometry(QRect(100, 80, 1600, 760));
        w->initialize();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The window opens with a document. The tests rely on it: scene() is used by nearly all of
        // them, mostly without a check for null.
        QVERIFY(scene() != nullptr);
        // What the document area makes of the bar's actions is not tested here: the ids are
        // caught as they leave the bar (and no dialog may open).
        QObject::disconnect(bar(), &TopEditTool::signal_mainAct, window()->docViewDock(), nullptr);
    }

    void theWindowInstallsOneBarAboveTheDocumentArea()
    {
        QVERIFY(bar() != nullptr);
        QWidget* strip = window()->findChild<QWidget*>("top_tools_widget");
        QVERIFY(strip != nullptr && strip->isAncestorOf(bar()));
        QCOMPARE(window()->findChildren<TopEditTool*>().size(), 1);
        // A document is current: the document-bound groups are on; without one they go off.
        emit window()->signal_currentDoc_changed(DocSceneHandle());
        // The signal is emitted by hand, so only its listeners see "no document"; the document
        // area keeps its current one. That one is announced again below, which binds the bar to it
        // for the tests that follow.
        QVERIFY(!child<QWidget>("sizeWidget")->isEnabled());
        QVERIFY(!child<QWidget>("fillWidget")->isEnabled());
        QCOMPARE(bar()->docScene(), DocSceneHandle());
        emit window()->signal_currentDoc_changed(window()->docViewDock()->currentDoc());
        QCOMPARE(bar()->docScene(), scene());
        QVERIFY(child<QWidget>("sizeWidget")->isEnabled());
    }

    void theFieldsShowTheSelectionsCentreAndSize_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QStringList>("shown");  // X, Y, W, H
        // X and Y are the centre, not the corner: 5 + 10 / 2 = 10 and 5 + 20 / 2 = 15. Whole
        // numbers are shown without decimals.
        QTest::newRow("whole numbers") << 5.0 << 5.0 << 10.0 << 20.0 << QStringList{"10", "15", "10", "20"};
        // Each field chooses its decimals for itself: the centre 5 + 12.5 / 2 gives "11.25" and
        // the width "12.50", while the whole values beside them stay "15" and "20".
        QTest::newRow("a fraction gives two decimals") << 5.0 << 5.0 << 12.5 << 20.0
                                                       << QStringList{"11.25", "15", "12.50", "20"};
        // The centre keeps its sign: -30 + 4 / 2 = -28 and -8 + 6 / 2 = -5.
        QTest::newRow("negative centre") << -30.0 << -8.0 << 4.0 << 6.0 << QStringList{"-28", "-5", "4", "6"};
    }
    void theFieldsShowTheSelectionsCentreAndSize()
    {
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QStringList, shown);
        showShapes({editor_test::rect(left, top, width, height)}, {0});
        const QStringList texts{edit("ledtX")->text(), edit("ledtY")->text(), edit("ledtWidth")->text(),
                                edit("ledtHeight")->text()};
        QCOMPARE(texts, shown);
        for (const char* name : {"ledtX", "ledtY", "ledtWidth", "ledtHeight", "ledtRotate"})
            QVERIFY2(!ternvale::existStyleClass(edit(name), "danger"), name);
    }

    void aSelectionChangeReachesTheFieldsThroughTheScene()
    {
        showShapes({editor_test::rect(0, 0, 10, 10, "a"), editor_test::rect(40, 0, 6, 8, "b")}, {0});
        QCOMPARE(edit("ledtWidth")->text(), QString("10"));
        // No explicit refresh: the scene's change notice carries it.
        scene()->setItemsSelected({scene()->objList().back()}, true);
        // Waits, since the scene's notice may come later than the call. The second rectangle runs
        // from 40 to 46, so its centre is 43.
        QTRY_COMPARE(edit("ledtWidth")->text(), QString("6"));
        QCOMPARE(edit("ledtX")->text(), QString("43"));
    }

    // The fields follow the selection: a deleted object, an emptied selection or a document
    // without one leaves them blank, not showing the last object's place and size.
    void theFieldsAreBlankWithoutASelection()
    {
        const QStringList fields{"ledtX", "ledtY", "ledtWidth", "ledtHeight", "ledtRotate"};
        // Reads the five fields anew at each call, which lets QTRY_COMPARE repeat it until the
        // refresh has come through.
        auto texts = [&] {
            QStringList out;
            for (const QString& name : fields)
                out << edit(qPrintable(name))->text();
            return out;
        };
        const QStringList blank{"", "", "", "", ""};
        showShapes({editor_test::rect(0, 0, 10, 10, "a")}, {0});
        QCOMPARE(edit("ledtWidth")->text(), QString("10"));
        // First way to lose the selection: the selected object is deleted. Emptying the selection
        // and announcing that there is no document follow, each starting from a filled width field
        // so that a blank one proves something.
        scene()->removeObj(scene()->selectedObjList(false));
        QTRY_COMPARE(texts(), blank);

        showShapes({editor_test::rect(0, 0, 10, 10, "a")}, {0});
        QCOMPARE(edit("ledtWidth")->text(), QString("10"));
        scene()->setItemsSelected({}, true);
        QTRY_COMPARE(texts(), blank);

        showShapes({editor_test::rect(0, 0, 10, 10, "a")}, {0});
        emit window()->signal_currentDoc_changed(DocSceneHandle());
        // Compared without waiting: the fields have to be blank as soon as the signal has been
        // handled.
        QCOMPARE(texts(), blank);
        // An empty text counts as invalid when verifyEditValueValid() judges it, as the "empty"
        // row further down shows. Fields blanked for want of a selection must not be marked all
        // the same.
        for (const QString& name : fields)
            QVERIFY2(!ternvale::existStyleClass(edit(qPrintable(name)), "danger"), qPrintable(name));
        emit window()->signal_currentDoc_changed(window()->docViewDock()->currentDoc());
    }

    void typedSizesFollowTheAspectLock_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QSizeF>("result");
        // The shape starts as 10 by 20. With the lock on, the other side keeps that ratio: width
        // 20 gives height 40, and height 10 gives width 5.
        QTest::newRow("locked width") << true << "ledtWidth" << "20" << QSizeF(20, 40);
        QTest::newRow("locked height") << true << "ledtHeight" << "10" << QSizeF(5, 10);
        QTest::newRow("unlocked width") << false << "ledtWidth" << "20" << QSizeF(20, 20);
        QTest::newRow("unlocked height") << false << "ledtHeight" << "5" << QSizeF(10, 5);
    }
    void typedSizesFollowTheAspectLock()
    {
        QFETCH(bool, locked);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QSizeF, result);
        std::shared_ptr<ShapeEntity> shape = editor_test::rect(5, 5, 10, 20);
        showShapes({shape}, {0});
        // Set in each row, since the button belongs to the shared bar and keeps the state of the
        // row before.
        child<QPushButton>("btnLockWH")->setChecked(locked);
        enter(edit(field.toLatin1().constData()), typed);
        QTRY_COMPARE(docRange(0).size(), result);
        // One entry is one step to undo, also when the lock makes it change both sides.
        QCOMPARE(scene()->m_doc->actionMgr().undoListSize(), 1ul);
        // The centre stays where it was.
        QCOMPARE(docRange(0).center(), QPointF(10, 15));
    }

    void typedPositionsMoveTheWholeSelectionInOneStep()
    {
        std::shared_ptr<ShapeEntity> a = editor_test::rect(0, 0, 10, 10, "a");
        std::shared_ptr<ShapeEntity> b = editor_test::rect(20, 0, 10, 10, "b");
        showShapes({a, b}, {0, 1});
        // The two shapes span 0 to 30, so their common centre is 15. Typing 115 moves both by 100,
        // to 100 and 120, and their distance stays. In the same way Y goes from 5 to -45, which
        // moves both by -50.
        QCOMPARE(edit("ledtX")->text(), QString("15"));
        enter(edit("ledtX"), "115");
        QTRY_COMPARE(docRange(0).x(), 100.0);
        QCOMPARE(docRange(1).x(), 120.0);
        enter(edit("ledtY"), "-45");
        QTRY_COMPARE(docRange(0).y(), -50.0);
        QCOMPARE(docRange(1).y(), -50.0);
        // Two entries were made, so there are two steps, not one for each shape moved.
        QCOMPARE(scene()->m_doc->actionMgr().undoListSize(), 2ul);
        QTRY_COMPARE(edit("ledtX")->text(), QString("115"));
    }

    void theAngleIsAppliedAndResetToZero()
    {
        std::shared_ptr<ShapeEntity> shape = editor_test::rect(0, 0, 10, 4);
        showShapes({shape}, {0});
        QVERIFY(bar()->setAngle(30));
        QTRY_COMPARE(edit("ledtRotate")->text(), QString("30"));
        QCOMPARE(docShape(0)->angle, 30.0);
        // The button beside the field turns the shape back to 0 whatever its angle. The field is
        // waited for and the document's own angle is then compared, so display and shape are both
        // checked.
        QTest::mouseClick(child<QPushButton>("btnRotate"), Qt::LeftButton);
        QTRY_COMPARE(edit("ledtRotate")->text(), QString("0"));
        QCOMPARE(docShape(0)->angle, 0.0);
    }

    void outOfRangeValuesAreShownAsDanger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Both limits belong to the range: 0.01 and 5000 are valid, while 0 and 5000.5 are not.
        QTest::newRow("smallest") << "0.01" << true;
        QTest::newRow("largest") << "5000" << true;
        QTest::newRow("below the minimum") << "0" << false;
        QTest::newRow("above the maximum") << "5000.5" << false;
        QTest::newRow("not a number") << "abc" << false;
        QTest::newRow("empty") << "" << false;
    }
    void outOfRangeValuesAreShownAsDanger()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QLineEdit* width = edit("ledtWidth");
        // Red is the colour of an invalid value. If the field happens to be red already, black
        // stands in as the normal colour; otherwise valid and invalid would look alike to the
        // check below.
        const QColor normal = width->palette().color(QPalette::Text) == Qt::red ? QColor(Qt::black)
                                                                                : width->palette().color(QPalette::Text);
        const QString before = width->text();
        width->setText(text);
        // The verdict shows in three places that have to agree: the return value, the style class
        // and the text colour.
        QCOMPARE(bar()->verifyEditValueValid(*width, normal), valid);
        QCOMPARE(ternvale::existStyleClass(width, "danger"), !valid);
        QCOMPARE(width->palette().color(QPalette::Text), valid ? normal : QColor(Qt::red));
        // Back in range: the class goes again.
        width->setText("10");
        QVERIFY(bar()->verifyEditValueValid(*width, normal));
        QVERIFY(!ternvale::existStyleClass(width, "danger"));
        // The field belongs to the shared bar, so its former text is put back.
        width->setText(before);
    }

    void aSelectionBeyondTheLimitsIsShownInDanger()
    {
        // From -3000 with a width of 6000 the centre is 0, so only the width is beyond its limit
        // of 5000. The marks are set field by field, and a selection within the limits takes them
        // off again.
        showShapes({editor_test::rect(-3000, 0, 6000, 10)}, {0});
        QCOMPARE(edit("ledtWidth")->text(), QString("6000"));
        QVERIFY(ternvale::existStyleClass(edit("ledtWidth"), "danger"));
        QVERIFY(!ternvale::existStyleClass(edit("ledtHeight"), "danger"));
        QVERIFY(!ternvale::existStyleClass(edit("ledtX"), "danger"));
        showShapes({editor_test::rect(0, 0, 60, 10)}, {0});
        QVERIFY(!ternvale::existStyleClass(edit("ledtWidth"), "danger"));
    }

    void theFieldsCarryTheirLimits()
    {
        const struct {
            const char* name;
            double minimum, maximum;
            QString tip;
        } fields[] = {
            {"ledtWidth", 0.01, 5000, "Scope:0.01 - 5000"},
            {"ledtHeight", 0.01, 5000, "Scope:0.01 - 5000"},
            {"ledtRotate", 0, 360, "Scope:0 - 360"},
            {"ledtX", -5000, 5000, "Scope:-5000 - 5000"},
            {"ledtY", -5000, 5000, "Scope:-5000 - 5000"},
        };
        // Each limit is stated three times on a field: as the properties minimum and maximum, in
        // the tool tip and through a validator. A changed limit has to reach all of them.
        for (const auto& field : fields) {
            QCOMPARE(edit(field.name)->property("minimum").toDouble(), field.minimum);
            QCOMPARE(edit(field.name)->property("maximum").toDouble(), field.maximum);
            QCOMPARE(edit(field.name)->toolTip(), field.tip);
            QVERIFY(edit(field.name)->validator() != nullptr);
        }
        // The validator keeps a value out of range from finishing the edit.
        std::shared_ptr<ShapeEntity> shape = editor_test::rect(0, 0, 10, 10);
        showShapes({shape}, {0});
        // 9000 is above 5000, so Return does not finish the edit: the shape keeps its width and no
        // step is recorded.
        enter(edit("ledtWidth"), "9000");
        QCOMPARE(docRange(0).width(), 10.0);
        QCOMPARE(scene()->m_doc->actionMgr().undoListSize(), 0ul);
    }

    void theZoomComboSendsFactors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("factor");
        QTest::newRow("50%") << "50%" << 0.5f;
        QTest::newRow("500%") << "500%" << 5.0f;
        QTest::newRow("150% typed") << "150%" << 1.5f;
        // A text without a number gives the smallest factor, 0.01 or 1 %. At the other end 2000 %
        // would be 20 and is cut to 10.
        QTest::newRow("no number") << "zoom" << 0.01f;
        QTest::newRow("beyond the largest") << "2000%" << 10.0f;
    }
    void theZoomComboSendsFactors()
    {
        QFETCH(QString, text);
        QFETCH(float, factor);
        auto* combo = child<QComboBox>("cbbScale");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, (QStringList{"50%", "100%", "200%", "400%", "500%"}));
        // Read-only holds for the user's typing only; setEditText() still changes the text, which
        // is how the rows that are not in the list get in.
        QVERIFY(combo->lineEdit()->isReadOnly());
        // Gives the combo a text that no row uses, so that whatever is chosen next is a change. It
        // happens before the spy exists and is therefore not counted.
        combo->setEditText("1%");
        QSignalSpy zoom(bar(), &TopEditTool::signal_zoomAct);
        const int index = combo->findText(text);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else
            combo->setEditText(text);
        // Choosing an entry changes both index and text, and still only one factor may go out.
        QCOMPARE(zoom.size(), 1);
        QCOMPARE(zoom[0][0].toFloat(), factor);
    }

    void theViewsZoomIsShownWithoutSendingItBack()
    {
        QSignalSpy zoom(bar(), &TopEditTool::signal_zoomAct);
        // The view reports a percentage, not a factor, and the fraction is cut off, not rounded:
        // 150.7 is shown as 150%.
        bar()->on_view_scale(150.7f);
        QCOMPARE(child<QComboBox>("cbbScale")->currentText(), QString("150%"));
        bar()->updateObj();
        const int percent = int(scene()->view()->zoomPercent());
        QCOMPARE(child<QComboBox>("cbbScale")->currentText(), QString("%1%").arg(percent));
        // Neither way of updating the combo may send a factor, or the view would be told to zoom
        // by its own report, and to the shortened number at that.
        QCOMPARE(zoom.size(), 0);
    }

    void theButtonsAreEnabledBySelection_data()
    {
        QTest::addColumn<QString>("kind");
        // Enabled states of: group, ungroup, outline, flip, align, combine, array, fields,
        // rotation group, fill group, the Group action, the Ungroup action.
        QTest::addColumn<QString>("enabled");
        // Shapes are present in this row too, but none is selected. Reading a row by position:
        // "001100111100" means outline, flip, array, fields, rotation and fill are on, and the
        // rest is off.
        QTest::newRow("none") << "none" << "000000000000";
        QTest::newRow("one shape") << "one" << "001100111100";
        QTest::newRow("two shapes") << "two" << "101111111110";
        // Differs from two shapes in the sixth place only: combining is offered for exactly two of
        // these shapes, not for three.
        QTest::newRow("three shapes") << "three" << "101110111110";
        QTest::newRow("only locked") << "locked" << "000000000000";
        // The same pattern as for one shape: the locked object does not count, although it is
        // selected too.
        QTest::newRow("a locked and a free one") << "lockedAndOne" << "001100111100";
        QTest::newRow("one group") << "group" << "011100111101";
        QTest::newRow("one picture") << "picture" << "000000111000";
        // The Group button, first place, is off while the Group action, eleventh place, is on. The
        // two are judged separately, which is why both are listed.
        QTest::newRow("a picture and a shape") << "pictureAndShape" << "000010111010";
    }
    void theButtonsAreEnabledBySelection()
    {
        QFETCH(QString, kind);
        QFETCH(QString, enabled);
        ShapeList shapes{editor_test::rect(0, 0, 5, 5, "a"), editor_test::rect(10, 0, 5, 5, "b"),
                         editor_test::rect(20, 0, 5, 5, "c")};
        QList<int> selected;
        if (kind == "one")
            selected = {0};
        else if (kind == "two")
            selected = {0, 1};
        else if (kind == "three" || kind == "group")
            selected = {0, 1, 2};
        else if (kind == "locked" || kind == "lockedAndOne")
            selected = kind == "locked" ? QList<int>{0} : QList<int>{0, 1};
        else if (kind == "picture")
            shapes = {picture(0, 0)}, selected = {0};
        else if (kind == "pictureAndShape")
            shapes = {picture(0, 0), editor_test::rect(10, 0, 5, 5)}, selected = {0, 1};
        showShapes(shapes, selected);
        if (kind.startsWith("locked")) {
            // The shape is locked only after it was selected, and the bar is then refreshed by
            // hand so that it judges the selection with the lock in place.
            scene()->lockObjs({DocScene::findObjectByShape(scene()->objList(), shapes[0])});
            bar()->updateObj();
        }
        if (kind == "group") {
            scene()->groupShape();
            // Grouping leaves one object in place of three. The wait makes sure that the selection
            // set next is the group and not its former parts.
            QTRY_COMPARE(int(scene()->objList().size()), 1);
            scene()->setItemsSelected(scene()->objList(), true);
            bar()->updateObj();
        }
        // The order here is that of the digits in the rows; a widget moved or added has to be
        // matched in every row.
        const QList<QWidget*> widgets{child<QWidget>("tbtnGroup"), child<QWidget>("tbtnGroupUn"),
                                      child<QWidget>("tbtnOutline"), child<QWidget>("tbtnInvert"),
                                      child<QWidget>("tbtnAlign"), child<QWidget>("tbtnMerge"),
                                      child<QWidget>("tbtnArray"), child<QWidget>("ledtX"),
                                      child<QWidget>("rotateWidget"), child<QWidget>("fillWidget")};
        QString shown;
        for (QWidget* widget : widgets)
            shown += widget->isEnabled() ? '1' : '0';
        shown += bar()->groupAction()->isEnabled() ? '1' : '0';
        shown += bar()->ungroupAction()->isEnabled() ? '1' : '0';
        QCOMPARE(shown, enabled);
    }

    void undoAndRedoFollowTheHistory()
    {
        std::shared_ptr<ShapeEntity> shape = editor_test::rect(0, 0, 10, 10);
        showShapes({shape}, {0});
        // showShapes() has emptied the history, so both buttons start off. The entry makes a step
        // to undo, and only undoing it gives something to redo.
        QVERIFY(!child<QWidget>("tbtnUndo")->isEnabled());
        QVERIFY(!child<QWidget>("tbtnRedo")->isEnabled());
        enter(edit("ledtX"), "50");
        QTRY_VERIFY(child<QWidget>("tbtnUndo")->isEnabled());
        QVERIFY(!child<QWidget>("tbtnRedo")->isEnabled());
        scene()->undo();
        QTRY_VERIFY(child<QWidget>("tbtnRedo")->isEnabled());
    }

    void aPressOnUndoSendsOneActionAtPressTime()
    {
        auto* undo = child<TopButton>("tbtnUndo");
        // Enabled by hand, as the history may be empty at this point. Nothing is really undone:
        // the bar's link to the document area was cut in initTestCase().
        undo->setEnabled(true);
        QSignalSpy actions(bar(), &TopEditTool::signal_mainAct);
        QTest::mousePress(undo, Qt::LeftButton);
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions[0][0].toInt(), int(ACT_EDIT_UNDO));
        // The press already sends the action, and the button does not stay down. The release that
        // follows must not send it a second time.
        QVERIFY(!undo->isDown());
        QTest::mouseRelease(undo, Qt::LeftButton);
        QCOMPARE(actions.size(), 1);
        auto* redo = child<TopButton>("tbtnRedo");
        redo->setEnabled(true);
        QTest::mousePress(redo, Qt::LeftButton);
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[1][0].toInt(), int(ACT_EDIT_REDO));
    }

    void theBarsOwnActionsCarryTheirIds()
    {
        QSignalSpy actions(bar(), &TopEditTool::signal_mainAct);
        bar()->on_LockAct(true);
        bar()->on_LockAct(false);
        bar()->on_ToCenterAct();
        bar()->on_ObjZoomInAct();
        bar()->on_ObjZoomOutAct();
        bar()->on_fillSetup(false);
        bar()->on_arraySetup(false);
        bar()->on_ArrayAct(true);
        QList<int> ids;
        for (const QList<QVariant>& call : actions)
            ids << call[0].toInt();
        // The slots are called directly, and the ids must come in the order of the calls. The two
        // array slots both send ACT_EDIT_ARRAY.
        QCOMPARE(ids, (QList<int>{ACT_EDIT_WHLOCK, ACT_EDIT_WHUNLOCK, ACT_EDIT_TOORIGIN, ACT_EDIT_ENLARGE,
                                  ACT_EDIT_SHRINK, ACT_EDIT_FILL, ACT_EDIT_ARRAY, ACT_EDIT_ARRAY}));
    }

    void theGroupButtonTriggersTheGroupAction()
    {
        QSignalSpy others(window(), &MainWindow::signal_othersAct);
        auto* group = child<TopButton>("tbtnGroup");
        // Button and action are enabled by hand, since an earlier selection may have left them
        // off. The action's id leaves through the window's signal_othersAct, not through the bar's
        // signal_mainAct.
        group->setEnabled(true);
        bar()->groupAction()->setEnabled(true);
        QTest::mousePress(group, Qt::LeftButton);
        QCOMPARE(others.size(), 1);
        QCOMPARE(others[0][0].toInt(), int(ACT_EDIT_GROUP));
    }

    void theFillSwitchFillsAndClearsTheSelection()
    {
        std::shared_ptr<ShapeEntity> shape = editor_test::rect(0, 0, 10, 10);
        showShapes({shape}, {0});
        auto* fill = child<QCheckBox>("chkbFill");
        QVERIFY(!fill->isChecked());
        bar()->on_FillAct(true);
        // The shape is fetched from the document again after each change. Its fill is compared at
        // once, whereas the check box follows through a later refresh and is waited for.
        std::shared_ptr<ShapeEntity> filled = scene()->m_doc->getShapeList().front();
        QVERIFY(filled->getFillParam().isFillEnabled());
        QTRY_VERIFY(fill->isChecked());
        QVERIFY(fill->isEnabled());
        bar()->on_FillAct(false);
        QVERIFY(!scene()->m_doc->getShapeList().front()->getFillParam().isFillEnabled());
        QTRY_VERIFY(!fill->isChecked());
    }

    void theMainMenuHasItsEntries()
    {
        QMenu* menu = bar()->mainMenu();
        QVERIFY(menu != nullptr);
        QCOMPARE(child<TopButton>("tbtnFile")->menu(), menu);
        QCOMPARE(entries(menu), (QStringList{"Document", "View", "Language", "Advanced", "-", "Transform(Ctrl+T)",
                                             "System settings", "Shortcut key", "Device information", "About"}));
        // The ids are written as numbers and not by their names, so a change in the numbering
        // shows up here.
        QCOMPARE(entries(subMenu(menu, 0)), (QStringList{"New(Ctrl+N)=1", "Open(Ctrl+O)=2", "Save(Ctrl+S)=3",
                                                         "Save as(Ctrl+Shift+S)=4"}));
        QCOMPARE(entries(subMenu(menu, 1)), (QStringList{"Ruler=82", "Grid=81"}));
        QCOMPARE(entries(subMenu(menu, 2)), (QStringList{"Chinese=85", "English=86", "German=87", "French=88",
                                                         "Italian=89", "Spanish=90", "Polish=91"}));
        QCOMPARE(entries(subMenu(menu, 3)), (QStringList{"Area=95", "Laser=96", "Port=97", "Indicator light=98",
                                                         "Other=99", "Material parameters=94"}));
        const UiParam settings = UiParamMgr::instance()->get();
        QVERIFY(bar()->rulerAction()->isCheckable());
        // The check marks of ruler and grid come from the stored settings, so they are compared
        // with the settings and not with fixed values.
        QCOMPARE(bar()->rulerAction()->isChecked(), settings.showRuler);
        QCOMPARE(bar()->gridAction()->isChecked(), settings.showGrid);
        QVERIFY(bar()->englishAction()->isChecked());
        QVERIFY(!bar()->chineseAction()->isChecked());
    }

    void newGoesToTheMainActionsAndOpenToTheOthers()
    {
        QMenu* file = subMenu(bar()->mainMenu(), 0);
        QSignalSpy main(window(), &MainWindow::signal_mainAct);
        QSignalSpy others(window(), &MainWindow::signal_othersAct);
        // Save as on a document that was never saved would ask for a file; Grid is harmless.
        subMenu(bar()->mainMenu(), 1)->actions()[1]->trigger();
        // Grid leaves through signal_othersAct and New through signal_mainAct. Both spies are
        // counted after each step, so an entry that sends on both signals is noticed.
        QCOMPARE(others.size(), 1);
        QCOMPARE(others[0][0].toInt(), int(ACT_VIEW_GRID));
        QCOMPARE(main.size(), 0);
        // New opens a document; the one that was current stays open beside it.
        const int tabs = window()->docViewDock()->titlePairs().size();
        file->actions()[0]->trigger();
        QCOMPARE(main.size(), 1);
        QCOMPARE(main[0][0].toInt(), int(ACT_FILE_NEW));
        QCOMPARE(others.size(), 1);
        QTRY_COMPARE(window()->docViewDock()->titlePairs().size(), tabs + 1);
        // The bar must have moved on to the new document. It stays current, so the tests that
        // follow work on it through scene().
        QTRY_COMPARE(bar()->docScene(), scene());
        // The grid is shown as before.
        subMenu(bar()->mainMenu(), 1)->actions()[1]->trigger();
    }

    void theLanguageEntryOfTheSettingIsChecked_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("checked");  // index in the language menu, -1 none
        QTest::newRow("French") << "tr_french" << 3;
        QTest::newRow("Polish") << "tr_polish" << 6;
        // No language entry stands for this setting. The index -1 equals no position in the loop,
        // so all entries have to be unchecked.
        QTest::newRow("unknown") << "tr_klingon" << -1;
    }
    void theLanguageEntryOfTheSettingIsChecked()
    {
        QFETCH(QString, language);
        QFETCH(int, checked);
        UiParam settings = UiParamMgr::instance()->get();
        const UiParam kept = settings;
        settings.currentLang = language.toStdString();
        UiParamMgr::instance()->set(settings);
        // The check mark is set when the menu is built, so a changed setting shows only after a
        // rebuild. The texts stay English, because setCurrentLanguage() is not called.
        bar()->createMainMenu();
        const QList<QAction*> languages = subMenu(bar()->mainMenu(), 2)->actions();
        for (int i = 0; i < languages.size(); ++i)
            QCOMPARE(languages[i]->isChecked(), i == checked);
        // Puts the setting back and builds the menu once more, so that English is checked again
        // for later tests.
        UiParamMgr::instance()->set(kept);
        bar()->createMainMenu();
    }

    void theDialogEntriesRunTheInstalledDialogs()
    {
        QList<QPair<int, QWidget*>> runs;
        for (auto dialog : {TopEditTool::MenuDialog::ShortcutKeys, TopEditTool::MenuDialog::DeviceSettings,
                            TopEditTool::MenuDialog::About})
            TopEditTool::setDialogRunner(dialog, [&runs, dialog](QWidget* parent) { runs << qMakePair(int(dialog), parent); });
        // The three dialog entries close the menu.
        const QList<QAction*> top = bar()->mainMenu()->actions().mid(bar()->mainMenu()->actions().size() - 3);
        top[0]->trigger();
        top[1]->trigger();
        top[2]->trigger();
        QCOMPARE(runs.size(), 3);
        // The first two dialogs get the main window as parent, while About is run with none.
        QCOMPARE(runs[0], qMakePair(int(TopEditTool::MenuDialog::ShortcutKeys), static_cast<QWidget*>(window())));
        QCOMPARE(runs[1], qMakePair(int(TopEditTool::MenuDialog::DeviceSettings), static_cast<QWidget*>(window())));
        QCOMPARE(runs[2], qMakePair(int(TopEditTool::MenuDialog::About), static_cast<QWidget*>(nullptr)));
        // The runners are kept by the class and refer to the local list runs, so they have to be
        // removed before this function ends.
        for (auto dialog : {TopEditTool::MenuDialog::ShortcutKeys, TopEditTool::MenuDialog::DeviceSettings,
                            TopEditTool::MenuDialog::About})
            TopEditTool::setDialogRunner(dialog, {});
        top[2]->trigger();  // nothing installed: nothing happens
        QCOMPARE(runs.size(), 3);
    }

    // The main menu's entries are made when it is first dropped down, not with the bar: a press on
    // the File button shows the menu with its entries, and they send their ids.
    void theMainMenuGetsItsEntriesWhenFirstDroppedDown()
    {
        // A language change builds the menus anew, as the bar's construction does.
        bar()->notifyLanguage();
        auto* file = child<TopButton>("tbtnFile");
        QVERIFY(file->menu() != nullptr);
        // The button already has its menu, but an empty one. The menu is asked of the button here,
        // because bar()->mainMenu() gives it with its entries, as the language test shows right
        // after a change.
        QVERIFY(file->menu()->actions().isEmpty());

        QStringList seen;
        // Queued before the press, so that it runs from the event loop while the menu is open,
        // reads the entries and closes it again. If no menu is open by then, seen stays empty and
        // the comparison below fails.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            seen = entries(menu);
            QTest::keyClick(menu, Qt::Key_Escape);
            if (menu->isVisible())
                menu->close();
        });
        QTest::mousePress(file, Qt::LeftButton);
        QTest::mouseRelease(file, Qt::LeftButton);
        const QStringList shown{"Document", "View",         "Language",           "Advanced", "-", "Transform(Ctrl+T)",
                                "System settings", "Shortcut key", "Device information", "About"};
        QCOMPARE(seen, shown);
        // The entries stay in the menu after it has closed, and they are the ones triggered below.
        QCOMPARE(entries(file->menu()), shown);

        QSignalSpy others(window(), &MainWindow::signal_othersAct);
        QMenu* view = subMenu(file->menu(), 1);
        QVERIFY(view != nullptr);
        view->actions()[1]->trigger();
        QCOMPARE(others.size(), 1);
        QCOMPARE(others[0][0].toInt(), int(ACT_VIEW_GRID));
        // The grid is shown as before.
        view->actions()[1]->trigger();
    }

    // The entries' pictures are read when a menu first draws them, not when the bar is made:
    // each is still the theme's picture, at every size the menu may ask for.
    void theButtonMenusShowTheThemesPictures()
    {
        // Each menu is listed with its picture files in the order of its entries. The sizes are
        // compared before the loop over the entries, as both lists are read with the same index.
        const struct {
            QMenu* menu;
            QStringList pictures;
        } menus[] = {
            {bar()->alignMenu(),
             {"align_left.png", "align_horizontal_center.png", "align_right.png", "align_top.png",
              "align_vertical_center.png", "align_bottom.png"}},
            {bar()->flipMenu(), {"FlipIcon_Horizontal.png", "FlipIcon_Vertical.png"}},
            {bar()->combineMenu(), {"MergeShapesIcon.png", "IntersectShapesIcon.png", "ExcludeTopIcon.png"}},
            {bar()->arrayMenu(), {"arrayRectangle.png", "arrayCircular.png"}},
            {bar()->outlineMenu(), {"ACT_EDIT_OFFSET.png", "ACT_EDIT_OUTOFFSET.png"}},
            {bar()->groupMenu(), {"ACT_EDIT_GROUP.png", "ACT_EDIT_UNGROUP.png"}},
        };
        for (const auto& entry : menus) {
            const QList<QAction*> actions = entry.menu->actions();
            QCOMPARE(actions.size(), entry.pictures.size());
            for (int i = 0; i < actions.size(); ++i) {
                const QIcon theme(ternvale::Theme_ImageFilePath(entry.pictures[i]));
                QVERIFY2(!theme.isNull(), qPrintable(entry.pictures[i]));
                QVERIFY2(!actions[i]->icon().isNull(), qPrintable(entry.pictures[i]));
                // The pictures are compared pixel by pixel at three sizes, so an icon that is
                // right at one size and scaled differently at another does not pass.
                for (const int side : {16, 24, 48})
                    QVERIFY2(actions[i]->icon().pixmap(side, side).toImage() == theme.pixmap(side, side).toImage(),
                             qPrintable(QString("%1 at %2 px").arg(entry.pictures[i]).arg(side)));
            }
        }
    }

    void theButtonMenusCarryTheirIds()
    {
        QCOMPARE(entries(bar()->alignMenu()), (QStringList{"Align left=57", "Horizontal center=65", "Right align=58",
                                                           "Top align=59", "Vertical center=64", "Bottom align=60"}));
        QCOMPARE(entries(bar()->flipMenu()), (QStringList{"Horizontal flip=49", "Vertical flip=50"}));
        QCOMPARE(entries(bar()->combineMenu()),
                 (QStringList{"Merge graphics=103", "Graphic intersection=102", "Exclude top layer=104"}));
        // The material test array needs the OEM's capability, which the base OEM does not grant.
        QCOMPARE(entries(bar()->arrayMenu()), (QStringList{"Rectangular=115", "Circular=116"}));
        QCOMPARE(entries(bar()->outlineMenu()), (QStringList{"Inner contour=28", "Outer contour=108"}));
        QCOMPARE(entries(bar()->groupMenu()), (QStringList{"Group(Ctrl+G)=19", "UnGroup(Ctrl+U)=20"}));
        // The button and the bar have to hold the very same menu object. A rebuild that renews
        // only one of them would leave the button with the old entries.
        QCOMPARE(child<TopButton>("tbtnAlign")->menu(), bar()->alignMenu());
        QCOMPARE(child<TopButton>("tbtnInvert")->menu(), bar()->flipMenu());
        QCOMPARE(child<TopButton>("tbtnMerge")->menu(), bar()->combineMenu());
        QCOMPARE(child<TopButton>("tbtnArray")->menu(), bar()->arrayMenu());
        QCOMPARE(child<TopButton>("tbtnOutline")->menu(), bar()->outlineMenu());
        QVERIFY(child<TopButton>("tbtnGroup")->actions().contains(bar()->groupAction()));
        // isHidden() tells that the button itself was hidden, which does not depend on whether the
        // bar is on screen.
        QVERIFY(child<TopButton>("tbtnArrangement")->isHidden());
    }

    void theLockButtonShowsTheClosedLockWhileLocked()
    {
        auto* lock = child<QPushButton>("btnLockWH");
        QTRY_VERIFY(!lock->icon().isNull());  // set 50 ms after construction
        const int side = lock->iconSize().width();
        // The icon holds both pictures, On for locked and Off for unlocked, so both can be read
        // without pressing the button.
        const QImage locked = lock->icon().pixmap(side, QIcon::Selected, QIcon::On).toImage();
        const QImage unlocked = lock->icon().pixmap(side, QIcon::Selected, QIcon::Off).toImage();
        const QString lockPath = ternvale::Theme_ImageFilePath("lock_select.png");
        const QString unlockPath = ternvale::Theme_ImageFilePath("unlock_select.png");
        // Two missing pictures would compare as equal, so it is first made sure that there is one.
        // The last check tells the two locks apart for the same reason.
        QVERIFY(!ternvale::LookupPixmap(lockPath, side, side)->isNull());
        QCOMPARE(locked, ternvale::LookupPixmap(lockPath, side, side)->toImage());
        QCOMPARE(unlocked, ternvale::LookupPixmap(unlockPath, side, side)->toImage());
        QVERIFY(locked != unlocked);
    }

    void aLanguageChangeRebuildsTextsAndMenusOnce()
    {
        UiParam settings = UiParamMgr::instance()->get();
        settings.currentLang = "tr_chs";
        UiParamMgr::instance()->set(settings);
        CUiPropertyObj::setCurrentLanguage("tr_chs");
        QCOMPARE(child<TopButton>("tbtnUndo")->getLabel(), QString("撤销"));
        // Ten is the number of entries the English menu has as well: the rebuild replaces the
        // entries and does not add to them.
        QCOMPARE(entries(bar()->mainMenu()).size(), 10);
        QCOMPARE(entries(bar()->mainMenu())[0], QString("文件"));
        QVERIFY(bar()->chineseAction()->isChecked());
        QCOMPARE(entries(bar()->combineMenu()).size(), 3);
        QCOMPARE(edit("ledtRotate")->toolTip(), QString("范围：0 - 360"));
        // Sizes are set at once after a change; the File button then has no text to measure.
        QCOMPARE(child<TopButton>("tbtnFile")->minimumWidth(), int(1.5 * ternvale::CalcOneEmSize()));

        // Back to English, which the other tests expect, and at the same time a second rebuild for
        // the checks below.
        settings.currentLang = "tr_en";
        UiParamMgr::instance()->set(settings);
        CUiPropertyObj::setCurrentLanguage("tr_en");
        QCOMPARE(child<TopButton>("tbtnUndo")->getLabel(), QString("Undo"));
        QCOMPARE(entries(bar()->mainMenu())[0], QString("Document"));
        QVERIFY(bar()->englishAction()->isChecked());
        QCOMPARE(child<QLabel>("label_UserId")->text(), QString("Not logged in"));
        // A press on Undo still sends exactly one action.
        QSignalSpy actions(bar(), &TopEditTool::signal_mainAct);
        auto* undo = child<TopButton>("tbtnUndo");
        undo->setEnabled(true);
        QTest::mousePress(undo, Qt::LeftButton);
        // A rebuild that connected the button once more would send two actions here.
        QCOMPARE(actions.size(), 1);
    }

    void theScreenshotsInBothLanguages()
    {
        std::shared_ptr<ShapeEntity> shape = editor_test::rect(5, 5, 12.5, 20);
        showShapes({shape, editor_test::rect(30, 5, 10, 10)}, {0});
        const DocSceneHandle current = scene();
        // The pictures are taken of a bar made for the purpose, not of the one in the window. It
        // therefore has to be given the theme, its enabled state and the document, which are set
        // step by step below.
        const QStringList wrong = AppScreens::saveInBothLanguages("TopEditTool", [current] {
            auto tool = std::make_unique<TopEditTool>();
            // The application's theme, as the application applies it.
            QMap<QString, QString> variables;
            // Loading the style also fills variables, from which the next line takes the text
            // colours, so the order matters.
            tool->setStyleSheet(ternvale::loadStyleFile(ternvale::Theme_QssFilePath("main.qss"), &variables));
            tool->setPalette(ternvale::themeTextPalette(tool->palette(), variables));
            tool->setItemEnabled(true);
            tool->on_currentDoc_changed(current);
            tool->on_ShowAccount(QString(), QString());
            tool->resize(1600, tool->sizeHint().height());
            // The pictures and square buttons are set once the bar is laid out.
            tool->show();
            if (!QTest::qWaitForWindowExposed(tool.get()))
                qWarning("tool bar not exposed");
            TopEditTool* shown = tool.get();
            // The lock's icon and the buttons' pictures arrive some time after construction. The
            // condition is tried again until the lock has its icon and each button that names a
            // picture shows one.
            const bool ready = QTest::qWaitFor([shown] {
                const auto* lock = shown->findChild<QPushButton*>("btnLockWH");
                if (lock == nullptr || lock->icon().isNull())
                    return false;
                for (TopButton* button : shown->findChildren<TopButton*>())
                    if (!button->pixmapName().isEmpty() &&
                        (button->iconLabel()->pixmap() == nullptr || button->iconLabel()->pixmap()->isNull()))
                        return false;
                return true;
            });
            // Only a warning: the bar is returned in any case, and missing pictures are caught by
            // the comparison of the screenshots or by the check at the end.
            if (!ready)
                qWarning("tool bar pictures not in place");
            return tool;
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
        // The pictures of the buttons are in place.
        TopEditTool tool;
        tool.setStyleSheet(ternvale::loadStyleFile(ternvale::Theme_QssFilePath("main.qss")));
        tool.show();
        // Unlike the wait above, this one fails the test and names the button. Buttons without a
        // picture name are passed over, as they have nothing to show.
        for (TopButton* button : tool.findChildren<TopButton*>()) {
            if (!button->pixmapName().isEmpty())
                QTRY_VERIFY2(button->iconLabel()->pixmap() != nullptr && !button->iconLabel()->pixmap()->isNull(),
                             qPrintable(button->objectName()));
        }
    }
};

APP_TEST_MAIN(TopEditToolTest)
#include "topEditToolTest.moc"
