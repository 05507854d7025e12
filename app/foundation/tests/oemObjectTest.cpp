// OEM objects: which object each configured name gives, each customer's capabilities and
// administrator password (settings first, the former fixed value as first-run default), and the
// Zelk tool-bar group.
#include "appTestFiles.h"
#include "appTestMain.h"

#include "foundation/CBadgeButton.h"
#include "foundation/CIOEMObjectCreater.h"
#include "foundation/IOEMObject.h"
#include "foundation/Zelk_ToolbarParts.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

// OEM objects are given back through Release() and not deleted. A unique_ptr doesn't call its
// deleter for a null pointer, so a create that gave no object needs no check here.
struct Releaser {
    void operator()(IOEMObject* oem) const { oem->Release(); }
};
using OemPtr = std::unique_ptr<IOEMObject, Releaser>;

OemPtr create(const char* name) { return OemPtr(CIOEMObjectCreater::Create(name)); }

using app_test::writeFile;

// The folder beside the test program from which the OEM settings and theme pictures are read. The
// tests delete it with all its contents, so nothing worth keeping may lie there.
QString resFolder() { return QCoreApplication::applicationDirPath() + "/res"; }

// The position in this list is the key: kDefaults and the numbered changes for Jorv go by it, so a
// capability inserted in the middle shifts both.
const char* const kCapabilities[] = {
    "HideUserLogin",     "HideDeviceConnectButton", "ToolSupportPdf",     "ToolSupportAI",
    "ToolSupportGallery", "ToolSupportMaterialTest", "ModeSupport3D",      "ModeSupportROTMOVE",
    "ModeSupportROLLER", "ModeSupportCLAMP",        "ModeSupportAxisZ",   "MaterialParameterSecurity",
};
// Built-in defaults, in the order of kCapabilities.
const QList<bool> kDefaults = {false, false, true, false, true, false, false, true, true, true, true, true};

// Reads the values in list order, ready to compare with a row's list. A misspelt name would read
// as false here and not fail by itself.
QList<bool> capabilitiesOf(IOEMObject* oem)
{
    QList<bool> values;
    for (const char* name : kCapabilities)
        values << oem->QueryCapacity(name).toBool();
    return values;
}

}  // namespace

class OemObjectTest : public QObject {
    Q_OBJECT
private slots:
    // Clears what an interrupted run may have left; the cleanup after each test and each data row
    // does the same, so no ini file carries over to the next one.
    void initTestCase() { QDir(resFolder()).removeRecursively(); }
    void cleanup() { QDir(resFolder()).removeRecursively(); }

