// Every picture the property dialogs name, in their code, forms or the theme's style sheets,
// exists in the shipped theme as the project's own SVG drawing, and the built dialogs show it.
#include "foundation/tests/appTestMain.h"
#include "foundation/themeResources.h"
#include "properties/AnchorDialog.h"
#include "properties/ArrayDialog.h"
#include "properties/FillDialog.h"
#include "properties/MatrixDialog.h"
#include "properties/ObjectSetting.h"
#include "widgets/CImageButton.h"

#include <QComboBox>
#include <QDirIterator>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// Collects picture names by searching source, form and style sheet text with regular expressions,
// then looks each name up in the theme and loads it. A file that cannot be opened reads as empty
// text and yields no names, so the tests also demand some known names; otherwise a scan that found
// nothing would pass. Separate tests build the dialogs and the settings form to check the pictures
// and controls that the widgets really hold.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Picture names written as text in the folder's sources and forms.
QStringList picturesNamedByTheFolder()
{
    // The whole quoted text must be a picture name: "plain/fill_gongduan.bmp" matches, whereas
    // text containing a colon or a space does not.
    static const QRegularExpression quoted(QStringLiteral("\"([A-Za-z0-9_/.-]+\\.(?:bmp|png|ico|svg|jpg))\""));
    QStringList names;
    // No subdirectory flag is given, so only files directly in the folder are read and these tests
    // do not scan themselves.
    QDirIterator it(QStringLiteral(APP_PROPERTIES_SOURCE_DIR), {"*.cpp", "*.h", "*.ui"}, QDir::Files);
    while (it.hasNext()) {
        const QString text = readAll(it.next());
        auto matches = quoted.globalMatch(text);
        while (matches.hasNext())
            names.append(matches.next().captured(1));
    }
    // A picture named in several files is checked once.
    names.removeDuplicates();
    return names;
}

// The theme's style sheets name pictures as url($(THEMERES)/<name>).
QStringList picturesNamedByTheStyleSheets()
{
    // The capture runs up to the first closing bracket, so url($(THEMERES)/lock.png) yields
    // lock.png.
    static const QRegularExpression url(QStringLiteral("url\\(\\$\\(THEMERES\\)/([^)]+)\\)"));
    QStringList names;
    QDirIterator it(ternvale::Theme_QssFilePath(QString()), {"*.qss"}, QDir::Files);
    while (it.hasNext()) {
        auto matches = url.globalMatch(readAll(it.next()));
        while (matches.hasNext())
            names.append(matches.next().captured(1));
    }
    names.removeDuplicates();
    return names;
}

// A failed check returns from this helper only, so the caller's loop goes on and reports further
// bad pictures in the same run.
void verifyOwnDrawing(const QString& name)
{
    const QString path = ternvale::Theme_ImageFilePath(name);
    QVERIFY2(QFileInfo::exists(path), qPrintable(name + " is not in the theme"));
    QImageReader reader(path);
    // The content decides, not the name: move_down.bmp must also be read as SVG.
    QCOMPARE(reader.format(), QByteArray("svg"));
    const QImage picture = reader.read();
    QVERIFY2(!picture.isNull(), qPrintable(name + ": " + reader.errorString()));
    QVERIFY2(picture.width() <= 64 && picture.height() <= 64, qPrintable(name + " is not a small picture"));
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void everyPictureTheFolderNamesIsInTheTheme()
    {
        const QStringList names = picturesNamedByTheFolder();
        // The page buttons, the fill patterns and the array paths at least.
        for (const char* known : {"move_down.bmp", "plain/fill_gongduan.bmp", "arraydir_ver_rightbottom.png",
                                  "array_circle_unclockwise.ico", "lock.png", "ProcessingType_save.png"})
            QVERIFY2(names.contains(QString::fromLatin1(known)), known);
        for (const QString& name : names)
            verifyOwnDrawing(name);
    }

    void everyPictureTheStyleSheetsNameIsInTheTheme()
    {
        const QStringList names = picturesNamedByTheStyleSheets();
        QVERIFY(names.contains(QStringLiteral("anchor_point_checked.svg")));
        // Style sheet pictures only have to load; format and size are not checked here.
        for (const QString& name : names)
            QVERIFY2(!QImage(ternvale::Theme_ImageFilePath(name)).isNull(), qPrintable(name));
    }

    // The built windows find their pictures where the code looks for them.
    void builtDialogsShowTheirPictures()
    {
        // The dialogs are built but never shown, so their pictures must be set by the end of
        // construction.
        MatrixDialog matrix;
        ArrayDialog array;
        FillDialog fill;
        const QList<QWidget*> windows = {&matrix, &array, &fill};
        int buttons = 0;
        for (QWidget* window : windows) {
            for (CImageButton* b : window->findChildren<CImageButton*>()) {
                QVERIFY2(b->pixmap() != nullptr && !b->pixmap()->isNull(), qPrintable(b->objectName()));
                ++buttons;
            }
        }
        // The loop above passes over a button that no longer exists; the fixed total of 13 catches
        // that.
        QCOMPARE(buttons, 5 + 2 + 3 + 3);  // page and mirror buttons, array pictures, one pattern per layer
        for (const char* label : {"btn_move_pic_7", "btn_move_pic_2", "label", "btn_move_pic_4", "btn_move_pic_5"}) {
            auto* l = matrix.findChild<QLabel*>(QString::fromLatin1(label));
            QVERIFY2(l != nullptr && l->pixmap() != nullptr && !l->pixmap()->isNull(), label);
        }
        for (const char* lock : {"tool_mirror_lock", "tool_size_lock"})
            QVERIFY2(!matrix.findChild<QToolButton*>(QString::fromLatin1(lock))->icon().isNull(), lock);
        ObjectSetting settings;
        QVERIFY(!settings.findChild<QPushButton*>("pushButton")->icon().isNull());
    }

    // The processing-settings form: its named controls and the fixed choices of its lists.
    void processingSettingsForm()
    {
        ObjectSetting form;
        for (const char* name : {"score_ptn", "Engrave_ptn", "pushButton"})
            QVERIFY2(form.findChild<QPushButton*>(QString::fromLatin1(name)) != nullptr, name);
        // Three characters leave room for values up to 999.
        for (const char* name : {"labelPower", "labelDeep", "labelTimes"})
            QCOMPARE(form.findChild<QLineEdit*>(QString::fromLatin1(name))->maxLength(), 3);
        auto* density = form.findChild<QComboBox*>("comboMaterial_2");
        QCOMPARE(density->count(), 20);
        QCOMPARE(density->itemText(0), QStringLiteral("10"));
        // Index 9 closes the steps up to 100 and index 10 opens the part from 120 to 300, as in
        // the processing-type form.
        QCOMPARE(density->itemText(9), QStringLiteral("100"));
        QCOMPARE(density->itemText(10), QStringLiteral("120"));
        QCOMPARE(density->itemText(19), QStringLiteral("300"));
        QCOMPARE(form.findChild<QComboBox*>("comboMaterial_3")->count(), 2);
        // Counted over the whole form, so a second group of radio buttons with its own checked one
        // would raise the total above 1.
        int checked = 0;
        for (auto* r : form.findChildren<QRadioButton*>())
            checked += r->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
    }
};

APP_TEST_MAIN(PicturesTest)
#include "picturesTest.moc"
