// Actions with values, the group box margin, the IP address field, the axis-direction picture
// and the video page.
#include "foundation/tests/appTestMain.h"

#include "widgets/AxisDirection.h"
#include "widgets/CAction.h"
#include "widgets/CGroupBox.h"
#include "widgets/CIpEdit.h"
#include "widgets/VideoPageWidget.h"

#include <QImage>
#include <QScrollArea>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Lines of the rendered picture that the axis line crosses: every row that is coloured next to
// x = 20, and every column coloured next to y = 20. The line is antialiased, so it may spread
// over the two pixels beside the exact coordinate.
struct LineHits {
    int rowsAtX20 = 0;
    int columnsAtY20 = 0;
};
LineHits lineHits(AxisDirection& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);  // no background
    const QRgb white = qRgb(255, 255, 255);
    LineHits hits;
    for (int y = 0; y < image.height(); ++y)
        hits.rowsAtX20 += image.pixel(19, y) != white || image.pixel(20, y) != white;
    for (int x = 0; x < image.width(); ++x)
        hits.columnsAtY20 += image.pixel(x, 19) != white || image.pixel(x, 20) != white;
    return hits;
}
}  // namespace

class SmallControlsTest : public QObject {
    Q_OBJECT
private slots:
    void actionValue()
    {
        CAction action(QIcon(), "Fit", nullptr);
        QVERIFY(!action.isValueValid());
        action.setValue(0);
        QVERIFY(action.isValueValid());
        QCOMPARE(action.getValue(), QVariant(0));
        QCOMPARE(action.text(), QString("Fit"));
    }

    void groupBoxTopMargin()
    {
        CGroupBox box;
        auto* layout = new QVBoxLayout(&box);
        layout->setContentsMargins(9, 9, 9, 9);
        CGroupBox::setMyLayout(&box);
        QCOMPARE(box.layout(), static_cast<QLayout*>(layout));
        QCOMPARE(layout->contentsMargins(), QMargins(9, 30, 9, 9));

        CGroupBox bare;  // no layout: nothing to change, no crash
        CGroupBox::setMyLayout(&bare);
        QVERIFY(bare.layout() == nullptr);
    }

    // Typed key by key: what the field shows after typing the whole text.
    void ipTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("complete address") << "192.168.1.10" << "192.168.1.10" << true;
        QTest::newRow("leading zeros") << "010.001.000.255" << "010.001.000.255" << true;
        QTest::newRow("incomplete address stays") << "192.168." << "192.168." << false;
        QTest::newRow("fourth digit refused") << "1921.168.0.1" << "192.168.0.1" << true;
        QTest::newRow("256 cannot be typed") << "10.0.0.256" << "10.0.0.25" << true;
        QTest::newRow("letters refused") << "10.a0.0.1" << "10.0.0.1" << true;
        QTest::newRow("a fifth part refused") << "1.2.3.4.5" << "1.2.3.45" << true;
    }
    void ipTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, acceptable);
        CIpEdit edit;
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(QString::fromStdString(edit.getIp()), shown);
        QCOMPARE(edit.hasAcceptableInput(), acceptable);
    }

    void ipSetShowsAnyText()
    {
        CIpEdit edit;
        edit.setIp("not an address");
        QCOMPARE(edit.getIp(), std::string("not an address"));
        QVERIFY(!edit.hasAcceptableInput());
    }

    void axisDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("0 horizontal") << 0 << false;
        QTest::newRow("1 vertical") << 1 << true;
        QTest::newRow("2 vertical too") << 2 << true;
    }
    void axisDirection()
    {
        QFETCH(int, direction);
        QFETCH(bool, vertical);
        AxisDirection widget;
        QCOMPARE(widget.objectName(), QString("AxisDirection"));
        QCOMPARE(widget.size(), QSize(400, 300));
        QCOMPARE(widget.m_direction, 0);
        widget.m_direction = direction;
        const LineHits hits = lineHits(widget);
        // The line runs the whole length at 20 px from the edge; the picture file is missing
        // here, so the line is all there is.
        QCOMPARE(hits.rowsAtX20 == 300, vertical);
        QCOMPARE(hits.columnsAtY20 == 400, !vertical);
    }

    void videoPageIdentifier_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("same");
        QTest::newRow("new page, empty asked") << "" << "" << true;
        QTest::newRow("new page, text asked") << "" << "intro" << false;
        QTest::newRow("equal") << "intro" << "intro" << true;
        QTest::newRow("letter case differs") << "intro" << "Intro" << false;
    }
    void videoPageIdentifier()
    {
        QFETCH(QString, id);
        QFETCH(QString, asked);
        QFETCH(bool, same);
        VideoPageWidget page;
        if (!id.isEmpty())
            page.setID(id);
        QCOMPARE(page.getID(), id);
        QCOMPARE(page.isVideoPage(asked), same);
    }

    void videoPageForm()
    {
        VideoPageWidget page;
        QCOMPARE(page.objectName(), QString("VideoPageWidget"));
        auto* area = page.findChild<QScrollArea*>("scrollArea");
        QVERIFY(area != nullptr);
        QVERIFY(area->widgetResizable());
        QCOMPARE(area->widget()->objectName(), QString("scrollAreaWidgetContents"));
        QCOMPARE(area->widget()->minimumSize(), QSize(2000, 2000));
        QCOMPARE(page.textBrowser()->geometry(), QRect(240, 200, 211, 141));
    }
};

APP_TEST_MAIN(SmallControlsTest)
#include "smallControlsTest.moc"
