// One product name and one icon: the window title and the About label of the shipped settings, in
// both languages, are the product name the desktop entry shows, and the window icon is the SVG
// icon the desktop entry names.
#include "appTestMain.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/iniConfig.h"

#include <QFile>
#include <QIcon>
#include <QSettings>

class ProductNameTest : public QObject {
    Q_OBJECT
private slots:
    void everyPlaceShowsTheDesktopEntrysName()
    {
        QFile entry(QStringLiteral(APP_BINARY_DIR "/packaging/ternvale.desktop"));
        QVERIFY2(entry.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(entry.fileName()));
        QString name;
        for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n'))
            if (line.startsWith(QLatin1String("Name=")))
                name = line.mid(5);
        QVERIFY(!name.isEmpty());
        QCOMPARE(ternvale::productName(), name);
        for (const char* language : {"tr_en", "tr_chs"}) {
            CUiPropertyObj::setCurrentLanguage(language);
            QCOMPARE(ternvale::appTitle(), name);
            QCOMPARE(ternvale::aboutLabel(), name);
        }
    }

    void theWindowIconIsTheDesktopEntrysIcon()
    {
        const QString resource = QStringLiteral(":/Resources/icon/ternvale.svg");
        QFile built(resource);
        QFile shipped(QStringLiteral(APP_PROJECT_DIR "/packaging/ternvale.svg"));
        QVERIFY(built.open(QIODevice::ReadOnly));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QCOMPARE(built.readAll(), shipped.readAll());
        const QIcon icon(resource);
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.pixmap(64, 64).isNull());
    }
};

APP_TEST_MAIN(ProductNameTest)
#include "productNameTest.moc"
