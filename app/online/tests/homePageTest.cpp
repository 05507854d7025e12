// The start page without a home page address: the thumbnail list's rename and delete rules
// against real files and the recent-document list, and its screenshot in both languages.
#include "foundation/UiParamMgr.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "online/HomePageWidget.h"
#include "online/homePageFiles.h"
#include "widgets/CMessageBox.h"
#include "widgets/ImageListModel.h"

#include "qovlink/qovDirMgr.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class HomePageTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before any case. A failed check here skips every case, so none runs without
    // its temporary folder.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The variables have to point into the temporary folder before configPath() is asked
        // below. Each gets a folder of its own there, such as HOME under m_home, so that paths
        // derived from them stay out of the user's own files.
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_home.path().toUtf8() + "/" + var);
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        QVERIFY(QDir().mkpath(m_home.filePath("docs")));
    }

    // Runs after each case, also a failed one. The function set in deleteAsksFirst() refers to
    // that case's local variables, which no later message box may reach.
    void cleanup() { CMessageBox::setAnswerFunction(nullptr); }

    // A caption typed in place becomes a file name beside the document, never a path.
    void renameTargets_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::newRow("plain") << "abc" << "/d/abc.qazt";
        // Two dots are refused only as the whole caption; inside a name they stay.
        QTest::newRow("dots inside") << "a.b..c" << "/d/a.b..c.qazt";
        QTest::newRow("unicode") << "图形" << "/d/图形.qazt";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("dot dot") << ".." << "";
        QTest::newRow("slash") << "../x" << "";
        QTest::newRow("absolute") << "/etc/x" << "";
        QTest::newRow("backslash") << "a\\b" << "";
        QTest::newRow("control") << QString("a\nb") << "";
    }

    void renameTargets()
    {
        QFETCH(QString, caption);
        QFETCH(QString, target);
        // Only the last suffix carries over: "abc" beside "x.y.qazt" gives "abc.qazt", without the
        // "y". An empty target stands for a refused caption.
        QCOMPARE(online::renamedDocumentPath("/d/x.y.qazt", caption), target);
    }

    void renameMovesTheFileAndTheListEntry()
    {
        const QString oldPath = makeDocument("first.v1.qazt");
        const QString kept = makeDocument("kept.qazt");
        // The second entry shows that a rename replaces its own entry in place and leaves the
        // order and the others alone.
        setHistory({oldPath, kept});
        HomePageWidget page;
        const QModelIndex index = addThumbnail(page, oldPath);
        // As the in-place editor hands the caption over.
        QVERIFY(page.recentFiles()->imageModel()->setData(index, "abc", Qt::EditRole));
        const QString newPath = QDir(m_home.filePath("docs")).absoluteFilePath("abc.qazt");
        QVERIFY(QFile::exists(newPath));
        QVERIFY(!QFile::exists(oldPath));
        QCOMPARE(history(), QStringList({newPath, kept}));
        QCOMPARE(imageAt(page, 0).path, newPath);

        // A refused caption leaves file and list as they were, the caption back to the file name.
        QVERIFY(page.recentFiles()->imageModel()->setData(index, "../escape", Qt::EditRole));
        // setData() returned true for the refused caption too, so the outcome has to be read from
        // the files, the history and the shown name.
        QVERIFY(QFile::exists(newPath));
        // "../escape" taken as a path from docs would land here, one folder up.
        QVERIFY(!QFile::exists(m_home.filePath("escape.qazt")));
        QCOMPARE(history(), QStringList({newPath, kept}));
        QCOMPARE(imageAt(page, 0).name, QString("abc.qazt"));
    }

    void deleteAsksFirst()
    {
        const QString path = makeDocument("gone.qazt");
        setHistory({path});
        HomePageWidget page;
        addThumbnail(page, path);
        QStringList asked;
        int answer = CMessageBox::No;
        // The answer is captured by reference, so changing the variable further down changes the
        // reply without setting the function again.
        CMessageBox::setAnswerFunction([&](const QString& text, const QString&, int) {
            asked.append(text);
            return answer;
        });
        page.deleteDocument(imageAt(page, 0));
        // After No there was one question, naming the full path, and the file, the row and the
        // history entry are all still there.
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.at(0).contains(path));
        QVERIFY(QFile::exists(path));
        QCOMPARE(page.recentFiles()->imageModel()->rowCount(), 1);
        QCOMPARE(history(), QStringList({path}));

        answer = CMessageBox::Yes;
        page.deleteDocument(imageAt(page, 0));
        // After Yes all three are gone together: the file, the row and the history entry.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(page.recentFiles()->imageModel()->rowCount(), 0);
        QCOMPARE(history(), QStringList());
    }

    // A file already gone: the thumbnail and its entry go without a question.
    void deleteOfAMissingFileAsksNothing()
    {
        const QString path = m_home.filePath("docs/missing.qazt");
        setHistory({path});
        HomePageWidget page;
        addThumbnail(page, path);
        CMessageBox::setAnswerFunction([](const QString&, const QString&, int) {
            // qFatal() ends the whole test program, so a question cannot go unnoticed; the return
            // only gives the lambda its int result.
            qFatal("no question expected");
            return 0;
        });
        page.deleteDocument(imageAt(page, 0));
        QCOMPARE(page.recentFiles()->imageModel()->rowCount(), 0);
        QCOMPARE(history(), QStringList());
    }

    void withoutAddressOneTabAndNoEngine()
    {
        HomePageWidget page;
        QCOMPARE(page.findChild<QTabWidget*>("tabHomePage")->count(), 1);
        QVERIFY(!page.webView());
        // Until an ID is set the empty one counts as the home page; after setID() the comparison
        // is exact, upper and lower case included.
        QVERIFY(page.isHomePage(QString()));
        page.setID("home");
        QVERIFY(page.isHomePage("home"));
        QVERIFY(!page.isHomePage("Home"));
    }

    void screenshot()
    {
        const QStringList cjk = AppScreens::saveInBothLanguages("HomePageWidget", [this] {
            // The page is made inside the callback, so each call hands over a new widget and its
            // ownership. The three documents are not created on disk; the thumbnails need only
            // their paths.
            auto page = std::make_unique<HomePageWidget>();
            page->resize(900, 560);
            for (const char* name : {"drawing.qazt", "nameplate.v2.qazt", "logo.qazt"})
                addThumbnail(*page, m_home.filePath(QString("docs/") + name));
            return std::unique_ptr<QWidget>(std::move(page));
        });
        QCOMPARE(cjk, QStringList());
    }

