// A session of the application offscreen writes nothing to standard error: the start (SDK, style
// sheets, main window and its panels), drawing a rectangle and saving the document. The
// toolkit's messages go to the log, as in the application.
// The SDK logger declares a member named emit: it comes before the toolkit's macro of that name.
#include "utils/logger.h"

#include "editor/DrawToolInteractive.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/QtMessageLog.h"
#include "foundation/tests/appTestMain.h"
#include "mainwindow/DocViewDock.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/tests/pointerDrag.h"
#include "mainwindow/tests/windowTestSupport.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/tests/scriptedMessages.h"

#include "qovlink/qovDoc.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using app_test::dragOn;

class QuietConsoleTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryFile m_stderr;
    int m_savedStderr = -1;

    MainWindow* window() const { return MainWindow::instance(); }

    QByteArray stopCapture()
    {
        if (m_savedStderr >= 0) {
            std::fflush(stderr);
            ::dup2(m_savedStderr, 2);
            ::close(m_savedStderr);
            m_savedStderr = -1;
        }
        QFile read(m_stderr.fileName());
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("(unreadable)");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app_test::usePrivateHome(m_home));
        QVERIFY(m_stderr.open());
        std::fflush(stderr);
        m_savedStderr = ::dup(2);
        ::dup2(m_stderr.handle(), 2);
        ternvale::installQtMessageLog();
        CApp::create_instance();
        QVERIFY(CApp::instance()->m_client != nullptr);
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
        MainWindow* w = window();
        w->setMainGeometry(QRect(60, 40, 1280, 800));
        w->initialize();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void aDrawnAndSavedDocumentLeavesStandardErrorEmpty()
    {
        DocSceneHandle scene = window()->currentDoc();
        QVERIFY(!scene.isNull());
        QGraphicsView* view = scene->views().front();
        std::shared_ptr<QovDoc> doc = scene->linkedDoc();
        QVERIFY(doc != nullptr);
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Rect);
        view->centerOn(0, 0);
        dragOn(view, {-10, -8}, {12, 9});
        QCOMPARE(doc->getShapeList().size(), size_t(1));

        const QString path = m_home.path() + "/drawn.qazt";
        FileDialogProxy::setAnswerFunction([&](bool save, const QString&, const QString&, const QString&) {
            return save ? path : QString();
        });
        ScriptedMessages boxes;
        QVERIFY(window()->docViewDock()->saveCurrentDoc());
        FileDialogProxy::setAnswerFunction({});
        QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY(boxes.asked().isEmpty());

        const QByteArray written = stopCapture();
        QVERIFY2(written.isEmpty(), written.left(4000).constData());

        // The toolkit found every slot named after a child and its signal: a slot of that form
        // that matches nothing is a warning in the log.
        utils::LogMgr::instance().flush();
        QFile log(QString::fromStdString(utils::LogMgr::instance().currentLogFile()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QByteArray unmatched;
        for (const QByteArray& line : log.readAll().split('\n'))
            if (line.contains("connectSlotsByName"))
                unmatched += line + '\n';
        QVERIFY2(unmatched.isEmpty(), unmatched.constData());
    }

    void cleanupTestCase() { stopCapture(); }
};

APP_TEST_MAIN(QuietConsoleTest)
#include "quietConsoleTest.moc"
