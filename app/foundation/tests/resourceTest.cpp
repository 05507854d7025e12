// Theme and OEM paths, main.qss values, colour texts, the picture caches, style classes and the
// small widget, cursor, timer and unit helpers.
#include "appTestMain.h"

#include "foundation/MSecsElapse.h"
#include "foundation/OSHelp.h"
#include "foundation/PtForPx.h"
#include "foundation/ScreenProbe.h"
#include "foundation/iniConfig.h"
#include "foundation/styleClass.h"
#include "foundation/themeResources.h"
#include "qtutils/WaitCursor.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>

#include <cstring>

using namespace ternvale;

namespace {

// Creates the missing folders and replaces an existing file; the file is closed on return, so the
// caller can read it at once. A failed QVERIFY marks the running test as failed but returns only
// from this helper.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The tests build their resource tree beside the test program, where the path functions look for
// it. Needs the application object.
QString appDir() { return QCoreApplication::applicationDirPath(); }

// Counts how often widgets are polished.
class CountingStyle : public QProxyStyle {
public:
    using QProxyStyle::polish;
    // Counts the call, then lets the real style do its work. Overriding this one overload would
    // hide the base class's others, which is why they are brought in by the using line above.
    void polish(QWidget* widget) override
    {
        ++polishes;
        QProxyStyle::polish(widget);
    }
    int polishes = 0;
};

// A screen with a chosen resolution. The vertical value is half the horizontal one, so a
// conversion that takes the wrong axis gives a visibly different number.
class DpiScreen : public ScreenProbe {
public:
    explicit DpiScreen(qreal dpi) : dpi(dpi) {}
    qreal logicalDotsPerInch() const override { return dpi; }
    qreal logicalDotsPerInchX() const override { return dpi; }
    qreal logicalDotsPerInchY() const override { return dpi / 2; }
    qreal dpi;
};

// A message handler is a plain function without an object, so what it collects has to live at file
// level. It takes messages of every kind, not just debug lines.
QStringList capturedDebug;
void captureDebug(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedDebug.append(message);
}

}  // namespace

