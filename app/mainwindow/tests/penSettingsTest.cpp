// The right panel's pen settings in the main window as the application builds it: whatever the
// window's size and language, once an object drawn by hand shows their rows, each row keeps at
// least its least height, no two overlap, and where the panel has no room for all of them they
// scroll.
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/tests/appTestMain.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ObjListDock.h"
#include "mainwindow/tests/byHand.h"
#include "mainwindow/tests/windowTestSupport.h"

#include <QDir>
#include <QGraphicsView>
#include <QGridLayout>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace {

MainWindow* window() { return MainWindow::instance(); }

// Where the pen settings' rows overlap one another or a row is lower than it needs: each row of
// their grid against the next row shown, and each of its widgets against its least height.
QStringList squeezedRows(QWidget* settings, const QString& when)
{
    QStringList faults;
    auto* grid = settings->findChild<QWidget*>(QStringLiteral("markSetWidget"));
    auto* layout = grid != nullptr ? qobject_cast<QGridLayout*>(grid->layout()) : nullptr;
    if (layout == nullptr)
        return {QStringLiteral("no grid of pen settings")};
    std::map<int, std::pair<QRect, QString>> rows;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* w = layout->itemAt(i)->widget();
        if (w == nullptr || w->isHidden())
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        const int least = std::max(w->minimumHeight(), w->minimumSizeHint().height());
        if (w->height() < least)
            faults << QStringLiteral("%1: %2 is %3 px high for %4").arg(when, w->objectName()).arg(w->height()).arg(least);
        auto& shown = rows[row];
        shown.first |= w->geometry();
        if (shown.second.isEmpty())
            shown.second = w->objectName();
    }
    for (auto it = rows.begin(); it != rows.end() && std::next(it) != rows.end(); ++it) {
        const auto& next = std::next(it)->second;
        if (it->second.first.bottom() >= next.first.top())
            faults << QStringLiteral("%1: the row of %2 (to %3) overlaps the row of %4 (from %5)")
                          .arg(when, it->second.second)
                          .arg(it->second.first.bottom())
                          .arg(next.second)
                          .arg(next.first.top());
    }
    if (rows.size() < 5)
        faults << QStringLiteral("%1: only %2 rows shown").arg(when).arg(rows.size());
    if (grid->height() < grid->minimumSizeHint().height() || settings->height() < settings->minimumSizeHint().height())
        faults << QStringLiteral("%1: the settings are %2 px high for %3").arg(when).arg(settings->height()).arg(settings->minimumSizeHint().height());
    return faults;
}

}  // namespace

class PenSettingsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(app_test::usePrivateHome(m_home));
        CApp::create_instance();
        QVERIFY(app_test::showMainWindowInEnglish(QRect(100, 80, 1200, 760)));
    }

    void cleanupTestCase() { CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en")); }

    // The rows (marking mode, material, light source, count, power, speed) are whole from the
    // moment an object drawn by hand shows them, not only once the window has laid itself out.
    void thePenSettingsRowsKeepTheirHeight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("chinese");
        for (const bool chinese : {false, true}) {
            const char* language = chinese ? ", Chinese" : "";
            QTest::addRow("1440 x 900%s", language) << QSize(1440, 900) << chinese;
            QTest::addRow("1366 x 768%s", language) << QSize(1366, 768) << chinese;
            QTest::addRow("1280 x 720%s", language) << QSize(1280, 720) << chinese;
            QTest::addRow("its least size%s", language) << QSize(1, 1) << chinese;
        }
    }
    void thePenSettingsRowsKeepTheirHeight()
    {
        QFETCH(QSize, size);
        QFETCH(bool, chinese);
        CUiPropertyObj::setCurrentLanguage(chinese ? QStringLiteral("tr_chs") : QStringLiteral("tr_en"));
        const QRect before = window()->geometry();
        auto giveBack = qScopeGuard([before] { window()->setMainGeometry(before); });
        window()->setMainGeometry(QRect(QPoint(0, 0), size));
        QTest::qWait(100);
        by_hand::emptyTheDocument(window());
        QTest::qWait(100);

        // A rectangle and a text, as the journey draws them.
        by_hand::drawOne(window(), Tool_Rect);
        DocSceneHandle scene = window()->currentDoc();
        QGraphicsView* view = scene->views().front();
        by_hand::chooseTool(window(), Tool_Text);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(0, 20)));
        QTRY_COMPARE(scene->linkedDoc()->getShapeList().size(), size_t(2));
        auto* settings = window()->findChild<QWidget*>(QStringLiteral("MarkSet"));
        auto* scroll = window()->findChild<QScrollArea*>(QStringLiteral("markSettingsScroll"));
        QVERIFY(settings != nullptr && scroll != nullptr);
        // As the object shows them, before the window has handled what that set going.
        QStringList faults = squeezedRows(settings, QStringLiteral("at once"));

        QTest::qWait(200);
        faults << squeezedRows(settings, QStringLiteral("settled"));
        QScrollBar* bar = scroll->verticalScrollBar();
        const int hidden = settings->height() - scroll->viewport()->height();
        if (hidden > 0 && !(bar->isVisible() && bar->maximum() >= hidden))
            faults << QStringLiteral("%1 px of the rows below the panel's edge, no scroll bar reaches them").arg(hidden);
        // They scroll only when the object list above them has given up all it can.
        QWidget* list = window()->objListDock();
        if (hidden > 0 && list->height() > list->minimumSizeHint().height())
            faults << QStringLiteral("the settings scroll %1 px while the object list keeps %2 px more than its least")
                          .arg(hidden)
                          .arg(list->height() - list->minimumSizeHint().height());
        const QString name = QStringLiteral("%1x%2%3")
                                 .arg(window()->width())
                                 .arg(window()->height())
                                 .arg(chinese ? QStringLiteral("_zh_CN") : QString());
        QDir().mkpath(QStringLiteral(APP_SCREENS_DIR));
        window()->grab().save(QStringLiteral(APP_SCREENS_DIR "/penSettings_%1.png").arg(name));
        qInfo("%s: pen settings %d px high in %d px", qPrintable(name), settings->height(), scroll->viewport()->height());
        by_hand::emptyTheDocument(window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

APP_TEST_MAIN(PenSettingsTest)
#include "penSettingsTest.moc"