private:
    // Gives the absolute path, which the cases compare as text with the history, or an empty
    // string if the file could not be written. The file is closed when the function returns,
    // before the caller touches it.
    QString makeDocument(const QString& name)
    {
        const QString path = QDir(m_home.filePath("docs")).absoluteFilePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("{}") != 2)
            return QString();
        return path;
    }

    // A thumbnail as the list shows one; the picture itself is not what these cases test.
    static QModelIndex addThumbnail(HomePageWidget& page, const QString& path)
    {
        QPixmap pixmap(64, 64);
        pixmap.fill(QColor(190, 200, 215));
        page.recentFiles()->addImage(pixmap, path, QString());
        // Relies on addImage() appending, which makes the last row the new one.
        const int row = page.recentFiles()->imageModel()->rowCount() - 1;
        return page.recentFiles()->imageModel()->index(row, 0);
    }

    // Returns the image by value: it shows the row as it is now, so the cases ask again after each
    // change.
    static ImageListView::Image imageAt(HomePageWidget& page, int row)
    {
        const QModelIndex index = page.recentFiles()->imageModel()->index(row, 0);
        return index.data(Qt::UserRole).value<ImageListView::Image>();
    }

    static void setHistory(const QStringList& paths)
    {
        // Changes a copy and stores it whole, which keeps the other parameters as they were.
        UiParam param = UiParamMgr::instance()->get();
        param.historyDocuments.clear();
        for (const QString& path : paths)
            param.historyDocuments.push_back(path.toStdString());
        UiParamMgr::instance()->set(param);
    }

    // Reads the shared parameters and not the page, so a change the page made only in its own list
    // would not pass.
    static QStringList history()
    {
        QStringList paths;
        for (const std::string& path : UiParamMgr::instance()->get().historyDocuments)
            paths.append(QString::fromStdString(path));
        return paths;
    }

    // Deleted with everything in it when the test object goes.
    QTemporaryDir m_home;
};

APP_TEST_MAIN(HomePageTest)
#include "homePageTest.moc"
