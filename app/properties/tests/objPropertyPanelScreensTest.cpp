// The object property panel with each page, in both languages.
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "propertyTestSupport.h"
#include "shape/textEntity.h"

using namespace prop_test;

class ObjPropertyPanelScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
    }
    void cleanupTestCase() { m_panel.reset(); }

    void screenshots_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        for (const char* kind :
             {"circle", "rect", "polygon", "spiral", "delay", "axis", "input", "output", "picture", "text"})
            QTest::newRow(kind) << kind << QStringLiteral("ObjPropertyWidget_%1").arg(kind);
    }
    void screenshots()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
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
        const QStringList wrong = AppScreens::saveInBothLanguages(name, [&f] {
            auto panel = std::make_unique<ObjPropertyWidget>();
            panel->resize(260, 560);
            panel->on_currentDoc_changed(f.scene);
            return panel;
        });
        QCOMPARE(wrong, QStringList());
    }

private:
    std::unique_ptr<PanelFixture> m_panel;
};

APP_TEST_MAIN(ObjPropertyPanelScreensTest)
#include "objPropertyPanelScreensTest.moc"