    // The Zelk group in a tool bar, with pictures in the theme folder as the application has them.
    // Runs first: pictures are cached per process, also when they were missing.
    void zelkToolbarScreenshot()
    {
        const QString images = resFolder() + "/ui/theme/default/images";
        // QImage::save creates no folders, so the path has to exist first.
        QDir().mkpath(images);
        QImage share(64, 64, QImage::Format_ARGB32);
        share.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter p(&share);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor("#2E7DD7"), 6));
            p.drawLine(18, 32, 46, 16);
            p.drawLine(18, 32, 46, 48);
            p.setBrush(QColor("#2E7DD7"));
            for (QPoint c : {QPoint(18, 32), QPoint(46, 16), QPoint(46, 48)})
                p.drawEllipse(c, 9, 9);
        }
        // Has to be in place before the Zelk group is created below, because a picture once found
        // missing stays missing for the rest of the process.
        QVERIFY(share.save(images + "/ShareToCommunity.png"));

        QWidget toolbar;
        toolbar.setStyleSheet("background:#F4F4F4;");
        auto* layout = new QHBoxLayout(&toolbar);
        layout->addWidget(new QLabel("File  Edit  View"));
        // Takes up the free width, so the group added after it sits at the right end.
        layout->addStretch();
        OemPtr zelk = create("Zelk");
        QWidget* parts = zelk->InstallToolbarParts(&toolbar);
        layout->addWidget(parts);
        toolbar.resize(620, 50);
        toolbar.show();
        app_test::saveScreenshot(toolbar, APP_SCREENS_DIR, "Zelk_ToolbarParts");
    }

    void factoryAndCapabilities_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("adminPwd");
        QTest::addColumn<QList<bool>>("capabilities");

        // Starts from the defaults and turns five entries, so the row also shows that the other
        // seven stay as they are.
        QList<bool> jorv = kDefaults;
        jorv[0] = true;    // HideUserLogin
        jorv[1] = true;    // HideDeviceConnectButton
        jorv[4] = false;   // ToolSupportGallery
        jorv[10] = false;  // ModeSupportAxisZ
        jorv[11] = false;  // MaterialParameterSecurity

        // Each row gives the configured name, the name expected back, the password and the
        // capabilities. The known names are matched as a whole and without regard to case, and
        // come back in one spelling: "pLOV" gives "Plov". Other names are returned as given and
        // get the defaults.
        QTest::newRow("default OEM") << QByteArray("Vrex") << "Vrex" << "Lanthorn975310" << kDefaults;
        QTest::newRow("any other name") << QByteArray("Acme Lasers") << "Acme Lasers" << "Lanthorn975310" << kDefaults;
        QTest::newRow("Zelk") << QByteArray("Zelk") << "Zelk" << "Lanthorn975310" << kDefaults;
        QTest::newRow("zelk lower case") << QByteArray("zelk") << "Zelk" << "Lanthorn975310" << kDefaults;
        QTest::newRow("ZELK upper case") << QByteArray("ZELK") << "Zelk" << "Lanthorn975310" << kDefaults;
        QTest::newRow("Plov") << QByteArray("pLOV") << "Plov" << "kel482" << kDefaults;
        QTest::newRow("Jorv") << QByteArray("Jorv") << "Jorv" << "trelvin6284" << jorv;
        QTest::newRow("Wylo") << QByteArray("wylo") << "Wylo" << "Lanthorn975310" << kDefaults;
        QTest::newRow("a code as prefix is no match") << QByteArray("Zelkx") << "Zelkx" << "Lanthorn975310" << kDefaults;
    }
    void factoryAndCapabilities()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, expectedName);
        QFETCH(QString, adminPwd);
        QFETCH(QList<bool>, capabilities);

        OemPtr oem = create(name.constData());
        QVERIFY(oem != nullptr);
        QCOMPARE(QString(oem->GetName()), expectedName);
        QCOMPARE(oem->QueryCapacity("Name").toString(), expectedName);
        // No ini file exists in this test, so this is the built-in password.
        QString pwd;
        oem->GetAdminPwd(pwd);
        QCOMPARE(pwd, adminPwd);
        QCOMPARE(capabilitiesOf(oem.get()), capabilities);
        // Values are ints: consumers read them with toBool, some with toInt.
        QCOMPARE(oem->QueryCapacity("ToolSupportPdf").type(), QVariant::Int);
        // An unknown name has to read as "no" in every form. The empty text sets it apart from a
        // capability that is switched off, since an int 0 would read as "0".
        const QVariant unknown = oem->QueryCapacity("NoSuchCapability");
        QVERIFY(!unknown.toBool());
        QCOMPARE(unknown.toInt(), 0);
        QCOMPARE(unknown.toString(), QString());
    }

    void noNameNoObject()
    {
        QVERIFY(CIOEMObjectCreater::Create(nullptr) == nullptr);
        QVERIFY(CIOEMObjectCreater::Create("") == nullptr);
    }

    // The name buffer holds 63 bytes; a longer name is cut, never at half a UTF-8 character.
    void longNamesAreCut()
    {
        // 100 bytes in, 63 out.
        const QByteArray ascii(100, 'a');
        // The temporary object lives until the end of the statement, so the name is copied before
        // the object is released.
        QCOMPARE(QByteArray(create(ascii.constData())->GetName()), QByteArray(63, 'a'));
        // 65 bytes in all. A plain cut at 63 would keep the first byte of the three-byte
        // character, so the whole character goes and 62 bytes remain.
        const QByteArray wide = QByteArray(62, 'b') + "\xE4\xB8\xAD";  // 62 + one 3-byte character
        QCOMPARE(QByteArray(create(wide.constData())->GetName()), QByteArray(62, 'b'));
    }

    // The administrator password is a setting of the OEM files; the fixed value only stands in
    // when no file sets one (or sets it empty).
    void adminPasswordFromSettings_data()
    {
        QTest::addColumn<QByteArray>("commonIni");
        QTest::addColumn<QByteArray>("ownIni");
        QTest::addColumn<QString>("expected");
        // Jorv is used because its built-in password differs from the common one, so falling back
        // to the wrong default would be noticed.
        QTest::newRow("no setting") << QByteArray() << QByteArray() << "trelvin6284";
        QTest::newRow("common file") << QByteArray("[User]\nAdminPassword=fromCommon\n") << QByteArray()
                                     << "fromCommon";
        QTest::newRow("own file wins") << QByteArray("[User]\nAdminPassword=fromCommon\n")
                                       << QByteArray("[User]\nAdminPassword=fromOwn\n") << "fromOwn";
        QTest::newRow("empty setting") << QByteArray("[User]\nAdminPassword=\n") << QByteArray() << "trelvin6284";
    }
    void adminPasswordFromSettings()
    {
        QFETCH(QByteArray, commonIni);
        QFETCH(QByteArray, ownIni);
        QFETCH(QString, expected);
        // The configured OEM is the default "Vrex"; its own file is res/ui/OEM/Vrex/oem.ini.
        if (!commonIni.isEmpty())
            writeFile(resFolder() + "/ui/OEM/oem.ini", commonIni);
        if (!ownIni.isEmpty())
            writeFile(resFolder() + "/ui/OEM/Vrex/oem.ini", ownIni);
        // The object is Jorv, but the own file written above belongs to the configured OEM: the
        // files are chosen by the configuration and only the fallback by the object.
        OemPtr oem = create("Jorv");
        QString pwd;
        oem->GetAdminPwd(pwd);
        QCOMPARE(pwd, expected);
    }

    void onlyZelkInstallsToolbarParts()
    {
        // Outlives the objects created in the loop, each of which is released at the end of its
        // statement.
        QWidget toolbar;
        for (const char* name : {"Vrex", "Plov", "Jorv", "Wylo"})
            QVERIFY(create(name)->InstallToolbarParts(&toolbar) == nullptr);
    }

    // A new group on every call; a language change retranslates only the last one.
    void zelkToolbarParts()
    {
        QWidget toolbar;
        OemPtr zelk = create("Zelk");
        auto* first = qobject_cast<Zelk_ToolbarParts*>(zelk->InstallToolbarParts(&toolbar));
        auto* second = qobject_cast<Zelk_ToolbarParts*>(zelk->InstallToolbarParts(&toolbar));
        QVERIFY(first != nullptr && second != nullptr && first != second);
        QCOMPARE(first->parent(), &toolbar);
        QCOMPARE(second->objectName(), QString("Zelk_ToolbarParts"));
        QCOMPARE(second->buttonShopping->property("class").toString(), QString("labelbutton roundborder"));
        // The tool bar is never shown, so isVisible() would be false for all three buttons;
        // isHidden() tells their own state.
        QVERIFY(second->buttonProjects->isHidden());
        QVERIFY(second->buttonNotice->isHidden());
        QVERIFY(!second->buttonHelp->isHidden());

        // Marks both groups, so that afterwards the changed text shows which of them was
        // retranslated.
        first->buttonHelp->setText("stale");
        second->buttonHelp->setText("stale");
        zelk->NotifyLanguageChanged("tr_en");
        QCOMPARE(first->buttonHelp->text(), QString("stale"));
        QCOMPARE(second->buttonHelp->text(), QString::fromUtf8("帮助"));

        // The tool bar may destroy the group before the OEM object goes.
        delete second;
        // No check follows: the test passes if this call returns without touching the destroyed
        // group.
        zelk->NotifyLanguageChanged("tr_en");
    }

    void badgeButtonWidth_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("expected");
        // The width is w plus three tenths of h, cut to whole pixels: 25 gives 7.5, so 107.5
        // becomes 107, while 30 gives exactly 9, so 80 becomes 89.
        QTest::newRow("truncated") << 100 << 25 << 107;   // 7.5 + 100
        QTest::newRow("exact") << 80 << 30 << 89;
        QTest::newRow("zero height") << 50 << 0 << 50;
    }
    void badgeButtonWidth()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, expected);
        CBadgeButton button;
        // Neither file exists, so the result has to come from the two sizes alone.
        QCOMPARE(button.SetImage("/no/such/image.png", "/no/such/badge.png", w, h), expected);
    }

    void badgeButtonScalesItsPictures()
    {
        QTemporaryDir dir;
        // Twice as wide as high, but shown at 120 x 30, four times as wide as high: the picture is
        // stretched to the rectangle and does not keep its proportions.
        QImage wide(200, 100, QImage::Format_ARGB32);
        wide.fill(Qt::red);
        QVERIFY(wide.save(dir.filePath("image.png")));
        QImage badge(40, 20, QImage::Format_ARGB32);
        badge.fill(Qt::blue);
        QVERIFY(badge.save(dir.filePath("badge.png")));

        CBadgeButton button;
        // Wide enough for the badge, which reaches beyond the 129 pixels that SetImage returns.
        button.resize(140, 40);
        QCOMPARE(button.SetImage(dir.filePath("image.png"), dir.filePath("badge.png"), 120, 30), 129);
        // The picture fills the image rectangle (0, 4, 120, 30) below a 5-pixel margin; the badge,
        // 30 x 15, ends at the right-most column with its middle on the rectangle's top (x 109
        // to 138, y -3 to 11).
        QImage shot(button.size(), QImage::Format_ARGB32);
        // Paints into the image without the button being shown on a screen.
        button.render(&shot);
        // Both points lie well inside the picture and left of the badge, the second near the lower
        // right, where a picture that kept its proportions would not reach.
        QCOMPARE(QColor(shot.pixel(30, 19)), QColor(Qt::red));
        QCOMPARE(QColor(shot.pixel(100, 30)), QColor(Qt::red));
        // The first point is above the picture's top edge, where only the badge can be; the second
        // is in the badge's last column.
        QCOMPARE(QColor(shot.pixel(120, 2)), QColor(Qt::blue));
        QCOMPARE(QColor(shot.pixel(138, 8)), QColor(Qt::blue));
        // Background on two sides: above the picture and left of the badge, then below both of
        // them.
        QCOMPARE(QColor(shot.pixel(100, 2)), QColor("#F9F9F9"));
        QCOMPARE(QColor(shot.pixel(130, 36)), QColor("#F9F9F9"));
    }
};

// The moc output has to be included after the class, because a class with Q_OBJECT is declared in
// a .cpp here and not in a header.
APP_TEST_MAIN(OemObjectTest)
#include "oemObjectTest.moc"
