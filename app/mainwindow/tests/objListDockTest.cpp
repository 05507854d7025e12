// The object list over a real document scene: rows follow additions and removals keeping the
// widgets of unchanged objects, reordering (also of a selection with gaps), selection both
// ways, the toggles, the context menu's entries, the row names and the screenshots.
#include "mainwindow/ObjListDock.h"

#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "editor/tests/editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "widgets/CInputDialog.h"
#include "widgets/ShapeItemWidget.h"

#include "shape/circleEntity.h"
#include "shape/groupEntity.h"
#include "shape/imageEntity.h"
#include "shape/pointEntity.h"
#include "shape/qrcodeEntity.h"
#include "shape/textEntity.h"

#include <QLabel>
#include <QListWidget>

namespace {

// Looks the source text up in the translation context "ObjListDock", so the expected row texts
// hold in whatever language is installed; with no translation, Qt returns the source text itself.
QString typeName(const char* source)
{
    return QCoreApplication::translate("ObjListDock", source);
}

// A document, its view and scene, and the list following the scene.
struct ListFixture {
    // The order matters: the document's notices are connected first, the scene is attached to the
    // view and reads the document, and only then does a new list get the scene to follow.
    ListFixture()
    {
        editor_test::connectDocumentNotices();
        scene = DocSceneHandle(new DocScene(doc, &view, nullptr));
        view.setScene(scene.data());
        scene->readDocumentObject({});
        dock = std::make_unique<ObjListDock>();
        dock->on_currentDoc_changed(scene);
    }
    ~ListFixture()
    {
        // The list goes first, while the scene it follows still exists. The view then lets go of
        // the scene before the members are destroyed, since the handle, declared after the view,
        // is released before it.
        dock.reset();
        view.setScene(nullptr);
    }
    // Puts the shapes in the document without leaving an undo step, then tells the list by hand.
    // This is the path of newly added shapes, on which a text loses its name; OnDocumentOpened is
    // the one that keeps names.
    void add(const ShapeList& shapes)
    {
        doc->addShape(shapes);
        doc->actionMgr().clearHistory();
        dock->OnShapeAdded(false);
    }
    QListWidget* list() const { return dock->findChild<QListWidget*>("list_objList"); }
    ShapeItemWidget* row(int i) const
    {
        // The cast gives null for a row without such a widget, and name() uses the result
        // unchecked, so i has to be a valid row.
        return qobject_cast<ShapeItemWidget*>(list()->itemWidget(list()->item(i)));
    }
    // The full name: the label elides it to fit, its tool tip holds it whole.
    QString name(int i) const { return row(i)->findChild<QLabel*>("label_name")->toolTip(); }
    QString rowNames() const
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << name(i);
        return names.join(",");
    }
    // Takes the widgets' addresses as they are now, so that two such lists show whether a row kept
    // its widget or got a new one.
    std::vector<ShapeItemWidget*> rows() const
    {
        std::vector<ShapeItemWidget*> out;
        for (int i = 0; i < list()->count(); ++i)
            out.push_back(row(i));
        return out;
    }
    // The tests hold shapes, while the scene works on interactive objects: this finds the object
    // for a shape in the scene's current list.
    QSharedPointer<InteractiveObject> object(const std::shared_ptr<ShapeEntity>& s) const
    {
        return DocScene::findObjectByShape(scene->objList(), s);
    }

    // Members are destroyed in reverse order, so the document and the view outlive the scene built
    // on them.
    std::shared_ptr<QovDoc> doc = std::make_shared<QovDoc>();
    DocView view;
    DocSceneHandle scene;
    std::unique_ptr<ObjListDock> dock;
};

// All five lie on the same spot, as only their order and names count here. Until something is
// moved, the index in this list is also the row: shapes[3] is "d" in row 3.
ShapeList fiveRects()
{
    ShapeList shapes;
    for (const char* n : {"a", "b", "c", "d", "e"})
        shapes.push_back(editor_test::rect(0, 0, 5, 5, n));
    return shapes;
}

}  // namespace

