// The object property panel with each page, in both languages.
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "propertyTestSupport.h"
#include "shape/textEntity.h"

using namespace prop_test;

class ObjPropertyPanelScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang")); }
    void cleanupTestCase()
    {
        m_shown.reset();
        m_panel.reset();
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
    }
    // The shown panel lets go of the row's document before the next row renews it.
    void cleanup()
    {
        if (m_shown != nullptr)
            m_shown->on_currentDoc_changed(DocSceneHandle());
    }

    // Every page in English first, then in Chinese: each language's panel is built once, while
    // that language is current, and shows the page of each row's object in turn (the panel builds
    // all its pages at once, so the texts checked are the same whichever page is shown).
    void screenshots_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("chinese");
        for (const bool chinese : {false, true})
            for (const char* kind :
                 {"circle", "rect", "polygon", "spiral", "delay", "axis", "input", "output", "picture", "text"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kind, chinese ? "Chinese" : "English")))
                    << kind << QStringLiteral("ObjPropertyWidget_%1").arg(kind) << chinese;
    }
    void screenshots()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(bool, chinese);
        PanelFixture& f = panelOverANewDocument(m_panel);
        std::shared_ptr<ShapeEntity> shape;
        if (kind == "text") {
            auto text = std::make_shared<TextEntity>("text", L"Ternvale 2026");
            text->generateLogicPath();
            shape = text;
        } else {
            shape = everyKind().at(kind);
        }
        f.add({shape});
        f.select({shape});
        ObjPropertyWidget& panel = shownPanel(chinese);
        panel.on_currentDoc_changed(f.scene);
        // The page just put in lays out when the posted layout requests are handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QStringList wrong = AppScreens::checkShownScreen(name, &panel, chinese);
        AppScreens::tellFindings(wrong);
        QCOMPARE(wrong, QStringList());
    }

private:
    // The panel of the row's language, built and shown while that language is current.
    ObjPropertyWidget& shownPanel(bool chinese)
    {
        if (m_shown == nullptr || m_shownChinese != chinese) {
            m_shown.reset();
            CUiPropertyObj::setCurrentLanguage(chinese ? QStringLiteral("tr_chs") : QStringLiteral("tr_en"));
            m_shown = std::make_unique<ObjPropertyWidget>();
            m_shown->resize(260, 560);
            m_shown->show();
            m_shownChinese = chinese;
        }
        return *m_shown;
    }

    std::unique_ptr<PanelFixture> m_panel;
    std::unique_ptr<ObjPropertyWidget> m_shown;
    bool m_shownChinese = false;
};

APP_TEST_MAIN(ObjPropertyPanelScreensTest)
#include "objPropertyPanelScreensTest.moc"
