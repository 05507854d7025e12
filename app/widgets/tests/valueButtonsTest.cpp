// The picture and drop-down value buttons and the colour swatch.
#include "foundation/tests/appTestMain.h"

#include "foundation/CUiPropertyObj.h"
#include "popupAnswer.h"
#include "widgets/CColorButton.h"
#include "widgets/CDropButton.h"
#include "widgets/CImageButton.h"
#include "widgets/CMenu.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// One small picture per colour in a temporary folder; the button's picture tells which entry
// is shown.
class Pictures {
public:
    // Writes the picture on the first request and returns the same path afterwards; Qt::red,
    // number 7, becomes c7.png. The path is good as long as this object lives, since the temporary
    // folder is removed with it.
    QString of(Qt::GlobalColor colour)
    {
        const QString path = m_dir.filePath(QString("c%1.png").arg(int(colour)));
        if (!QFile::exists(path)) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(colour);
            image.save(path);
        }
        return path;
    }

private:
    QTemporaryDir m_dir;
};

// Reads one pixel near the middle of the button's picture, so the picture must be at least 5 by 5
// pixels; the ones made here are 8 by 8 in a single colour.
QColor shownColour(const CImageButton& button)
{
    return button.pixmap(Qt::ReturnByValue).toImage().pixelColor(4, 4);
}
}  // namespace