// The slots run in the order they are declared, after initTestCase has built a small theme in the
// program's folder. Later slots read its main.qss and its two pictures, so a change to those files
// changes the expected values further down.
class ResourceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No app.ini here, so the OEM name is the default; the theme comes from uicache.ini.
        QDir(appDir() + "/res").removeRecursively();
        // The tree and the cache file of an earlier run are removed first, so that leftovers
        // cannot answer a lookup that should miss.
        QFile::remove(UiCache_FilePath());
        writeFile(UiCache_FilePath(), "[UI]\nCurrentTheme=dark\n");
        // Each entry is a case for qssValue or qssInteger: a name inside a comment, blanks on both
        // sides of a value, a tab, an empty value, a hexadecimal number and a last value without a
        // semicolon. Tidying the blanks would break the expected results.
        writeFile(appDir() + "/res/ui/theme/dark/qss/main.qss",
                  "/* $InComment: #111111; */\n"
                  "$AxisLineColor:   #101010 ;\n"
                  "$MainViewPageRadius:\t5;\n"
                  "$Empty: ;\n"
                  "$Hex: 0x10;\n"
                  "$Last: tail");
        QDir().mkpath(appDir() + "/res/ui/theme/dark/images");
        // Twice as wide as high, so that scaling shows whether the proportions are kept; red and
        // blue tell the two pictures apart once they are in one icon.
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(appDir() + "/res/ui/theme/dark/images/wide.png"));
        image.fill(Qt::blue);
        QVERIFY(image.save(appDir() + "/res/ui/theme/dark/images/wide_on.png"));
    }

    void paths()
    {
        QCOMPARE(Theme_GetName(), QString("dark"));
        // Neither a.png nor a.svg exists, so the path comes back as it was asked for. An empty
        // name gives the folder with its closing slash.
        QCOMPARE(Theme_ImageFilePath("a.png"), appDir() + "/res/ui/theme/dark/images/a.png");
        QCOMPARE(Theme_ImageFilePath(""), appDir() + "/res/ui/theme/dark/images/");
        QCOMPARE(Theme_QssFilePath("main.qss"), appDir() + "/res/ui/theme/dark/qss/main.qss");
        QCOMPARE(OEMRes_FilePath(""), appDir() + "/res/ui/OEM/Vrex/");
        QCOMPARE(OEMRes_FilePath("splash.jpg"), appDir() + "/res/ui/OEM/Vrex/splash.jpg");
        QCOMPARE(OEMIni_FilePath(false), appDir() + "/res/ui/OEM/oem.ini");
        QCOMPARE(OSHelp::getIconExtension(), QString("icns"));
    }

    // The code names the theme's drawings as the pictures they stand for; each name finds the
    // SVG file of that name, a picture that is there under its own name stays itself.
    void picturesNamedAsRasterFindTheDrawing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");
        QTest::newRow("png name") << "tool.png" << "tool.svg";
        QTest::newRow("bmp name in a sub-folder") << "plain/bitmap.bmp" << "plain/bitmap.svg";
        QTest::newRow("ico name") << "plain/signal.ico" << "plain/signal.svg";
        QTest::newRow("the svg name itself") << "tool.svg" << "tool.svg";
        QTest::newRow("a real picture stays") << "wide.png" << "wide.png";
        QTest::newRow("missing, no drawing either") << "missing.png" << "missing.png";
        // tool.svg does exist, but only a suffix is exchanged, never added, so the name stays as
        // it is.
        QTest::newRow("no suffix") << "tool" << "tool";
        // A drawing v1.0/tool.svg is there too; the dot belongs to the folder and must not be
        // taken for the start of a suffix.
        QTest::newRow("dot in the folder name only") << "v1.0/tool" << "v1.0/tool";
    }
    void picturesNamedAsRasterFindTheDrawing()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        const QString images = appDir() + "/res/ui/theme/dark/images/";
        const QByteArray drawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                                   "<rect width=\"8\" height=\"8\" fill=\"red\"/></svg>";
        // Written again for each row, before the lookup. There is no wide.svg, so wide.png can
        // only be found under its own name.
        for (const char* file : {"tool.svg", "plain/bitmap.svg", "plain/signal.svg", "v1.0/tool.svg"})
            writeFile(images + file, drawing);
        // Both ways in must agree: the lookup by name inside the theme and the one that takes a
        // full path.
        QCOMPARE(Theme_ImageFilePath(name), images + found);
        QCOMPARE(ThemeDrawingPath(images + name), images + found);
        // The rows for missing files and for names without a suffix point to no file, so only the
        // others are loaded. Loading shows that the found file is a usable picture and not just a
        // matching path.
        if (QFileInfo::exists(images + found))
            QVERIFY(!QPixmap(Theme_ImageFilePath(name)).isNull());
    }

    // Every shipped file holds what its suffix says, so that packaging tools and picture
    // viewers read it as the program does.
    void shippedFilesHoldWhatTheirSuffixSays()
    {
        // Collects all mismatches instead of stopping at the first, so one run names every file to
        // look at.
        QStringList wrong;
        int files = 0;
        // Hidden files are included so that .gitkeep files are seen; their suffix is the whole
        // name after the dot.
        QDirIterator it(QStringLiteral(APP_RES_DIR), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QByteArray content = file.readAll();
            const QByteArray head = content.left(16);
            const QString suffix = QFileInfo(path).suffix().toLower();
            bool matches = true;
            // Pictures are recognised by their first bytes. The icon signature begins with a zero
            // byte, so it needs an explicit length: as plain C text it would be empty and match
            // every file. SVG has no fixed beginning, so the tag is searched for in the whole text
            // and the toolkit's reader is asked as well.
            if (suffix == "png")
                matches = head.startsWith("\x89PNG\r\n\x1a\n");
            else if (suffix == "bmp")
                matches = head.startsWith("BM");
            else if (suffix == "gif")
                matches = head.startsWith("GIF87a") || head.startsWith("GIF89a");
            else if (suffix == "jpg" || suffix == "jpeg")
                matches = head.startsWith("\xff\xd8\xff");
            else if (suffix == "ico")
                matches = head.startsWith(QByteArray("\0\0\1\0", 4));
            else if (suffix == "svg")
                matches = content.contains("<svg") && QImageReader(path).canRead();
            else if (suffix == "qss" || suffix == "ini" || suffix == "txt" || suffix == "gitkeep")
                matches = !content.contains('\0');
            else
                matches = false;  // a kind of file this check does not know yet
            // Reports the path relative to the resource folder; the extra 1 skips the slash.
            if (!matches)
                wrong << path.mid(int(std::strlen(APP_RES_DIR)) + 1);
            ++files;
        }
        // An empty or wrong folder would leave the list of mismatches empty too, so at least one
        // file must have been seen.
        QVERIFY2(files > 0, APP_RES_DIR);
        QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + ": " + wrong.join(' ')));
    }

    void qssValue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The blanks after the colon are skipped, but everything up to the semicolon belongs to
        // the value, including the blank before it.
        QTest::newRow("trailing blanks kept") << "$AxisLineColor" << "#101010 ";
        QTest::newRow("tab skipped") << "$MainViewPageRadius" << "5";
        QTest::newRow("empty value") << "$Empty" << "";
        QTest::newRow("found inside a comment") << "$InComment" << "#111111";
        QTest::newRow("value up to the end of the file") << "$Last" << "tail";
        QTest::newRow("missing name") << "$Nothing" << "dflt";
        QTest::newRow("case-sensitive") << "$axislinecolor" << "dflt";
    }
    void qssValue()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The fallback text tells a missing name from an empty value: $Empty gives an empty text,
        // $Nothing gives the fallback.
        QCOMPARE(QSS_Get(name, "dflt"), expected);
    }

    void qssInteger()
    {
        QCOMPARE(QSS_GetI("$MainViewPageRadius", 2, 10), 5);
        // The 0x prefix is understood: 0x10 is read as 16.
        QCOMPARE(QSS_GetI("$Hex", 0, 10), 16);
        // The name is present but its value is empty, which counts as 0; the fallback 7 is for
        // missing names only, as the next line shows.
        QCOMPARE(QSS_GetI("$Empty", 7, 10), 0);
        QCOMPARE(QSS_GetI("$Nothing", 7, 10), 7);
    }

    void colour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("empty is opaque black") << "" << QColor(0, 0, 0, 255);
        QTest::newRow("hex") << "#336699" << QColor(0x33, 0x66, 0x99);
        // The toolkit reads eight digits as alpha first, so 80 is the alpha here; it is dropped
        // and the colour becomes opaque.
        QTest::newRow("hex with alpha byte ignored") << "#80336699" << QColor(0x33, 0x66, 0x99, 255);
        QTest::newRow("rgba components") << "rgba(255,255,255, 200)" << QColor(255, 255, 255, 200);
        QTest::newRow("rgba hex components") << "rgba(0x10, 0X20,\t48, 0)" << QColor(16, 32, 48, 0);
        QTest::newRow("rgba empty component") << "rgba(,1,2,3)" << QColor(0, 1, 2, 3);
        // After a hex colour the alpha is a fraction of 1, whereas after three components it is a
        // number up to 255, as in the row with 200.
        QTest::newRow("rgba hex colour and fraction") << "rgba(#ff0000, 0.5)" << QColor::fromRgbF(1, 0, 0, 0.5);
        QTest::newRow("rgba hex colour without alpha") << "rgba(#00ff00)" << QColor(0, 255, 0, 255);
        QTest::newRow("rgb components") << "rgb(0x10, 32, 48)" << QColor(16, 32, 48);
        QTest::newRow("rgb hex") << "rgb(#0000ff)" << QColor(0, 0, 255);
        QTest::newRow("named") << "red" << QColor(255, 0, 0);
        QTest::newRow("named white") << "white" << QColor(255, 255, 255);
        QTest::newRow("unknown name") << "nosuchcolour" << QColor();
    }
    void colour()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const QColor colour = ColorFromString(text);
        // Validity is compared on its own because an invalid colour also reads as opaque black
        // through rgba(), so an unknown name would look the same as an empty text.
        QCOMPARE(colour.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(colour.rgba(), expected.rgba());
    }

    void pixmapCache()
    {
        const QString path = Theme_ImageFilePath("wide.png");
        // The lookups hand out pointers, and the same pointer for the same request is the proof
        // that the cache was used. The test does not delete them.
        QPixmap* full = LookupPixmap(path, 0, 0);
        QCOMPARE(full->size(), QSize(40, 20));
        // A size is used only when both are above 0.
        QCOMPARE(LookupPixmap(path, 0, 16), full);
        // The picture is fitted into the box with its proportions kept: 40x20 into 10x10 is a
        // factor of 0.25, hence 10x5.
        QPixmap* small = LookupPixmap(path, 10, 10);
        QCOMPARE(small->size(), QSize(10, 5));
        QCOMPARE(LookupPixmap(path, 10, 10), small);
        // A missing file still gives a pointer that can be followed; the pixmap behind it is null.
        QVERIFY(LookupPixmap(Theme_ImageFilePath("missing.png"), 8, 8)->isNull());

        QIcon* icon = LookupIcon(path, 24, 24);
        QCOMPARE(LookupIcon(path, 24, 24), icon);
        // The size is part of what identifies an entry, and so is the second picture in the lookup
        // below.
        QVERIFY(LookupIcon(path, 24, 24) != LookupIcon(path, 12, 12));
        QIcon* twoImages = LookupIcon(path, Theme_ImageFilePath("wide_on.png"), 24, 24);
        QVERIFY(twoImages != icon);
        QCOMPARE(LookupIcon(path, Theme_ImageFilePath("wide_on.png"), 24, 24), twoImages);
        // The icon shows the second picture in the On state and the first in the Off state. The
        // size asked for is 24x12 because that is what a 40x20 picture becomes in a 24x24 box, so
        // pixel (5,5) lies well inside the colour.
        QCOMPARE(twoImages->pixmap(QSize(24, 12), QIcon::Selected, QIcon::On).toImage().pixelColor(5, 5),
                 QColor(Qt::blue));
        QCOMPARE(twoImages->pixmap(QSize(24, 12), QIcon::Selected, QIcon::Off).toImage().pixelColor(5, 5),
                 QColor(Qt::red));
    }

    void scaledContent()
    {
        QLabel label;
        label.resize(40, 30);
        setScaledContent(&label, Theme_ImageFilePath("wide.png"));
        // The picture is fitted into a square of the label's shorter side, 30, and becomes 30x15.
        // Fitting it into the full 40x30 would give 40x20.
        QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(30, 15));

        QPushButton button;
        button.setContentsMargins(0, 0, 0, 0);
        button.resize(20, 50);
        setScaledContent(&button, Theme_ImageFilePath("wide.png"), Theme_ImageFilePath("wide_on.png"));
        // The same rule for a button, taken from its contents rectangle, which can be smaller than
        // the 20x50 widget.
        const int side = qMin(button.contentsRect().width(), button.contentsRect().height());
        QCOMPARE(button.iconSize(), QSize(side, side));
        QVERIFY(!button.icon().isNull());

        QWidget plain;
        setScaledContent(&plain, Theme_ImageFilePath("wide.png"));  // left alone
    }

    void styleClasses()
    {
        QWidget widget;
        // Declared after the widget, so it is destroyed first; the widget must let go of it at the
        // end of the test, since setStyle does not take ownership.
        CountingStyle style;
        widget.setStyle(&style);
        addStyleClass(&widget, "a");
        QCOMPARE(widget.property("class").toString(), QString("a"));
        // Adding a name that is already there changes nothing, so the list never holds it twice.
        addStyleClass(&widget, "a");
        QCOMPARE(widget.property("class").toString(), QString("a"));
        addStyleClass(&widget, "b");
        QCOMPARE(widget.property("class").toString(), QString("a b"));
        QVERIFY(existStyleClass(&widget, "b"));
        removeStyleClass(&widget, "a");
        QCOMPARE(widget.property("class").toString(), QString("b"));
        QVERIFY(!existStyleClass(&widget, "a"));

        // Names are substrings: "primary" is already in "primary-large".
        replaceStyleClass(&widget, "primary-large");
        addStyleClass(&widget, "primary");
        QCOMPARE(widget.property("class").toString(), QString("primary-large"));
        removeStyleClass(&widget, "primary");
        QCOMPARE(widget.property("class").toString(), QString("-large"));

        // Polishing restyles the widget and is costly, so it must happen only when the class text
        // changes: once for the new name, and not again when the same name is set by either
        // function.
        const int before = style.polishes;
        replaceStyleClass(&widget, "x");
        QCOMPARE(style.polishes, before + 1);
        replaceStyleClass(&widget, "x");
        QCOMPARE(style.polishes, before + 1);
        setStyleClass(&widget, "x", true);
        QCOMPARE(style.polishes, before + 1);
        widget.setStyle(nullptr);
    }

    void widgetAdjustments()
    {
        QWidget widget;
        widget.resize(100, 30);
        roundBorder(&widget);
        // A height of 30 gives a radius of 14, just under half of it.
        QCOMPARE(widget.styleSheet(), QString("border-radius: 14px"));

        widget.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A fixed size sets both the minimum and the maximum, so the reset has to lift both.
        // 16777215 is the toolkit's largest widget size and means no limit.
        widget.setFixedSize(10, 10);
        resetSizePolicy(&widget);
        QCOMPARE(widget.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(widget.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(widget.minimumSize(), QSize(0, 0));
        QCOMPARE(widget.maximumSize(), QSize(16777215, 16777215));
    }

    void topWidget()
    {
        QWidget other;
        // An ordinary top-level widget does not count; only the main window is found, even though
        // it is never shown. The first check needs that no main window from another test is still
        // alive.
        QCOMPARE(GetTopWidget(), static_cast<QWidget*>(nullptr));
        QMainWindow window;
        QCOMPARE(GetTopWidget(), static_cast<QWidget*>(&window));
    }

    void waitCursor()
    {
        {
            // With false no cursor is set, and the end of the scope must not remove one either.
            WaitCursor off(0, false);
            QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        }
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QElapsedTimer timer;
        timer.start();
        {
            // The cursor stays after wait() and restore() and goes only at the end of the scope.
            // The clock was started before the object, so the check below shows that at least 30
            // ms passed by then.
            WaitCursor on(30, true);
            QVERIFY(QGuiApplication::overrideCursor() != nullptr);
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            on.wait();
            on.restore();
            QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        }
        QVERIFY(timer.elapsed() >= 30);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void scopeTimer()
    {
        capturedDebug.clear();
        // Longer than the label may be: the last check expects 63 characters of it, followed
        // directly by the separator.
        const QByteArray longLabel(80, 'x');
        QtMessageHandler previous = qInstallMessageHandler(captureDebug);
        {
            MSecsElapse timer("OnShapeAdded");
            QVERIFY(timer.elapse() >= 0);
        }
        { MSecsElapse timer(longLabel.constData()); }
        // The handler goes back before the checks, because a failing check returns at once and
        // would leave it installed. The count is checked before the list is indexed.
        qInstallMessageHandler(previous);
        QCOMPARE(capturedDebug.size(), 2);
        QVERIFY2(QRegularExpression("^OnShapeAdded>>MSecsElapse: \\d+ms$").match(capturedDebug[0]).hasMatch(),
                 qPrintable(capturedDebug[0]));
        QVERIFY(capturedDebug[1].startsWith(QString(63, 'x') + ">>"));
    }

    void pointsAndPixels()
    {
        DpiScreen screen(96);
        ScreenProbe::install(&screen);
        // Pixels are points times the resolution divided by 72: 12 points at 96 give 16.
        // Vertically the probe reports 48, so the same 12 points give 8.
        QCOMPARE(PtForPx::GetPxValX(12), 16);
        QCOMPARE(PtForPx::GetPxVal(12), 16);
        QCOMPARE(PtForPx::GetPxValY(12), 8);
        QCOMPARE(PtForPx::GetPtVal(16), 12.0);
        QCOMPARE(PtForPx::GetPtValY(8), 12.0);
        // 10.9 points are 14.53 pixels, and the fraction is cut off.
        QCOMPARE(PtForPx::GetPxVal(10.9), 14);  // truncated
        DpiScreen dense(144);
        ScreenProbe::install(&dense);
        QCOMPARE(PtForPx::GetPxVal(10), 20);
        // The probes are locals of this test, so none may stay installed once it returns.
        ScreenProbe::install(nullptr);
    }
};

APP_TEST_MAIN(ResourceTest)
#include "resourceTest.moc"
