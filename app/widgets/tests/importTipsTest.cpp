// The import size prompt: what each way of closing it returns and remembers in the UI settings
// file, and a screenshot.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"
#include "modalAnswer.h"

#include "foundation/UiParamMgr.h"
#include "widgets/ImportTipsDialog.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QString settingsFile()
{
    return QString::fromStdString(UiParamMgr::filePath().getPathA());
}

// "IsTips" as the settings file holds it; -1 without a file.
int storedIsTips()
{
    if (!QFile::exists(settingsFile()))
        return -1;
    SeriDocument doc(utils::JsonLoad{});
    if (doc.readFromFile(UiParamMgr::filePath()) != 0)
        return -2;
    UiParam param;
    if (param.load(doc) != 0)
        return -3;
    return param.IsTips;
}

}  // namespace

class ImportTipsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_user;

private slots:
    void initTestCase()
    {
        QVERIFY(m_user.isValid());
        QovDirMgr::setUserPath(utils::path(m_user.path().toStdString()));
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        QVERIFY(settingsFile().startsWith(m_user.path()));
    }

    void init()
    {
        QFile::remove(settingsFile());
        UiParam param = UiParamMgr::instance()->get();
        param.IsTips = 0;
        UiParamMgr::instance()->set(param);
    }

    void flagsAndForm()
    {
        ImportTipsDialog dialog;
        // The frameless hint is asked for, but the toolkit drops it beside the title hints.
        QVERIFY(dialog.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
        QCOMPARE(dialog.size(), QSize(471, 319));
        QVERIFY(!dialog.findChild<QCheckBox*>("remain")->isChecked());
        QCOMPARE(dialog.findChild<QPushButton*>("pbt_no")->property("class").toString(), QString("flatbutton"));
    }

    // Accepted only through "pbt_yes"; the choice is written to the file before the dialog
    // closes, and only with "remain" ticked.
    void answersAndWhatIsRemembered_data()
    {
        QTest::addColumn<ModalAnswer::Action>("action");
        QTest::addColumn<bool>("remain");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("remembered");  // in the file when the dialog closed; -1 no file
        QTest::newRow("shrink, once") << ModalAnswer::click("pbt_yes") << false << 1 << -1;
        QTest::newRow("shrink, always") << ModalAnswer::click("pbt_yes") << true << 1 << 1;
        QTest::newRow("keep, once") << ModalAnswer::click("pbt_no") << false << 0 << -1;
        QTest::newRow("keep, always") << ModalAnswer::click("pbt_no") << true << 0 << 2;
        QTest::newRow("escape stores nothing") << ModalAnswer::escape() << true << 0 << -1;
    }
    void answersAndWhatIsRemembered()
    {
        QFETCH(ModalAnswer::Action, action);
        QFETCH(bool, remain);
        QFETCH(int, result);
        QFETCH(int, remembered);

        ImportTipsDialog dialog;
        int inFileAtClose = -9;
        connect(&dialog, &QDialog::finished, [&] { inFileAtClose = storedIsTips(); });
        ModalAnswer answer([&](QDialog* shown) {
            if (remain)
                QTest::mouseClick(shown->findChild<QCheckBox*>("remain"), Qt::LeftButton);
            action(shown);
        });
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(inFileAtClose, remembered);
        QCOMPARE(UiParamMgr::instance()->get().IsTips, std::max(remembered, 0));
    }

    void screenshot()
    {
        ImportTipsDialog dialog;
        dialog.show();
        app_test::saveScreenshot(dialog, APP_SCREENS_DIR, "ImportTipsDialog");
    }
};

APP_TEST_MAIN(ImportTipsTest)
#include "importTipsTest.moc"