class ObjListDockTest : public QObject {
    Q_OBJECT

private slots:
    void rowWidgetsSurviveAddAndRemove()
    {
        ListFixture f;
        const ShapeList abc{editor_test::rect(0, 0, 5, 5, "a"), editor_test::rect(10, 0, 5, 5, "b"),
                            editor_test::rect(20, 0, 5, 5, "c")};
        f.add(abc);
        QCOMPARE(f.rowNames(), QString("a,b,c"));
        const auto before = f.rows();

        f.add({editor_test::rect(30, 0, 5, 5, "d")});
        QCOMPARE(f.rowNames(), QString("a,b,c,d"));
        const auto afterAdd = f.rows();
        // Compares addresses over the three old rows only. The name check above has already ended
        // the test if there were fewer rows now, so the second range is long enough.
        QVERIFY(std::equal(before.begin(), before.end(), afterAdd.begin()));

        f.scene->removeObj({f.object(abc[1])});  // the scene tells the list itself
        QCOMPARE(f.rowNames(), QString("a,c,d"));
        const auto afterRemove = f.rows();
        // With b gone from row 1, the widgets of the old rows 0, 2 and 3 must now stand in rows 0,
        // 1 and 2.
        QCOMPARE(afterRemove[0], afterAdd[0]);
        QCOMPARE(afterRemove[1], afterAdd[2]);
        QCOMPARE(afterRemove[2], afterAdd[3]);
        // Whatever an update did with the marks, each row left must end with 0.
        for (ShapeItemWidget* row : afterRemove)
            QCOMPARE(row->m_listMark, 0);

        // A new document rebuilds the rows; without a document the list is empty.
        f.dock->on_currentDoc_changed(DocSceneHandle());
        QCOMPARE(f.list()->count(), 0);
    }

