// The object property panel: which page the selection shows and under which title, when the
// panel tells its owner to show or hide it, following the current document, the drag bar and
// the array button. The panel with each page in both languages is a program of its own.
#include "foundation/tests/appTestMain.h"
#include "properties/ImageWidget.h"
#include "shape/textEntity.h"
#include "propertyTestSupport.h"
#include "widgets/uiCacheGeometry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

using namespace prop_test;

class ObjPropertyPanelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
    }
    void cleanupTestCase() { m_panel.reset(); }

    // A start shows no page: each is built when an object of its kind first needs it, once.
    void pagesAreBuiltWhenFirstNeeded()
    {
        ObjPropertyWidget fresh;
        const auto pages = [&fresh] {
            return fresh.pageArea()->findChildren<PropWidget*>(QString(), Qt::FindDirectChildrenOnly);
        };
        QCOMPARE(pages().size(), 0);
        PropWidget* circle = fresh.page(65537);
        QVERIFY(circle != nullptr);
        QCOMPARE(pages(), QList<PropWidget*>{circle});
        QCOMPARE(fresh.page(65537), circle);
        QCOMPARE(fresh.page(1), nullptr);
        QCOMPARE(pages().size(), 1);
        QCOMPARE(fresh.currentPage(), nullptr);
    }

    void selectionRule_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("state");  // "", "locked" or "hidden" for the first selected
        QTest::addColumn<int>("pageType");   // 0: no page
        QTest::addColumn<int>("visible");    // last signal_visible: 1, 0, or -1 for none
        QTest::addColumn<QString>("title");
        // English titles read as two words.
        const QString graphic = QStringLiteral("Graphic Attribute");
        QTest::newRow("circle") << QStringList{"circle"} << "" << 65537 << 1 << graphic;
        QTest::newRow("rectangle") << QStringList{"rect"} << "" << 65541 << 1 << graphic;
        QTest::newRow("polygon") << QStringList{"polygon"} << "" << 65542 << 1 << graphic;
        QTest::newRow("spiral") << QStringList{"spiral"} << "" << 65552 << 1 << graphic;
        QTest::newRow("delay") << QStringList{"delay"} << "" << 65550 << 1 << graphic;
        QTest::newRow("axis move") << QStringList{"axis"} << "" << 65551 << 1 << graphic;
        QTest::newRow("input wait") << QStringList{"input"} << "" << 65548 << 1 << graphic;
        QTest::newRow("output") << QStringList{"output"} << "" << 65549 << 1 << graphic;
        QTest::newRow("picture") << QStringList{"picture"} << "" << 65547 << 1 << QStringLiteral("Picture Attribute");
        QTest::newRow("polyline") << QStringList{"polyline"} << "" << 0 << 0 << "";
        QTest::newRow("group") << QStringList{"group"} << "" << 0 << 0 << "";
        QTest::newRow("point") << QStringList{"point"} << "" << 0 << 0 << "";
        QTest::newRow("two objects") << QStringList{"circle", "second circle"} << "" << 0 << 0 << "";
        QTest::newRow("nothing") << QStringList{} << "" << 0 << 0 << "";
        // Locked objects are not in the selection list: as if nothing were selected.
        QTest::newRow("locked") << QStringList{"circle"} << "locked" << 0 << 0 << "";
        // A hidden one empties the page area and tells the owner nothing.
        QTest::newRow("hidden") << QStringList{"circle"} << "hidden" << 0 << -1 << "";
    }
    void selectionRule()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, state);
        QFETCH(int, pageType);
        QFETCH(int, visible);
        QFETCH(QString, title);

        PanelFixture& f = panelOverANewDocument(m_panel);
        auto shapes = everyKind();
        ShapeList all;
        for (const auto& entry : shapes)
            all.push_back(entry.second);
        f.add(all);
        // Something else was shown before, so that a hidden object has a page to take away.
        f.select({shapes.at("rect")});
        QVERIFY(f.panel.currentPage() != nullptr);

        ShapeList chosen;
        for (const QString& name : selected)
            chosen.push_back(shapes.at(name));
        if (state == "locked")
            f.object(chosen.front())->setLock(true);
        if (state == "hidden")
            f.object(chosen.front())->setItemVisible(false);
        QSignalSpy spy(&f.panel, &ObjPropertyWidget::signal_visible);
        f.select(chosen);
        f.panel.updateObj();

        if (visible < 0) {
            QCOMPARE(spy.count(), 0);
        } else {
            QVERIFY(spy.count() > 0);
            QCOMPARE(spy.last().at(0).toBool(), visible == 1);
        }
        PropWidget* page = f.panel.currentPage();
        if (pageType == 0) {
            QCOMPARE(page, nullptr);
        } else {
            QCOMPARE(page, f.panel.page(pageType));
            QVERIFY(page->isVisibleTo(&f.panel));
            QCOMPARE(f.panel.findChild<QLabel*>("label_5")->text(), title);
        }
        // The array row stays hidden; its button follows a single unlocked object.
        auto* array = f.panel.findChild<QPushButton*>("btn_array");
        QVERIFY(!array->isVisibleTo(&f.panel));
        QCOMPARE(array->isEnabled(), chosen.size() == 1 && state != "locked");
    }

    void titleIsOneWordPairInChinese()
    {
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_chs"));
        PanelFixture f;
        auto p = picture(8, 8);
        auto c = circle(0, 0, 4, 4);
        f.add({p, c});
        f.select({p});
        QCOMPARE(f.panel.findChild<QLabel*>("label_5")->text(), QString::fromUtf8("图片属性"));
        f.select({c});
        QCOMPARE(f.panel.findChild<QLabel*>("label_5")->text(), QString::fromUtf8("图形属性"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
        QCOMPARE(f.panel.findChild<QLabel*>("label_5")->text(), QStringLiteral("Graphics properties"));
        // The style selector is never a translated word.
        QCOMPARE(f.panel.findChild<QWidget*>("widget_obj_background")->property("widget_style").toString(),
                 QStringLiteral("block"));
    }

    // A panel lower than its page (a small window; the taller lines of Chinese) scrolls the
    // page: each of its fields keeps its least height, none lies on another, and the scroll bar
    // reaches the page's foot.
    void aLowPanelScrollsItsPage_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void aLowPanelScrollsItsPage()
    {
        QFETCH(bool, chinese);
        CUiPropertyObj::setCurrentLanguage(chinese ? QStringLiteral("tr_chs") : QStringLiteral("tr_en"));
        auto english = qScopeGuard([] { CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en")); });
        PanelFixture f;
        auto text = std::make_shared<TextEntity>("text", L"Ternvale 2026");
        text->generateLogicPath();
        f.add({text});
        f.select({text});
        // Over the canvas, as the window places it: a child, as low as the canvas leaves it.
        QWidget canvas;
        canvas.resize(600, 300);
        f.panel.setParent(&canvas);
        auto giveBack = qScopeGuard([&f] { f.panel.setParent(nullptr); });
        f.panel.setGeometry(0, 0, std::max(f.panel.width(), f.panel.leastWidth()), 280);
        f.panel.show();
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTest::qWait(50);
        PropWidget* page = f.panel.currentPage();
        QVERIFY(page != nullptr);
        QStringList faults;
        for (QWidget* field : page->findChildren<QWidget*>()) {
            const bool kind = qobject_cast<QLabel*>(field) != nullptr || qobject_cast<QAbstractButton*>(field) != nullptr ||
                              qobject_cast<QComboBox*>(field) != nullptr || qobject_cast<QLineEdit*>(field) != nullptr;
            if (kind && field->isVisibleTo(page) && field->height() < field->minimumSizeHint().height())
                faults << QStringLiteral("%1 is %2 px high for %3")
                              .arg(field->objectName())
                              .arg(field->height())
                              .arg(field->minimumSizeHint().height());
        }
        QScrollArea* area = nullptr;
        for (auto* holder : f.panel.findChildren<QScrollArea*>())
            if (holder->isAncestorOf(page))
                area = holder;
        if (page->height() < page->minimumSizeHint().height()) {
            faults << QStringLiteral("the page is %1 px high for %2").arg(page->height()).arg(page->minimumSizeHint().height());
        } else if (area == nullptr) {
            if (page->mapTo(&f.panel, QPoint(0, page->height())).y() > f.panel.height())
                faults << QStringLiteral("the page runs past the panel's foot");
        } else if (const int hidden = area->widget()->height() - area->viewport()->height(); hidden > 0) {
            QScrollBar* bar = area->verticalScrollBar();
            if (!bar->isVisible() || bar->maximum() < hidden)
                faults << QStringLiteral("%1 px of the page below the panel's foot, no scroll bar reaches them").arg(hidden);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The panel lies over the canvas: between and beside its rows the user sees the panel's own
    // background, never the canvas under it.
    void theCanvasDoesNotShowThroughThePanel()
    {
        PanelFixture f;
        auto c = circle(0, 0, 4, 4);
        f.add({c});
        f.select({c});
        QWidget canvas;
        QPalette magenta = canvas.palette();
        magenta.setColor(QPalette::Window, QColor(255, 0, 255));
        canvas.setPalette(magenta);
        canvas.setAutoFillBackground(true);
        canvas.resize(400, 600);
        f.panel.setParent(&canvas);
        auto giveBack = qScopeGuard([&f] { f.panel.setParent(nullptr); });
        f.panel.setGeometry(60, 20, 300, 560);
        f.panel.show();
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        const QImage shot = canvas.grab(f.panel.geometry()).toImage();
        int through = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                through += QColor(shot.pixel(x, y)) == QColor(255, 0, 255) ? 1 : 0;
        QVERIFY2(through == 0, qPrintable(QStringLiteral("%1 canvas pixels show through").arg(through)));
    }

    void followsTheCurrentDocumentOnly()
    {
        PanelFixture& f = panelOverANewDocument(m_panel);
        auto c = circle(0, 0, 10, 6);
        f.add({c});
        f.select({c});
        QVERIFY(f.panel.currentPage() != nullptr);

        // Another scene's change is not this panel's business.
        QSignalSpy spy(&f.panel, &ObjPropertyWidget::signal_visible);
        f.scene->blockSignals(true);
        f.select({});
        f.scene->blockSignals(false);
        f.panel.on_docChanged(QStringLiteral("another scene"));
        QVERIFY(f.panel.currentPage() != nullptr);
        f.panel.on_docChanged(QString::fromStdString(f.scene->uuid()));
        QCOMPARE(f.panel.currentPage(), nullptr);

        // No current document: the page area empties and the visibility stays.
        f.select({c});
        QVERIFY(f.panel.currentPage() != nullptr);
        spy.clear();
        f.panel.on_currentDoc_changed(DocSceneHandle());
        QCOMPARE(f.panel.currentPage(), nullptr);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(f.panel.page(65537)->findChild<QWidget*>("widget_property")->isEnabled(), false);
        // The old scene's notices no longer reach the panel.
        f.doc->selectShape({c});
        QCoreApplication::processEvents();
        QCOMPARE(f.panel.currentPage(), nullptr);
        f.panel.on_currentDoc_changed(f.scene);
        QVERIFY(f.panel.currentPage() != nullptr);
    }

    void dragBarSetsTheWidthWithinLimits()
    {
        // The size the panel restores from the UI cache after construction.
        ternvale::UiCache_SetGeometry(QStringLiteral("ObjPropertyWidget"), {300, 600});
        QWidget dock;
        dock.resize(1000, 600);
        auto* panel = new ObjPropertyWidget(&dock);
        panel->setGeometry(700, 0, 300, 600);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        const int right = panel->frameGeometry().right();
        const int half = panel->findChild<QWidget*>("vsplit")->frameGeometry().width() / 2;
        auto dragTo = [&](int width) {
            // The pointer sits where the new left edge plus half the bar lands.
            const QPoint global = dock.mapToGlobal(QPoint(right - width + half, 10));
            panel->onSplitMousePos(1, global);
            panel->onSplitMousePos(2, global);
        };
        dragTo(199);
        QCOMPARE(panel->width(), 300);
        dragTo(501);
        QCOMPARE(panel->width(), 300);
        dragTo(260);
        QCOMPARE(panel->width(), 260);
        QCOMPARE(panel->x(), right - 260);
        panel->onSplitMousePos(0, QPoint());
        QCOMPARE(ternvale::UiCache_GetGeometry(QStringLiteral("ObjPropertyWidget"), 2),
                 (QVector<int>{260, panel->height()}));
    }

private:
    std::unique_ptr<PanelFixture> m_panel;
};

APP_TEST_MAIN(ObjPropertyPanelTest)
#include "objPropertyPanelTest.moc"
