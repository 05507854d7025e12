// The two-language screenshot check that every window's test uses: texts that pass through the
// catalogues pass it in both languages; a text that bypasses them is reported in the language it
// does not belong to.
#include "appTestMain.h"

#include "foundation/Translate.h"
#include "screenLanguages.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A window whose texts come from the built-in catalogues, plus an optional text that bypasses them.
std::unique_ptr<QWidget> probeWindow(const QString& extra)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QCoreApplication::translate("Zelk_ToolbarParts", "帮助"));
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel(Translate::cancelString()));
    layout->addWidget(new QPushButton(QCoreApplication::translate("Zelk_ToolbarParts", "分享到社区")));
    if (!extra.isEmpty())
        layout->addWidget(new QLabel(extra));
    return window;
}

}  // namespace

class ScreenLanguagesTest : public QObject {
    Q_OBJECT
private slots:
    void findsTextsInTheWrongLanguage_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all through the catalogues") << QString() << QStringList();
        QTest::newRow("Chinese text without a translation")
            << QString::fromUtf8("\xe6\x9c\xaa\xe7\xbf\xbb\xe8\xaf\x91")
            << QStringList{QString::fromUtf8("English probe: QLabel '': \xe6\x9c\xaa\xe7\xbf\xbb\xe8\xaf\x91")};
        QTest::newRow("English text the Chinese catalogue has, not passed through it")
            << "Cancel" << QStringList{"Chinese probe: QLabel '': Cancel"};
        QTest::newRow("English text no catalogue has") << "ID" << QStringList();
    }
    void findsTextsInTheWrongLanguage()
    {
        QFETCH(QString, extra);
        QFETCH(QStringList, expected);
        QCOMPARE(AppScreens::saveInBothLanguages("probe", [&] { return probeWindow(extra); }), expected);
        QVERIFY(QFile::exists(QStringLiteral(APP_SCREENS_DIR "/probe.png")));
        QVERIFY(QFile::exists(QStringLiteral(APP_SCREENS_DIR "/probe_zh_CN.png")));
    }

    void walksTitlesTabsItemsAndActions()
    {
        QWidget window;
        window.setWindowTitle(QString::fromUtf8("\xe6\xa0\x87\xe9\xa2\x98"));
        auto* combo = new QComboBox(&window);
        combo->addItems({"mm", QString::fromUtf8("\xe6\xaf\xab\xe7\xb1\xb3")});
        auto* tabs = new QTabWidget(&window);
        tabs->addTab(new QWidget, QString::fromUtf8("\xe9\xa1\xb5"));
        auto* edit = new QLineEdit(QString::fromUtf8("\xe7\x94\xa8\xe6\x88\xb7"), &window);  // typed: data
        edit->setObjectName("typed");
        window.addAction(new QAction(QString::fromUtf8("\xe5\x8a\xa8\xe4\xbd\x9c"), &window));
        QCOMPARE(AppScreens::cjkTexts(&window).size(), 4);
    }
};

APP_TEST_MAIN(ScreenLanguagesTest)
#include "screenLanguagesTest.moc"
