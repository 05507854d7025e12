// The port and pen combo boxes, the date-source name defaults and the anchor points of a
// rectangle.
#include "foundation/tests/appTestMain.h"

#include "datafeed/dateData.h"
#include "qovlink/qovParamMgr.h"
#include "widgets/CComboBox.h"
#include "widgets/uiHelpers.h"

#include <QSignalSpy>

using Items = QList<QPair<QString, int>>;

namespace {
// Turns the box into label and value pairs in display order, so one comparison covers texts,
// values, order and number of items.
Items itemsOf(const CComboBox& box)
{
    Items items;
    for (int i = 0; i < box.count(); ++i)
        items.append({box.itemText(i), box.item(i).toInt()});
    return items;
}

// `table` must hold at least `count` strings.
QStringList texts(const std::string* table, size_t count)
{
    QStringList list;
    for (size_t i = 0; i < count; ++i)
        list << QString::fromStdString(table[i]);
    return list;
}

// Both ends are included and nothing is padded: 1 to 3 gives "1", "2", "3".
QStringList numbered(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QString::number(i);
    return list;
}
}  // namespace

class UiHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void outputPorts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Items>("items");
        QTest::newRow("no ports") << 0 << Items{{"Close", -1}};
        // A negative count still leaves the "Close" entry, unlike the input box, which stays empty
        // below -1.
        QTest::newRow("negative count") << -3 << Items{{"Close", -1}};
        // The label counts from 1 and the value from 0, so OUT3 carries 2. The -1 of "Close"
        // cannot collide with a port.
        QTest::newRow("three ports") << 3 << Items{{"Close", -1}, {"OUT1", 0}, {"OUT2", 1}, {"OUT3", 2}};
    }
    void outputPorts()
    {
        QFETCH(int, count);
        QFETCH(Items, items);
        CComboBox box;
        initComboGPO(&box, count);
        QCOMPARE(itemsOf(box), items);
    }

    // Input port p carries p - 1, the input number of the port records, as the outputs do: the
    // stop-input rows 0 to 7 and the input records count inputs from 0.
    void inputPorts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Items>("items");
        QTest::newRow("count below -1 adds nothing") << -2 << Items{};
        QTest::newRow("count -1") << -1 << Items{{"Close", -1}};
        QTest::newRow("count 0") << 0 << Items{{"Close", -1}};
        QTest::newRow("eight ports")
            << 8 << Items{{"Close", -1}, {"IN1", 0}, {"IN2", 1}, {"IN3", 2}, {"IN4", 3},
                          {"IN5", 4},    {"IN6", 5}, {"IN7", 6}, {"IN8", 7}};
    }
    void inputPorts()
    {
        QFETCH(int, count);
        QFETCH(Items, items);
        CComboBox box;
        initComboGPI(&box, count);
        QCOMPARE(itemsOf(box), items);
    }

    // The fillers do not clear the box, so a second call doubles the items; a caller that refills
    // has to clear it first. They also emit no value change, although the first item added to an
    // empty combo box becomes the current one.
    void fillersAppendQuietly()
    {
        CComboBox box;
        QSignalSpy changes(&box, &CComboBox::currentValue_changed);
        initComboGPI(&box, 2);
        initComboGPI(&box, 2);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(itemsOf(box), (Items{{"Close", -1}, {"IN1", 0}, {"IN2", 1},
                                      {"Close", -1}, {"IN1", 0}, {"IN2", 1}}));
        QCOMPARE(changes.count(), 0);
        // Value 1 belongs to IN2, which now stands at index 2 and again at index 5.
        box.setCurrentValue(1);
        QCOMPARE(box.currentIndex(), 2);  // the first item of the value
    }

    void penBox()
    {
        CComboBox box;
        initPenBox(&box);
        // The names are compared with parameter set 0, the one the box has to take them from.
        const QovParam set = QovParamMgr::instance()->getQovParam(0);
        QCOMPARE(box.count(), 32);
        const QList<QColor> expected{{0, 0, 0},     {0, 0, 255},     {255, 0, 0},     {0, 255, 0},
                                     {208, 208, 0}, {255, 128, 0},   {0, 244, 244},   {255, 0, 255},
                                     {0, 125, 125}, {205, 125, 0},   {0, 125, 195},   {255, 0, 125},
                                     {255, 125, 255}, {145, 145, 0}, {125, 125, 255}, {125, 0, 125}};
        // Each item's value is its pen index. The first 16 pens have a colour of their own, and
        // pens 16 to 31 share one grey.
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(box.item(i), QVariant(i));
            QCOMPARE(box.itemText(i), QString::fromUtf8(set.penPars[size_t(i)].penName));
            // The middle of the swatch is sampled, away from anything drawn along its edge.
            const QImage swatch = box.itemIcon(i).pixmap(16, 16).toImage();
            const QColor colour = i < 16 ? expected[i] : QColor(125, 125, 125);
            QCOMPARE(swatch.pixelColor(8, 8), colour);
        }
    }

    // Only empty names are filled in, and names already given stay. The two kept entries prove
    // this: "Mar" at index 2 and "Leap" at index 365, the last day of a leap year.
    void dateSignDefaults()
    {
        auto entity = std::make_shared<DateDataEntity>();
        DateDataParam param;  // starts with English names: empty them all but two
        std::fill(std::begin(param.weekdayStr), std::end(param.weekdayStr), "");
        std::fill(std::begin(param.monthStr), std::end(param.monthStr), "");
        std::fill(std::begin(param.dayOfMonthStr), std::end(param.dayOfMonthStr), "");
        std::fill(std::begin(param.dayOfYearStr), std::end(param.dayOfYearStr), "");
        std::fill(std::begin(param.weekOfYearStr), std::end(param.weekOfYearStr), "");
        param.monthStr[2] = "Mar";
        param.dayOfYearStr[365] = "Leap";
        entity->changeParam(param);
        initializeVariantDateSign(entity);

        // getParam() is cast down to the date type. This holds because the entity is a
        // DateDataEntity that was given a DateDataParam.
        const auto& filled = static_cast<const DateDataParam&>(entity->getParam());
        // Weekdays are the special case: they have two digits, and index 0 becomes "07" instead of
        // "00". The other tables get index + 1 without padding.
        QCOMPARE(texts(filled.weekdayStr, 7), (QStringList{"07", "01", "02", "03", "04", "05", "06"}));
        QStringList months = numbered(1, 12);
        months[2] = "Mar";
        QCOMPARE(texts(filled.monthStr, 12), months);
        QCOMPARE(texts(filled.dayOfMonthStr, 31), numbered(1, 31));
        QStringList days = numbered(1, 366);
        days[365] = "Leap";
        QCOMPARE(texts(filled.dayOfYearStr, 366), days);
        QCOMPARE(texts(filled.weekOfYearStr, 53), numbered(1, 53));

        std::shared_ptr<DateDataEntity> none;
        initializeVariantDateSign(none);  // nothing to fill, no crash
    }

    // The rectangle (10, 20, 40, 30) in document coordinates: bottom edge at y 20, top at 50.
    void anchors_data()
    {
        // The numbers run row by row from the top, left to right: 3 times the row plus the column,
        // so 5 is the right end of the middle row. They are cast to AnchorType, so reordering that
        // enum breaks these rows.
        QTest::addColumn<int>("type");
        QTest::addColumn<QPointF>("anchor");
        // With y pointing up, the top is 20 + 30 = 50. QRectF::top() would give 20, which is the
        // bottom edge here.
        QTest::newRow("top-left") << 0 << QPointF(10, 50);
        QTest::newRow("top") << 1 << QPointF(30, 50);
        QTest::newRow("top-right") << 2 << QPointF(50, 50);
        QTest::newRow("left") << 3 << QPointF(10, 35);
        QTest::newRow("centre") << 4 << QPointF(30, 35);
        QTest::newRow("right") << 5 << QPointF(50, 35);
        QTest::newRow("bottom-left") << 6 << QPointF(10, 20);
        QTest::newRow("bottom") << 7 << QPointF(30, 20);
        QTest::newRow("bottom-right") << 8 << QPointF(50, 20);
    }
    void anchors()
    {
        QFETCH(int, type);
        QFETCH(QPointF, anchor);
        const QRectF rect(10, 20, 40, 30);
        QCOMPARE(getAnchor(rect, AnchorType(type)), anchor);

        // Moved so that its anchor lands on a typed-in position, the rectangle has its anchor
        // exactly there.
        const QPointF typed(-7, 12.5);
        // For the top-left anchor: it lies 20 left of and 15 above the centre, so the centre for
        // (-7, 12.5) is (13, -2.5).
        const QPointF centre = getCenterByAnchor(rect, AnchorType(type), typed);
        // Half the size leads from the centre to the corner with the smallest x and y. In the same
        // example that is (-7, -17.5), and adding the height of 30 brings the top back to 12.5.
        const QRectF moved(centre - QPointF(20, 15), rect.size());
        QCOMPARE(getAnchor(moved, AnchorType(type)), typed);
    }

    // The rectangle's own position (3, 4) has no effect, only its size counts: a bottom-left
    // anchor at the origin puts the centre at half of 40 by 30.
    void centreByAnchorExamples()
    {
        const QRectF rect(3, 4, 40, 30);
        QCOMPARE(getCenterByAnchor(rect, AnchorCenter, QPointF(7, 9)), QPointF(7, 9));
        QCOMPARE(getCenterByAnchor(rect, AnchorBottomLeft, QPointF(0, 0)), QPointF(20, 15));
    }
};

APP_TEST_MAIN(UiHelpersTest)
#include "uiHelpersTest.moc"
