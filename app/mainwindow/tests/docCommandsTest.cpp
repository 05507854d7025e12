// The document area's command dispatch over real SDK documents: which id each slot carries out
// and with what, the home tab that takes only New and Open, the keyboard moves, turns and
// scaling, the fill command with its stored default, the contour and array dialogs that need a
// document, and the edit commands that remember their values across tabs.
#include "editor/tests/editorTestSupport.h"
#include "foundation/UiParamMgr.h"
#include "foundation/tests/appTestMain.h"
#include "mainwindow/DocCommandTable.h"
#include "mainwindow/DocViewDock.h"
#include "mainwindow/MainAct.h"
#include "modalWatcher.h"
#include "properties/ConvertDotlineDialog.h"
#include "properties/FillDialog.h"
#include "properties/OutlineDialog.h"
#include "widgets/ShortKeyId.h"
#include "widgets/tests/scriptedMessages.h"

#include "param/defaultParamMgr.h"
#include "qovlink/qovDirMgr.h"
#include "widgets/CInputDialog.h"
#include "mainwindow/tests/windowTestSupport.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <map>
#include <set>

namespace {

// Answers the one-line input boxes from a script, recording the text each one offered.
class ScriptedInput {
public:
    explicit ScriptedInput(QStringList answers) : m_answers(std::move(answers))
    {
        CInputDialog::setAnswerFunction([this](const CInputDialog::InputSet& set, QString& text) {
            m_offered << set.text;
            m_titles << set.title;
            if (m_answers.isEmpty())
                return int(CInputDialog::Negative);
            text = m_answers.takeFirst();
            return int(CInputDialog::Positive);
        });
    }
    ~ScriptedInput() { CInputDialog::setAnswerFunction({}); }
    QStringList offered() const { return m_offered; }
    QStringList titles() const { return m_titles; }

private:
    QStringList m_answers;
    QStringList m_offered;
    QStringList m_titles;
};

std::unique_ptr<DocViewDock> makeDock()
{
    auto dock = std::make_unique<DocViewDock>();
    dock->initialize();
    dock->resize(900, 520);
    return dock;
}

// A new document tab holding the shapes, all of them selected.
DocSceneHandle newDocWith(DocViewDock& dock, const ShapeList& shapes)
{
    if (!dock.createDoc(QString(), false))
        return {};
    const DocSceneHandle scene = dock.currentDoc();
    scene->m_doc->addShape(shapes);
    scene->m_doc->actionMgr().clearHistory();
    scene->setItemsSelected(scene->objList(), true);
    return scene;
}

QRectF selectionBox(const DocSceneHandle& scene)
{
    bool ok = false;
    const QRectF box = scene->selectedItemsBoundray(&ok);
    return ok ? box : QRectF();
}

bool near(double a, double b, double tolerance = 1e-3) { return std::fabs(a - b) <= tolerance; }

// Every id either slot could be given: the main actions, the shortcut ids and their neighbours.
std::vector<int> candidateIds()
{
    std::vector<int> ids;
    for (int id = 0; id <= 130; ++id)
        ids.push_back(id);
    for (int base : {0x1000, 0x2000, 0x3000}) {
        for (int id = base; id <= base + 0x20; ++id)
            ids.push_back(id);
    }
    ids.push_back(0x40001);
    return ids;
}

struct Expected {
    DocOp op;
    DocNeed need;
    int arg;
    double a;
    double b;
};

// The table both slots share, written out id by id; the slot-only entries come after.
std::map<int, Expected> sharedTable()
{
    using N = DocNeed;
    std::map<int, Expected> t = {
        {1, {DocOp::NewDoc, N::None, 0, 0, 0}},           {2, {DocOp::OpenDialog, N::None, 0, 0, 0}},
        {3, {DocOp::Save, N::None, 0, 0, 0}},             {4, {DocOp::SaveAs, N::None, 0, 0, 0}},
        {6, {DocOp::Close, N::None, 0, 0, 0}},            {12, {DocOp::Cut, N::Document, 0, 0, 0}},
        {13, {DocOp::Copy, N::Document, 0, 0, 0}},        {14, {DocOp::Paste, N::Document, 0, 0, 0}},
        {15, {DocOp::Redo, N::Document, 0, 0, 0}},        {16, {DocOp::Undo, N::Document, 0, 0, 0}},
        {17, {DocOp::Combine, N::Document, 0, 0, 0}},     {18, {DocOp::Split, N::Document, 0, 0, 0}},
        {19, {DocOp::Group, N::Document, 0, 0, 0}},       {20, {DocOp::Ungroup, N::Document, 0, 0, 0}},
        {21, {DocOp::Fill, N::Document, 0, 0, 0}},        {23, {DocOp::Show, N::Document, 0, 0, 0}},
        {24, {DocOp::Hide, N::Document, 0, 0, 0}},        {25, {DocOp::ToBezier, N::Selection, 0, 0, 0}},
        {26, {DocOp::Dotline, N::None, 0, 0, 0}},         {27, {DocOp::SplitText, N::Selection, 0, 0, 0}},
        {29, {DocOp::ArrayEdit, N::None, 1, 0, 0}},       {30, {DocOp::ArrayEdit, N::None, 0, 0, 0}},
        {34, {DocOp::RemoveCross, N::None, 0, 0, 0}},     {35, {DocOp::AutoConnect, N::None, 0, 0, 0}},
        {36, {DocOp::SequenceNext, N::Doc, 0, 0, 0}},     {37, {DocOp::SequencePrevious, N::Doc, 0, 0, 0}},
        {38, {DocOp::SequenceReset, N::Doc, 0, 0, 0}},    {40, {DocOp::ChangeText, N::None, 0, 0, 0}},
        {41, {DocOp::SelectAll, N::Document, 0, 0, 0}},   {42, {DocOp::ReverseSelection, N::Document, 0, 0, 0}},
        {43, {DocOp::RemoveSelection, N::Document, 0, 0, 0}}, {44, {DocOp::SelectByPen, N::Document, 0, 0, 0}},
        {45, {DocOp::Lock, N::Document, 0, 0, 0}},        {46, {DocOp::Unlock, N::Document, 0, 0, 0}},
        {47, {DocOp::UnlockAll, N::Document, 0, 0, 0}},   {48, {DocOp::MoveToOrigin, N::Document, 0, 0, 0}},
        {49, {DocOp::Mirror, N::Document, 0, 0, 0}},      {50, {DocOp::Mirror, N::Document, 1, 0, 0}},
        {51, {DocOp::PathOrder, N::None, 0, 0, 0}},       {52, {DocOp::ZoomIn, N::Document, 0, 0, 0}},
        {53, {DocOp::ZoomOut, N::Document, 0, 0, 0}},     {54, {DocOp::ViewWorkspace, N::Document, 0, 0, 0}},
        {55, {DocOp::ViewSelected, N::Document, 0, 0, 0}}, {56, {DocOp::ViewAll, N::Document, 0, 0, 0}},
        {57, {DocOp::Align, N::Document, 2, 0, 0}},       {58, {DocOp::Align, N::Document, 3, 0, 0}},
        {59, {DocOp::Align, N::Document, 0, 0, 0}},       {60, {DocOp::Align, N::Document, 1, 0, 0}},
        {61, {DocOp::Align, N::Document, 8, 0, 0}},       {62, {DocOp::Align, N::Document, 7, 0, 0}},
        {63, {DocOp::Align, N::Document, 6, 0, 0}},       {64, {DocOp::Align, N::Document, 5, 0, 0}},
        {65, {DocOp::Align, N::Document, 4, 0, 0}},       {66, {DocOp::Sort, N::Document, 0, 1.0, 0.4}},
        {67, {DocOp::Sort, N::Document, 0, -1.0, -0.4}},  {68, {DocOp::Sort, N::Document, 0, -0.4, -1.0}},
        {69, {DocOp::Sort, N::Document, 0, 0.4, 1.0}},    {100, {DocOp::WhLock, N::Document, 0, 0, 0}},
        {101, {DocOp::WhUnlock, N::Document, 0, 0, 0}},
        // Shortcut keys: the same commands as their actions, and the moves and turns.
        {0x2001, {DocOp::NewDoc, N::None, 0, 0, 0}},      {0x2002, {DocOp::OpenDialog, N::None, 0, 0, 0}},
        {0x2003, {DocOp::Save, N::None, 0, 0, 0}},        {0x2004, {DocOp::SaveAs, N::None, 0, 0, 0}},
        {0x3001, {DocOp::RemoveSelection, N::Document, 0, 0, 0}},
        {0x3002, {DocOp::Translate, N::Document, 0, 0, 1}},  {0x3003, {DocOp::Translate, N::Document, 0, 0, -1}},
        {0x3004, {DocOp::Translate, N::Document, 0, -1, 0}}, {0x3005, {DocOp::Translate, N::Document, 0, 1, 0}},
        {0x3006, {DocOp::Translate, N::Document, 1, 0, 1}},  {0x3007, {DocOp::Translate, N::Document, 1, 0, -1}},
        {0x3008, {DocOp::Translate, N::Document, 1, -1, 0}}, {0x3009, {DocOp::Translate, N::Document, 1, 1, 0}},
        {0x300a, {DocOp::MoveToOrigin, N::Document, 0, 0, 0}}, {0x300b, {DocOp::Rotate, N::Document, 0, -1, 0}},
        {0x300c, {DocOp::Rotate, N::Document, 0, 1, 0}},  {0x300d, {DocOp::Group, N::Document, 0, 0, 0}},
        {0x300e, {DocOp::Ungroup, N::Document, 0, 0, 0}}, {0x300f, {DocOp::Combine, N::Document, 0, 0, 0}},
        {0x3010, {DocOp::Split, N::Document, 0, 0, 0}},   {0x3011, {DocOp::Fill, N::Document, 0, 0, 0}},
        {0x3013, {DocOp::ToBezier, N::Selection, 0, 0, 0}}, {0x3014, {DocOp::SelectAll, N::Document, 0, 0, 0}},
        {0x3015, {DocOp::ReverseSelection, N::Document, 0, 0, 0}}, {0x3016, {DocOp::Copy, N::Document, 0, 0, 0}},
        {0x3017, {DocOp::Cut, N::Document, 0, 0, 0}},     {0x3018, {DocOp::Paste, N::Document, 0, 0, 0}},
        {0x3019, {DocOp::Undo, N::Document, 0, 0, 0}},    {0x301a, {DocOp::Redo, N::Document, 0, 0, 0}},
    };
    return t;
}

std::map<int, Expected> expectedTable(DispatchSlot slot)
{
    using N = DocNeed;
    std::map<int, Expected> t = sharedTable();
    if (slot == DispatchSlot::Main) {
        t[106] = {DocOp::Enlarge, N::Document, 0, 0, 0};
        t[107] = {DocOp::Shrink, N::Document, 0, 0, 0};
        t[0x301b] = {DocOp::KeyScale, N::Document, 0, 1, 0};
        t[0x301c] = {DocOp::KeyScale, N::Document, 0, -1, 0};
    } else {
        // Contours and array dialogs need a document like every other edit.
        t[28] = {DocOp::Contour, N::Document, 0, 0, 0};
        t[108] = {DocOp::Contour, N::Document, 1, 0, 0};
        t[102] = {DocOp::Styling, N::Document, 1, 0, 0};
        t[103] = {DocOp::Styling, N::Document, 2, 0, 0};
        t[104] = {DocOp::Styling, N::Document, 3, 0, 0};
        t[105] = {DocOp::Styling, N::Document, 4, 0, 0};
        t[115] = {DocOp::ArrayDialog, N::Document, 0, 0, 0};
        t[116] = {DocOp::ArrayDialog, N::Document, 1, 0, 0};
    }
    return t;
}

}  // namespace

class DocCommandsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // One document area for every test (it is costly to build): each test starts with only
    // the home tab open.
    std::unique_ptr<DocViewDock> m_dock;

    void resetKeyboardSettings()
    {
        UiParam settings = UiParamMgr::instance()->get();
        settings.keyboardSmallMoveStep = 0.5f;
        settings.keyboardLargeMoveStep = 10.0f;
        settings.keyboardRotate = 30.0f;
        settings.keyboardScale = 15.0f;
        settings.markType = 0;
        UiParamMgr::instance()->set(settings);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app_test::usePrivateHome(m_home));
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::docPath().getPathA())));
        editor_test::connectDocumentNotices();
        DOC_SUFFIX = "qazt";
        UNNAME_DOC_NAME = "Untitle";
        resetKeyboardSettings();
        m_dock = makeDock();
    }

    void cleanupTestCase() { m_dock.reset(); }

    void init() { resetKeyboardSettings(); }

    // Closes every document tab without questions.
    void cleanup()
    {
        for (const TitleWidgetPair& record : m_dock->titlePairs()) {
            const QString id = sceneIdOf(record.scene);
            if (id == m_dock->homeId())
                continue;
            record.scene->m_doc->content().setContentChanged_s(false);
            record.scene->m_doc->actionMgr().clearHistory();
            QVERIFY(m_dock->removeDoc(id));
        }
        QCOMPARE(m_dock->titlePairs().size(), 1);
    }

    // Each slot carries out exactly the ids of its table, with the operation, precondition and
    // arguments written there; every other id is ignored.
    void eachSlotCarriesOutItsTableAndIgnoresTheRest_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("main") << int(DispatchSlot::Main);
        QTest::newRow("others") << int(DispatchSlot::Others);
    }
    void eachSlotCarriesOutItsTableAndIgnoresTheRest()
    {
        QFETCH(int, slot);
        const auto which = static_cast<DispatchSlot>(slot);
        const std::map<int, Expected> table = expectedTable(which);
        for (int id : candidateIds()) {
            const std::optional<DocCommand> got = docCommandFor(id, which);
            const auto wanted = table.find(id);
            if (wanted == table.end()) {
                QVERIFY2(!got.has_value(), qPrintable(QStringLiteral("id 0x%1 is not ignored").arg(id, 0, 16)));
                continue;
            }
            QVERIFY2(got.has_value(), qPrintable(QStringLiteral("id 0x%1 is ignored").arg(id, 0, 16)));
            const QString where = QStringLiteral("id 0x%1").arg(id, 0, 16);
            QVERIFY2(got->op == wanted->second.op, qPrintable(where));
            QVERIFY2(got->need == wanted->second.need, qPrintable(where));
            QVERIFY2(got->arg == wanted->second.arg, qPrintable(where));
            QVERIFY2(near(got->a, wanted->second.a) && near(got->b, wanted->second.b), qPrintable(where));
        }
    }

    // With only the home tab, New makes a tab and Open shows the open dialog; no other id of
    // either slot opens anything, asks anything or adds a tab.
    void withOnlyTheHomeTabOnlyNewAndOpenAct()
    {
        DocViewDock* dock = m_dock.get();
        ScriptedMessages messages;
        ScriptedInput input({});
        ModalWatcher watcher;
        for (const auto slot : {DispatchSlot::Main, DispatchSlot::Others}) {
            for (int id : candidateIds()) {
                if (id == ACT_FILE_NEW || id == SK_FILE_NEW || id == ACT_FILE_OPEN || id == SK_FILE_OPEN)
                    continue;
                if (slot == DispatchSlot::Main)
                    dock->on_slot_mainAct(id);
                else
                    dock->on_slot_othersAct(id);
                QVERIFY2(watcher.seen().isEmpty(), qPrintable(QString::number(id)));
                QCOMPARE(dock->titlePairs().size(), 1);
                QVERIFY(dock->currentDoc() == nullptr);
            }
        }
        QVERIFY(messages.asked().isEmpty());
        QVERIFY(input.offered().isEmpty());

        dock->on_slot_othersAct(ACT_FILE_OPEN);
        QCOMPARE(watcher.seen(), QStringList{"DocPreviewDialog"});
        QCOMPARE(dock->titlePairs().size(), 1);
        dock->on_slot_mainAct(ACT_FILE_NEW);
        QCOMPARE(dock->titlePairs().size(), 2);
        QVERIFY(dock->currentDoc() != nullptr);
    }

    // The contour and array dialogs of the other slot need a current document: none opens on
    // the home tab, and each opens on a document.
    void contourAndArrayDialogsNeedADocument()
    {
        DocViewDock* dock = m_dock.get();
        ModalWatcher watcher;
        for (int id : {ACT_EDIT_OFFSET, ACT_EDIT_OUTOFFSET, ACT_ARRAY_RECT, ACT_ARRAY_CIRCLE})
            dock->on_slot_othersAct(id);
        QVERIFY(watcher.seen().isEmpty());
        newDocWith(*dock, {editor_test::rect(0, 0, 10, 10)});
        for (int id : {ACT_EDIT_OFFSET, ACT_EDIT_OUTOFFSET, ACT_ARRAY_RECT, ACT_ARRAY_CIRCLE})
            dock->on_slot_othersAct(id);
        QCOMPARE(watcher.seen(),
                 (QStringList{"OutlineDialog", "OutlineDialog", "ArrayRectangleDialog", "ArrayCircularDialog"}));
    }

    // An inner contour confirmed at 0 changes nothing; at -1.5 it adds the inward outline.
    void innerContourOffsetsByTheConfirmedDistance()
    {
        DocViewDock* dock = m_dock.get();
        const DocSceneHandle scene = newDocWith(*dock, {editor_test::rect(0, 0, 10, 10)});
        double distance = 0.0;
        ModalWatcher watcher([&distance](QDialog* dialog) {
            dialog->findChild<QDoubleSpinBox*>("offsetDistance")->setValue(distance);
            dialog->accept();
        });
        dock->on_slot_othersAct(ACT_EDIT_OFFSET);
        QCOMPARE(scene->m_doc->getShapeList().size(), size_t(1));
        QCOMPARE(scene->m_doc->actionMgr().undoListSize(), size_t(0));
        distance = -1.5;
        watcher.clear();
        dock->on_slot_othersAct(ACT_EDIT_OFFSET);
        QCOMPARE(watcher.seen(), QStringList{"OutlineDialog"});
        const ShapeList shapes = scene->m_doc->getShapeList();
        QCOMPARE(shapes.size(), size_t(2));
        shapes.back()->generateLogicPath();
        QVERIFY(near(shapes.back()->range.width, 7.0, 1e-2));
    }

    // The keyboard's scale keys resize the selection about its centre by keyboardScale percent;
    // through the other slot, or with nothing selected, they do nothing.
    void keyboardScalingResizesAboutTheCentre()
    {
        DocViewDock* dock = m_dock.get();
        const DocSceneHandle scene = newDocWith(*dock, {editor_test::rect(-10, 5, 40, 20)});
        const QRectF before = selectionBox(scene);
        QVERIFY(near(before.width(), 40) && near(before.height(), 20));

        dock->on_slot_othersAct(SK_SHAPE_ZOOMIN);
        QVERIFY(near(selectionBox(scene).width(), 40));

        dock->on_slot_mainAct(SK_SHAPE_ZOOMIN);
        QRectF after = selectionBox(scene);
        QVERIFY2(near(after.width(), 46) && near(after.height(), 23),
                 qPrintable(QStringLiteral("%1 x %2").arg(after.width()).arg(after.height())));
        QVERIFY(near(after.center().x(), before.center().x()) && near(after.center().y(), before.center().y()));

        scene->undo();
        dock->on_slot_mainAct(SK_SHAPE_ZOOMOUT);
        after = selectionBox(scene);
        QVERIFY2(near(after.width(), 34) && near(after.height(), 17),
                 qPrintable(QStringLiteral("%1 x %2").arg(after.width()).arg(after.height())));
        QVERIFY(near(after.center().x(), before.center().x()) && near(after.center().y(), before.center().y()));

        scene->setItemsSelected({}, true);
        const size_t steps = scene->m_doc->actionMgr().undoListSize();
        dock->on_slot_mainAct(SK_SHAPE_ZOOMIN);
        dock->on_slot_mainAct(SK_SHAPE_ZOOMOUT);
        QCOMPARE(scene->m_doc->actionMgr().undoListSize(), steps);
    }

    // Arrow keys move by the small or large step read when the key comes; up is +y.
    void arrowKeysMoveByTheCurrentSteps()
    {
        DocViewDock* dock = m_dock.get();
        const DocSceneHandle scene = newDocWith(*dock, {editor_test::rect(0, 0, 10, 10)});
        dock->on_slot_mainAct(SK_MOVE_UP);
        QVERIFY(near(selectionBox(scene).center().y(), 5.5));
        dock->on_slot_othersAct(SK_MOVE_LEFT_LARGE);
        QVERIFY(near(selectionBox(scene).center().x(), -5));
        UiParam settings = UiParamMgr::instance()->get();
        settings.keyboardSmallMoveStep = 2.0f;
        UiParamMgr::instance()->set(settings);
        dock->on_slot_mainAct(SK_MOVE_DOWN);
        QVERIFY(near(selectionBox(scene).center().y(), 3.5));
    }

    // Each press of a turn key turns the selection one more step from where it stands.
    void rotateKeysTurnFurtherAtEachPress()
    {
        DocViewDock* dock = m_dock.get();
        auto shape = editor_test::rect(0, 0, 10, 4);
        newDocWith(*dock, {shape});
        dock->on_slot_mainAct(SK_ROTATE_CCW);
        QVERIFY(near(shape->angle, 30));
        dock->on_slot_mainAct(SK_ROTATE_CCW);
        QVERIFY2(near(shape->angle, 60), qPrintable(QString::number(shape->angle)));
        dock->on_slot_othersAct(SK_ROTATE_CW);
        QVERIFY(near(shape->angle, 30));
    }

    void moveToOriginFollowsTheMarkType_data()
    {
        QTest::addColumn<int>("markType");
        QTest::addColumn<QPointF>("centre");
        QTest::newRow("flat") << 0 << QPointF(0, 0);
        QTest::newRow("rotary: the middle of the field's edge") << 2 << QPointF(50, 0);
    }
    void moveToOriginFollowsTheMarkType()
    {
        QFETCH(int, markType);
        QFETCH(QPointF, centre);
        DocViewDock* dock = m_dock.get();
        const DocSceneHandle scene = newDocWith(*dock, {editor_test::rect(20, 30, 10, 6)});
        // The width of the area the views show (the rotary view sets its own).
        UiParam settings = UiParamMgr::instance()->get();
        settings.markType = markType;
        settings.viewAreaWidth = 101;
        UiParamMgr::instance()->set(settings);
        dock->on_slot_mainAct(SK_MOVE_CENTER);
        const QPointF got = selectionBox(scene).center();
        QVERIFY2(near(got.x(), centre.x()) && near(got.y(), centre.y()),
                 qPrintable(QStringLiteral("%1, %2").arg(got.x()).arg(got.y())));
    }

    // Reverse selection selects exactly the objects that were not selected.
    void reverseSelectionSwapsTheSelection()
    {
        DocViewDock* dock = m_dock.get();
        auto a = editor_test::rect(0, 0, 5, 5, "a");
        auto b = editor_test::rect(10, 0, 5, 5, "b");
        const DocSceneHandle scene = newDocWith(*dock, {a, b});
        dock->on_slot_mainAct(ACT_SEL_REVERSE);
        QVERIFY(!a->isSelected() && !b->isSelected());
        dock->on_slot_othersAct(SK_SEL_REVERSE);
        QVERIFY(a->isSelected() && b->isSelected());
        scene->setItemsSelected({scene->objList().front()}, true);
        dock->on_slot_mainAct(ACT_SEL_REVERSE);
        QVERIFY(!a->isSelected() && b->isSelected());
    }

    // The main fill on an unfilled selection offers the stored default (or the built-in one
    // without it) and stores what was confirmed under "9FillParam"; the other slot opens the
    // same dialog on a filled selection and never touches the stored default.
    void fillOffersAndStoresTheDefault()
    {
        QVERIFY(DefaultParamMgr::instance() != nullptr);
        DocViewDock* dock = m_dock.get();
        auto shape = editor_test::rect(0, 0, 10, 10);
        newDocWith(*dock, {shape});

        FillParam offered;
        double confirmedSpace = 0.0;
        ModalWatcher watcher([&](QDialog* dialog) {
            auto* fill = qobject_cast<FillDialog*>(dialog);
            QVERIFY(fill != nullptr);
            offered = fill->getParam().param;
            if (confirmedSpace > 0) {
                FillDialogParam answer = fill->getParam();
                answer.param.layer[0].fillSpace = confirmedSpace;
                fill->setParam(answer);
                fill->present();
                fill->accept();
            } else {
                fill->reject();
            }
        });

        // Nothing stored yet: the built-in default, and a cancel stores nothing.
        FillParam stored;
        if (!DocViewDock::loadStoredFill(stored)) {
            dock->on_slot_mainAct(ACT_EDIT_FILL);
            QCOMPARE(watcher.seen(), QStringList{"FillDialog"});
            QVERIFY(offered.layer[0].enabled);
            QCOMPARE(int(offered.layer[0].fillType), 1);
            QVERIFY(near(offered.layer[0].fillSpace, 0.03));
            QVERIFY(!DocViewDock::loadStoredFill(stored));
        }

        // A stored default is offered and the confirmed fill replaces it.
        FillParam chosen;
        chosen.layer[0].enabled = true;
        chosen.layer[0].fillType = 2;
        chosen.layer[0].fillSpace = 0.2;
        chosen.layer[0].fillAngle = 45;
        QVERIFY(DocViewDock::storeFill(chosen));
        confirmedSpace = 0.3;
        watcher.clear();
        dock->on_slot_mainAct(SK_EDIT_FILL);
        QCOMPARE(watcher.seen(), QStringList{"FillDialog"});
        QCOMPARE(int(offered.layer[0].fillType), 2);
        QVERIFY(near(offered.layer[0].fillAngle, 45));
        QVERIFY(DocViewDock::loadStoredFill(stored));
        QVERIFY(near(stored.layer[0].fillSpace, 0.3));
        QVERIFY(shape->getFillParam().isFillEnabled());

        // The selection is filled now: the other slot still opens the dialog on its fill.
        confirmedSpace = 0.5;
        watcher.clear();
        dock->on_slot_othersAct(ACT_EDIT_FILL);
        QCOMPARE(watcher.seen(), QStringList{"FillDialog"});
        QVERIFY(near(offered.layer[0].fillSpace, 0.3));
        QVERIFY(near(shape->getFillParam().layer[0].fillSpace, 0.5));
        QVERIFY(DocViewDock::loadStoredFill(stored));
        QVERIFY(near(stored.layer[0].fillSpace, 0.3));
    }

    // Remove intersections and auto connect each remember their own confirmed spacing for the
    // rest of the run, across tabs; an answer that is not a number changes nothing.
    void spacingsAreRememberedAcrossTabs()
    {
        DocViewDock* dock = m_dock.get();
        newDocWith(*dock, {editor_test::line(0, 0, 10, 10), editor_test::line(0, 10, 10, 0)});
        {
            ScriptedInput input({"0.25"});
            dock->on_slot_mainAct(ACT_EDIT_REMOVECROSS);
            QCOMPARE(input.offered(), QStringList{"1.000"});
            QCOMPARE(input.titles(), QStringList{DocViewDock::tr("Remove intersections")});
        }
        newDocWith(*dock, {editor_test::line(0, 0, 10, 10)});
        {
            ScriptedInput input({"abc", "", "2"});
            dock->on_slot_othersAct(ACT_EDIT_REMOVECROSS);
            dock->on_slot_othersAct(ACT_EDIT_REMOVECROSS);
            dock->on_slot_mainAct(ACT_EDIT_AUTOCONNECT);
            QCOMPARE(input.offered(), (QStringList{"0.250", "0.250", "1.000"}));
        }
        dock->currentDoc()->setItemsSelected(dock->currentDoc()->objList(), true);
        {
            ScriptedInput input({});
            dock->on_slot_mainAct(ACT_EDIT_AUTOCONNECT);
            dock->on_slot_mainAct(ACT_EDIT_REMOVECROSS);
            QCOMPARE(input.offered(), (QStringList{"2.000", "0.250"}));
        }
        // Nothing selected: no box at all.
        dock->currentDoc()->setItemsSelected({}, true);
        ScriptedInput input({});
        dock->on_slot_mainAct(ACT_EDIT_REMOVECROSS);
        QVERIFY(input.offered().isEmpty());
    }

    // The dotted-line dialog offers 1 and 0.5 first, then the last confirmed values, also in
    // another tab; a cancelled dialog changes neither the values nor the document.
    void dottedLineValuesAreRememberedAcrossTabs()
    {
        DocViewDock* dock = m_dock.get();
        const DocSceneHandle first = newDocWith(*dock, {editor_test::line(0, 0, 20, 0)});
        QList<QPair<double, double>> offered;
        bool confirm = false;
        ModalWatcher watcher([&](QDialog* dialog) {
            auto* dotline = qobject_cast<ConvertDotlineDialog*>(dialog);
            QVERIFY(dotline != nullptr);
            offered << qMakePair(double(dotline->getLine()), double(dotline->getSpace()));
            if (confirm) {
                dotline->set(2, 1);
                dotline->accept();
            } else {
                dotline->reject();
            }
        });
        dock->on_slot_mainAct(ACT_EDIT_DOTLINE);
        QCOMPARE(first->m_doc->actionMgr().undoListSize(), size_t(0));
        confirm = true;
        watcher.clear();
        dock->on_slot_mainAct(ACT_EDIT_DOTLINE);
        QCOMPARE(first->m_doc->actionMgr().undoListSize(), size_t(1));
        newDocWith(*dock, {editor_test::line(0, 0, 20, 0)});
        confirm = false;
        watcher.clear();
        dock->on_slot_othersAct(ACT_EDIT_DOTLINE);
        QCOMPARE(offered.size(), 3);
        QVERIFY(near(offered[0].first, 1.0) && near(offered[0].second, 0.5));
        QVERIFY(near(offered[1].first, 1.0) && near(offered[1].second, 0.5));
        QVERIFY(near(offered[2].first, 2.0) && near(offered[2].second, 1.0));
    }

    // A zoom factor from the top tool bar shows the current document at that percentage.
    void zoomFactorShowsTheDocumentAtThatScale()
    {
        DocViewDock* dock = m_dock.get();
        dock->on_slot_zoomAct(2.0f);  // the home tab: nothing to zoom
        const DocSceneHandle scene = newDocWith(*dock, {editor_test::rect(0, 0, 10, 10)});
        dock->on_slot_zoomAct(2.0f);
        QVERIFY(near(scene->view()->zoomPercent(), 200));
        QVERIFY(near(scene->view()->zoomFactor(), 2.0));
    }
};

APP_TEST_MAIN(DocCommandsTest)
#include "docCommandsTest.moc"
