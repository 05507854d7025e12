// Application object and the language state: which translators a language switch installs, the
// fallback for unknown languages and the one change signal.
#include "appTestMain.h"

#include "foundation/CUiPropertyObj.h"

#include <QSignalSpy>

namespace {

// Makes the comparisons of language lists independent of the order in which the folder is read.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// These two look up the same source text in different contexts, one for the application's
// catalogue and one for the toolkit's. With no translator that knows the context, translate
// returns the source text, so a result of "probe" means that catalogue is not installed.
QString appText() { return QCoreApplication::translate("LangProbe", "probe"); }
QString toolkitText() { return QCoreApplication::translate("QtProbe", "probe"); }

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    // Has to stay the first slot: Qt Test runs slots in the order they are declared, and the
    // language set by later ones is process-wide.
    void noLanguageBeforeTheFirstSwitch() { QCOMPARE(CUiPropertyObj::getCurrentLanguage(), QString()); }

    void applicationObject()
    {
        QVERIFY(CApp::instance() != nullptr);
        QCOMPARE(CApp::instance(), qobject_cast<CApp*>(QCoreApplication::instance()));
        QVERIFY(CApp::instance()->m_client == nullptr);
        QVERIFY(CApp::instance()->m_mesObject == nullptr);
        QVERIFY(CApp::instance()->m_oemObject == nullptr);
    }

    void commandLineFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no argument") << QStringList{"app"} << "";
        // The blank in the path shows that the argument is taken whole.
        QTest::newRow("one argument") << QStringList{"app", "/tmp/a b.qazt"} << "/tmp/a b.qazt";
        // Two files are not narrowed down to the first one; the answer is empty, as with no
        // argument.
        QTest::newRow("two arguments") << QStringList{"app", "a.qazt", "b.qazt"} << "";
    }
    void commandLineFile()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // Owns the characters that argv points into, so it has to outlive the call below. All
        // arguments are stored first and their pointers taken afterwards.
        QList<QByteArray> bytes;
        std::vector<char*> argv;
        for (const QString& arg : args)
            bytes.append(arg.toLocal8Bit());
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        // No null entry closes argv here, so the count passed is the one bound commandLineFile can
        // go by.
        QCOMPARE(CApp::commandLineFile(static_cast<int>(argv.size()), argv.data()), expected);
    }

    void languageListFromFolder()
    {
        CUiPropertyObj::setLanguageDirection(FIXTURE_LANG_DIR);
        QCOMPARE(CUiPropertyObj::getLanguageDirection(), QString(FIXTURE_LANG_DIR));
        // The folder has to be set before the list is built from it. The toolkit's catalogue
        // qt_zh_CN is listed beside the application's languages, not filtered out.
        CUiPropertyObj::buildLanguageList();
        QCOMPARE(sorted(CUiPropertyObj::getLanguageList()), (QStringList{"qt_zh_CN", "tr_chs", "tr_en"}));
    }

    // Rows run in order on the same process-wide translators, so each row also shows what the
    // previous switch leaves behind.
    void switchLanguage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expectedApp");
        QTest::addColumn<QString>("expectedToolkit");
        QTest::newRow("Chinese installs both") << "tr_chs" << "chs" << "qt";
        QTest::newRow("English drops the toolkit's") << "tr_en" << "en" << "probe";
        // The English row before it left no toolkit translator, so "probe" shows that the fallback
        // to Chinese does not install one.
        QTest::newRow("unknown id falls back to Chinese, app only") << "tr_klingon" << "chs" << "probe";
        QTest::newRow("back to Chinese") << "tr_chs" << "chs" << "qt";
        // Here the row before it did install the toolkit's catalogue, so "probe" shows that the
        // fallback also removes it.
        QTest::newRow("empty id falls back too") << "" << "chs" << "probe";
    }
    void switchLanguage()
    {
        QFETCH(QString, id);
        QFETCH(QString, expectedApp);
        QFETCH(QString, expectedToolkit);
        CUiPropertyObj::setLanguageDirection(FIXTURE_LANG_DIR);

        QString appAtSignal;
        QString toolkitAtSignal;
        QSignalSpy spy(CApp::instance(), &CApp::signalLanguageChanage);
        // The texts are looked up inside the slot, which runs during the emit, to catch a signal
        // sent before the translators are exchanged.
        const QMetaObject::Connection connection =
            QObject::connect(CApp::instance(), &CApp::signalLanguageChanage, [&] {
                appAtSignal = appText();
                toolkitAtSignal = toolkitText();
            });
        QVERIFY(CUiPropertyObj::setCurrentLanguage(id));
        // The lambda refers to local strings of this row while the application object lives on, so
        // the connection must be gone before the next row switches the language.
        QObject::disconnect(connection);

        QCOMPARE(spy.count(), 1);
        // The requested id is kept even when it is unknown: after tr_klingon the current language
        // reads tr_klingon while the texts are Chinese.
        QCOMPARE(CUiPropertyObj::getCurrentLanguage(), id);
        // The translators are in place by the time the signal goes out.
        QCOMPARE(appAtSignal, expectedApp);
        QCOMPARE(toolkitAtSignal, expectedToolkit);
        QCOMPARE(appText(), expectedApp);
        QCOMPARE(toolkitText(), expectedToolkit);
    }

    // The built-in folder carries every offered language and the toolkit's Chinese catalogue.
    void builtInLanguages()
    {
        // The leading colon makes this a path into the resources compiled into the program, so the
        // test does not depend on files on disk.
        CUiPropertyObj::setLanguageDirection(":/Resources/lang");
        CUiPropertyObj::buildLanguageList();
        const QStringList list = CUiPropertyObj::getLanguageList();
        for (const char* id : {"tr_arabic", "tr_chs", "tr_cht", "tr_czech", "tr_en", "tr_farsi", "tr_french",
                               "tr_german", "tr_italian", "tr_japanese", "tr_korean", "tr_polish", "tr_portuguese",
                               "tr_russian", "tr_spanish", "tr_thai", "tr_turkish", "tr_vietnamese", "qt_zh_CN"})
            QVERIFY2(list.contains(id), id);

        CUiPropertyObj::setCurrentLanguage("tr_chs");
        QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "OK"), QString::fromUtf8("\xe7\xa1\xae\xe5\xae\x9a"));
        // Chinese comes first so that this switch has a toolkit translator to remove; the source
        // text OK then comes back.
        CUiPropertyObj::setCurrentLanguage("tr_en");
        QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "OK"), QString("OK"));
    }
};

APP_TEST_MAIN(LanguageTest)
#include "languageTest.moc"