    void reorderMovesTheSelectedRows_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("order");
        // b and d selected: a gap between them.
        QTest::newRow("up") << int(MoveUpMenu) << "b,a,d,c,e";
        // Each selected row changes places with its unselected neighbour: b with c and d with e,
        // so a,b,c,d,e becomes a,c,b,e,d. The gap does not close.
        QTest::newRow("down") << int(MoveDownMenu) << "a,c,b,e,d";
        // At either end the selected rows come together but keep their own order, b before d.
        QTest::newRow("top") << int(MoveTopMenu) << "b,d,a,c,e";
        QTest::newRow("bottom") << int(MoveBottomMenu) << "a,c,e,b,d";
        // A number that is none of the four commands must leave the order alone.
        QTest::newRow("other value") << 99 << "a,b,c,d,e";
    }

    void reorderMovesTheSelectedRows()
    {
        QFETCH(int, command);
        QFETCH(QString, order);
        ListFixture f;
        const ShapeList shapes = fiveRects();
        f.add(shapes);
        f.scene->setItemsSelected({f.object(shapes[1]), f.object(shapes[3])}, true);
        const auto before = f.rows();
        f.dock->OnShapeReorder(command);
        QCOMPARE(f.rowNames(), order);
        // A row whose object stayed keeps its widget.
        const auto after = f.rows();
        for (size_t i = 0; i < after.size(); ++i) {
            // Compares row by row, so it covers objects that are still at the same index: only e
            // after "up", only a after "down", and all five for the unknown command.
            if (after[i]->object() == before[i]->object())
                QCOMPARE(after[i], before[i]);
            QCOMPARE(after[i]->m_listMark, 0);
            // The selection has to travel with the objects: the list's item and the shape in the
            // same row must agree after the move.
            QCOMPARE(f.list()->item(int(i))->isSelected(), after[i]->object()->sdk_shape()->isSelected());
        }
    }

    void rowsFollowTheScenesOwnMove()
    {
        ListFixture f;
        const ShapeList shapes = fiveRects();
        f.add(shapes);
        // c and d are neighbours this time, so they move as a block: b, which was above them, ends
        // up below both.
        f.scene->setItemsSelected({f.object(shapes[2]), f.object(shapes[3])}, true);
        f.scene->moveSelectedObjsUp();
        // Delivers anything the move has posted before the rows are read.
        QCoreApplication::processEvents();
        // The rows are checked twice: against the scene's own order, which shows that the two
        // agree, and against the literal order, which shows that the move itself was right.
        QStringList sceneOrder;
        for (const auto& o : f.scene->objList())
            sceneOrder << QString::fromStdString(o->sdk_shape()->name);
        QCOMPARE(f.rowNames(), sceneOrder.join(","));
        QCOMPARE(f.rowNames(), QString("a,c,d,b,e"));
    }

    void selectionGoesBothWays()
    {
        ListFixture f;
        const ShapeList shapes = fiveRects();
        f.add(shapes);
        f.scene->setItemsSelected({f.object(shapes[4])}, true);  // the scene calls back
        QVERIFY(f.list()->item(4)->isSelected());
        // The selection is held in two places, the list's item and the row's widget, and both must
        // follow the scene.
        QVERIFY(f.row(4)->selected());
        QVERIFY(!f.list()->item(0)->isSelected());

        // Selecting an item in the list adds to the selection: e, selected by the scene before,
        // must stay selected.
        f.list()->item(1)->setSelected(true);  // the list tells the scene
        QVERIFY(shapes[1]->isSelected());
        QVERIFY(shapes[4]->isSelected());
        f.list()->clearSelection();
        QVERIFY(!shapes[1]->isSelected() && !shapes[4]->isSelected());
    }

    void togglesActOnTheRowOrTheSelection()
    {
        ListFixture f;
        const ShapeList shapes = fiveRects();
        f.add(shapes);
        // The toggle of an unselected row makes its object the only selection.
        f.scene->setItemsSelected({f.object(shapes[0]), f.object(shapes[1])}, true);
        // Row 3 is outside the selection of a and b, so the lock reaches d alone and the selection
        // moves to it.
        f.dock->LockShapeItem(f.row(3), true);
        QVERIFY(f.object(shapes[3])->isLock());
        QVERIFY(!f.object(shapes[0])->isLock());
        QVERIFY(shapes[3]->isSelected() && !shapes[0]->isSelected());
        // The toggle of a selected row acts on the whole selection.
        f.scene->setItemsSelected({f.object(shapes[0]), f.object(shapes[1])}, true);
        // Row 0 belongs to the selection, so b is hidden along with a although only a's row was
        // used; c, outside it, stays visible.
        f.dock->HiddenShapeItem(f.row(0), true);
        QVERIFY(!f.object(shapes[0])->isItemVisible());
        QVERIFY(!f.object(shapes[1])->isItemVisible());
        QVERIFY(f.object(shapes[2])->isItemVisible());
    }

    void menuEntriesFollowTheSelection()
    {
        ListFixture f;
        const ShapeList shapes = fiveRects();
        f.add(shapes);
        QVERIFY(f.dock->menuEntries().empty());
        f.scene->setItemsSelected({f.object(shapes[0])}, true);
        // With a locked, the menu for it alone must offer unlocking and not locking.
        f.scene->lockObjs({f.object(shapes[0])});
        // Collects only the command numbers, and asks for the entries anew at each call, so it can
        // be used again after the selection has changed.
        auto values = [&f] {
            QList<int> out;
            for (const auto& e : f.dock->menuEntries())
                out << e.second;
            return out;
        };
        // The move entries do not depend on the position: a is already the first row and is still
        // offered up and top.
        QCOMPARE(values(), QList<int>({ObjListUnlock, ObjListRemove, ObjListMoveUp, ObjListMoveTop, ObjListMoveDown,
                                       ObjListMoveBottom, ObjListRename}));
        f.scene->setItemsSelected({f.object(shapes[0]), f.object(shapes[1])}, true);
        // One object is locked and the other is not, so both lock and unlock appear. Rename is
        // left out, as it is offered here for a single object only.
        QCOMPARE(values(), QList<int>({ObjListLock, ObjListUnlock, ObjListRemove, ObjListMoveUp, ObjListMoveTop,
                                       ObjListMoveDown, ObjListMoveBottom}));

        // Rename through the input box; a cancelled box changes nothing.
        f.scene->setItemsSelected({f.object(shapes[2])}, true);
        // Answers in place of the user. A result of 2 takes the text over; with 1, further down,
        // the text is dropped even though the function has filled it in.
        CInputDialog::setAnswerFunction([](const CInputDialog::InputSet&, QString& text) {
            text = "renamed";
            return 2;
        });
        f.dock->runMenuCommand(ObjListRename, "Rename");
        QCOMPARE(f.name(2), QString("renamed"));
        CInputDialog::setAnswerFunction([](const CInputDialog::InputSet&, QString& text) {
            text = "not taken";
            return 1;
        });
        f.dock->runMenuCommand(ObjListRename, "Rename");
        QCOMPARE(f.name(2), QString("renamed"));
        // The answer function is set for the class, not for one box, so it is taken away again
        // before other tests run.
        CInputDialog::setAnswerFunction({});

        // The renamed object is still the selected one, so the delete key removes what was c.
        f.dock->on_list_objList_deleteKeyPressed();
        QCOMPARE(f.rowNames(), QString("a,b,d,e"));
    }

    void rowNamesComeFromTheContent()
    {
        ListFixture f;
        auto text = std::make_shared<TextEntity>("", L"HELLO");
        text->generateLogicPath();
        auto named = std::make_shared<TextEntity>("kept", L"HELLO");
        named->generateLogicPath();
        auto fed = std::make_shared<TextEntity>("", L"FED");
        // With this switched on, the row must show the type of the text and not its content "FED".
        fed->setDsEnabled(true);
        fed->generateLogicPath();
        auto qr = std::make_shared<QRcodeEntity>("", L"ABC");
        qr->generateLogicPath();
        // Makes a new point at each call, so that the two groups do not share a child.
        auto point = [] {
            auto p = std::make_shared<PointEntity>("p");
            p->generateLogicPath();
            return p;
        };
        auto circle = std::make_shared<CircleEntity>("c");
        // Six children, more than the row lists: the first four types appear, then "...". The
        // number in brackets still counts all six, and the circle is listed by its type although
        // it has the name "c".
        auto six = std::make_shared<GroupEntity>(
            ShapeList{std::make_shared<TextEntity>("", L"A"), std::make_shared<TextEntity>("", L"B"), circle,
                      editor_test::rect(0, 0, 2, 2), editor_test::line(0, 0, 3, 3), point()},
            "");
        // Exactly four children, the limit: all are listed and no "..." follows.
        auto four = std::make_shared<GroupEntity>(
            ShapeList{editor_test::rect(0, 0, 2, 2), editor_test::rect(3, 0, 2, 2), editor_test::line(0, 0, 3, 3), point()},
            "");
        auto picture = std::make_shared<ImageEntity>("has a name");
        GreyImage g;
        g.width = 4;
        g.height = 4;
        // One grey value for each of the 4 x 4 pixels.
        g.pixels.assign(16, 90);
        picture->setImage(g);
        picture->setImageRect(RectF2d(30, 0, 4, 4));
        // For a picture, the file's name without its folders wins over the name the shape was
        // given.
        picture->setFilePath("/home/user/pictures/logo.png");
        picture->generateLogicPath();
        for (const auto& s : ShapeList{six, four, picture})
            s->generateLogicPath();
        // A document as it was opened: the shapes keep their stored names.
        f.doc->addShape({text, named, fed, qr, six, four, picture});
        f.dock->OnDocumentOpened();

        const QString sep = ",";
        // The rows stand in the order in which the shapes were passed to addShape.
        const QStringList expected{
            "HELLO",
            "kept",
            typeName("文本"),
            typeName("二维码") + ": ABC",
            typeName("编组") + "(6): " + typeName("文本") + sep + typeName("文本") + sep + typeName("圆") + sep +
                typeName("矩形") + sep + "...",
            typeName("编组") + "(4): " + typeName("矩形") + sep + typeName("矩形") + sep + typeName("多段线") + sep +
                typeName("点"),
            "logo.png",
        };
        QCOMPARE(f.rowNames(), expected.join(","));

        // A text added by drawing or pasting loses its name: the row shows its content.
        auto drawn = std::make_shared<TextEntity>("drawn", L"NEW");
        drawn->generateLogicPath();
        f.add({drawn});
        // Seven shapes are there already, so the new one is in row 7.
        QCOMPARE(f.name(7), QString("NEW"));
        // The name is cleared in the shape itself, not just left out of the row.
        QVERIFY(drawn->name.empty());
    }

    void lightSourceText()
    {
        ListFixture f;
        const ShapeList shapes{editor_test::rect(0, 0, 5, 5, "none"), editor_test::rect(0, 0, 5, 5, "blue")};
        f.add(shapes);
        f.object(shapes[1])->setShapeProp("LightId", 2, false);
        // The property was set on the object directly, so the list is told of the change before
        // its texts are read.
        f.dock->OnShapeModified(8, false);
        // A rectangle whose light source was not touched reads as the red light; the value 2 reads
        // as the blue one.
        QCOMPARE(f.dock->GetTypeString(f.row(0)), QCoreApplication::translate("ObjListDock", "red light"));
        QCOMPARE(f.row(1)->findChild<QLabel*>("label_type")->text(), QCoreApplication::translate("ObjListDock", "blue light"));
        QCOMPARE(f.dock->GetTypeString(f.row(1)), QCoreApplication::translate("ObjListDock", "blue light"));
    }

    void screenshots()
    {
        ListFixture f;
        auto qr = std::make_shared<QRcodeEntity>("", L"ABC");
        qr->generateLogicPath();
        auto text = std::make_shared<TextEntity>("", L"Ternvale");
        text->generateLogicPath();
        f.add({editor_test::rect(0, 0, 5, 5, "Frame"), text, qr, editor_test::line(0, 0, 5, 5)});
        f.scene->setItemsSelected({f.object(qr)}, true);
        // The pictures show other docks: each call of the function below builds a new one on the
        // same scene, so its texts are made in the language then in force.
        f.dock->hide();
        const QStringList wrong = AppScreens::saveInBothLanguages("ObjListDock", [&f] {
            auto dock = std::make_unique<ObjListDock>();
            dock->resize(330, 300);
            dock->on_currentDoc_changed(f.scene);
            return dock;
        });
        // The document's own names (a text's content) are no catalogue texts.
        QCOMPARE(wrong, QStringList());
    }
};

APP_TEST_MAIN(ObjListDockTest)
#include "objListDockTest.moc"