// Each test builds its own buttons, so no value carries over from one to the next. The screen size
// changed in imageButtonScaledSize is shared, so that test puts it back.
class ValueButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void imageButtonSteps_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariantList>("afterClicks");
        QTest::newRow("A B C from A") << QVariantList{"A", "B", "C"} << QVariantList{"B", "C", "A"};
        // The second copy of 1 sends the button back to the first: 3 is never reached.
        QTest::newRow("duplicate value") << QVariantList{1, 2, 1, 3} << QVariantList{2, 1, 2, 1};
        QTest::newRow("single entry stays") << QVariantList{7} << QVariantList{7, 7};
    }
    void imageButtonSteps()
    {
        QFETCH(QVariantList, values);
        QFETCH(QVariantList, afterClicks);
        Pictures pictures;
        CImageButton button;
        // One colour per entry, in the same order as the values, so a table row can have at most
        // four values.
        const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < values.size(); ++i)
            button.insert(pictures.of(colours[i]), values[i], QString("tip %1").arg(i));
        QCOMPARE(button.getCurrentValue(), values[0]);  // the first entry is current
        QSignalSpy changed(&button, &CImageButton::signal_currentValueChanged);
        QSignalSpy clicked(&button, &CImageButton::clicked);
        for (int i = 0; i < afterClicks.size(); ++i) {
            QTest::mouseClick(&button, Qt::LeftButton);
            QCOMPARE(button.getCurrentValue(), afterClicks[i]);
            // The expected entry is looked up by value. In the duplicate row the second click
            // gives 1 again, whose index is 0, so the picture must be red and the tip "tip 0", not
            // those of entry 2.
            const int shown = button.index(afterClicks[i]);
            QCOMPARE(shownColour(button), QColor(colours[shown]));
            QCOMPARE(button.toolTip(), QString("tip %1").arg(shown));
            // One report per click even when the value stays: the single entry 7 is clicked twice
            // and reported twice.
            QCOMPARE(changed.count(), i + 1);
            QCOMPARE(changed.last()[0], afterClicks[i]);
            QCOMPARE(clicked.count(), i + 1);
        }
    }

    void imageButtonClickRules()
    {
        Pictures pictures;
        CImageButton button;
        QSignalSpy changed(&button, &CImageButton::signal_currentValueChanged);
        QSignalSpy clicked(&button, &CImageButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);  // no entries: not even clicked()
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!button.getCurrentValue().isValid());

        button.insert(pictures.of(Qt::red), QVariant(), "null value");  // ignored
        QVERIFY(!button.containValue(QVariant()));
        button.insert(pictures.of(Qt::red), 1, "high level");
        button.insert(pictures.of(Qt::green), 0, QString());
        QTest::mouseClick(&button, Qt::RightButton);
        // Counts cannot be negative, so a sum of 0 means that the right click produced neither
        // signal.
        QCOMPARE(changed.count() + clicked.count(), 0);

        // With toggling off a left click still emits clicked(), but the value stays 1 and no
        // change is reported.
        button.setToggleable(false);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(button.getCurrentValue(), QVariant(1));

        button.setCurrentValue(0);  // set by the program: no signal, tool tip kept
        QCOMPARE(shownColour(button), QColor(Qt::green));
        QCOMPARE(button.toolTip(), QString("high level"));
        button.setCurrentValue(9);  // not an entry: nothing changes
        QCOMPARE(button.getCurrentValue(), QVariant(0));
        QCOMPARE(changed.count(), 0);
        // Indexes follow insertion order and the ignored null value took no place: 1 has index 0
        // and 0 has index 1. A value that is not an entry gives -1.
        QCOMPARE(button.index(0), 1);
        QCOMPARE(button.index(5), -1);
    }

    void imageButtonScaledSize()
    {
        const QSize screen = CUiPropertyObj::getCurrentScreenSize();
        CUiPropertyObj::setCurrentScreenSize(QSize(3200, 1800));  // twice the design screen
        CImageButton button;
        button.setIconSizeWithScale(QSize(20, 30));
        // Restored before the comparisons, because a failing QCOMPARE leaves the function at once
        // and later tests would run with the doubled screen.
        CUiPropertyObj::setCurrentScreenSize(screen);
        // A factor of 2 turns 20 by 30 into 40 by 60; equal minimum and maximum fix the button at
        // that size.
        QCOMPARE(button.minimumSize(), QSize(40, 60));
        QCOMPARE(button.maximumSize(), QSize(40, 60));
    }

    void dropButtonEntries()
    {
        CDropButton button;
        QSignalSpy changed(&button, &CDropButton::signal_currentValueChanged);
        button.insert(QIcon(), QVariant(), "null value");  // ignored
        QVERIFY(!button.getCurrentValue().isValid());
        button.insert(QIcon(), 20, "Fill");
        button.insert(QIcon(), 10, "Outline");
        QCOMPARE(button.getCurrentValue(), QVariant(20));  // the first value inserted
        QCOMPARE(button.text(), QString("Fill"));
        button.insert(QIcon(), 20, "Hatch");  // replaces the entry of 20
        button.setCurrentValue(20);
        QCOMPARE(button.text(), QString("Hatch"));
        button.setCurrentValue(99);
        QCOMPARE(button.getCurrentValue(), QVariant(20));
        QVERIFY(button.containValue(10));
        QVERIFY(!button.containValue(99));
        QVERIFY(button.icon(99).isNull());
        QCOMPARE(changed.count(), 0);

        // The menu lists one entry per value, in value order.
        button.initializeMenuAction();
        QStringList entries;
        for (QAction* action : button.menu()->actions())
            entries << action->text();
        // 20 was inserted before 10, yet the entry of 10 comes first, and 20 appears once with its
        // replaced text.
        QCOMPARE(entries, (QStringList{"Outline", "Hatch"}));
        QVERIFY(qobject_cast<CMenu*>(button.menu()) != nullptr);
    }

    void dropButtonMenuChoice()
    {
        CDropButton button;
        button.insert(QIcon(), 1, "Rotary");
        button.insert(QIcon(), 2, "Roller");
        button.initializeMenuAction();
        button.initializeMenuAction();  // rebuilt: still one report per choice
        QSignalSpy changed(&button, &CDropButton::signal_currentValueChanged);
        {
            // Set up before showMenu(), since the menu is answered while that call is running. The
            // braces end it before the checks that follow.
            PopupAnswer answer("Roller");  // the operator opens the menu and picks an entry
            button.showMenu();
            QVERIFY(answer.opened);
        }
        // A second connection left over from the first build would make this 2.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0], QVariant(2));
        QCOMPARE(button.text(), QString("Roller"));

        QAction noValue("no value");  // data invalid: sets nothing, emits nothing
        // The slot is called directly, as no menu entry of the button has an invalid value; a null
        // action is ignored too.
        button.on_menu_triggered(&noValue);
        button.on_menu_triggered(nullptr);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(button.getCurrentValue(), QVariant(2));

        CMenu own;  // the owner's menu is used and rebuilt in place
        button.setCMenu(&own);
        button.initializeMenuAction();
        QCOMPARE(own.actions().size(), 2);
    }

    void colorSwatch()
    {
        CColorButton swatch;
        QCOMPARE(swatch.getColor(), QColor(Qt::black));
        swatch.setColor(QColor(0, 125, 255));
        QCOMPARE(swatch.rgbValue(), qRgb(0, 125, 255));
        QVERIFY(swatch.swatch()->autoFillBackground());
        // The Inactive group is read because the colour must also be right while the window does
        // not have the focus.
        QCOMPARE(swatch.swatch()->palette().color(QPalette::Inactive, QPalette::Window), QColor(0, 125, 255));
    }

    void colorSwatchClick_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QColor>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QColor>("after");
        // Must equal the colour that colorSwatchClick sets before the click, as it is the expected
        // result when nothing is chosen.
        const QColor start(10, 20, 30);
        QTest::newRow("accepted") << int(Qt::LeftButton) << QColor(200, 0, 0) << true << QColor(200, 0, 0);
        // An invalid QColor stands for a cancelled choice, and the old colour is kept.
        QTest::newRow("cancelled") << int(Qt::LeftButton) << QColor() << true << start;
        QTest::newRow("right click opens nothing") << int(Qt::RightButton) << QColor(200, 0, 0) << false << start;
    }
    void colorSwatchClick()
    {
        QFETCH(int, button);
        QFETCH(QColor, answer);
        QFETCH(bool, asked);
        QFETCH(QColor, after);
        CColorButton swatch;
        swatch.setColor(QColor(10, 20, 30));
        QList<QColor> offered;
        // Plays the operator: records the colour offered and returns the row's answer. It captures
        // local variables by reference, so it must not be called after this test ends.
        swatch.setChooseFunction([&](QWidget*, const QColor& current) {
            offered << current;
            return answer;
        });
        QTest::mouseClick(swatch.swatch(), Qt::MouseButton(button));
        QCOMPARE(offered.size(), asked ? 1 : 0);
        // The list is empty when nothing was asked, so its first element can be read only in the
        // other case.
        if (asked)
            QCOMPARE(offered[0], QColor(10, 20, 30));
        QCOMPARE(swatch.getColor(), after);
    }
};

APP_TEST_MAIN(ValueButtonsTest)
#include "valueButtonsTest.moc"
