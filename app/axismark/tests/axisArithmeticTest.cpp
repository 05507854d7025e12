// Pulse counts of the axis moves and the cut lines and division steps of split marking.
#include "axismark/axisPulses.h"
#include "axismark/splitCutLines.h"

#include "foundation/tests/appTestMain.h"

#include <QtTest>

// Lets Qt's meta-type system carry the vector, which the table columns and QFETCH of the cut line
// cases need.
Q_DECLARE_METATYPE(std::vector<float>)

class AxisArithmeticTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs jogPulses() once for each row added here. QFETCH finds the columns by name, so
    // the strings must match the variable names there.
    void jogPulses_data()
    {
        QTest::addColumn<int>("pulsesPerRev");
        QTest::addColumn<float>("degrees");
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("pulses");
        // 10000 * 10 / 360 is 277.8. Rounding to nearest would give -278 and rounding down would
        // too, so -277 pins truncation toward zero.
        QTest::newRow("left 10 degrees truncates toward zero") << 10000 << 10.0f << true << -277;
        QTest::newRow("right 10 degrees") << 10000 << 10.0f << false << 277;
        QTest::newRow("right 45 degrees of 12800") << 12800 << 45.0f << false << 1600;
        QTest::newRow("zero step") << 10000 << 0.0f << true << 0;
    }
    void jogPulses()
    {
        QFETCH(int, pulsesPerRev);
        QFETCH(float, degrees);
        QFETCH(bool, left);
        QFETCH(int, pulses);
        QCOMPARE(axismark::jogPulses(pulsesPerRev, degrees, left), pulses);
    }

    void testMovePulses_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("pulsesPerRev");
        QTest::addColumn<float>("screwPitch");
        QTest::addColumn<float>("gearRatio");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("pulses");
        // 25 mm at 10 mm per revolution are 2.5 revolutions, and 2.5 * 12800 = 32000 pulses.
        QTest::newRow("25 mm at 12800 per 10 mm") << 0 << 25 << 12800 << 10.0f << 1.0f << false << 32000;
        QTest::newRow("reversed") << 0 << 25 << 12800 << 10.0f << 1.0f << true << -32000;
        QTest::newRow("45 degrees") << 2 << 45 << 12800 << 10.0f << 1.0f << false << 1600;
        QTest::newRow("pulses as given") << 1 << 45 << 12800 << 10.0f << 1.0f << false << 45;
        // With unit 1 the distance already is the count, so a ratio of 3 must leave 45 unchanged.
        QTest::newRow("pulses ignore the reduction") << 1 << 45 << 12800 << 10.0f << 3.0f << false << 45;
        QTest::newRow("reduction 3 turns the motor three times") << 2 << 45 << 12800 << 10.0f << 3.0f << false << 4800;
        // The ratio is a plain factor on the count and may be below 1: 32000 * 0.5 = 16000.
        QTest::newRow("reduction in millimetres") << 0 << 25 << 12800 << 10.0f << 0.5f << false << 16000;
    }
    void testMovePulses()
    {
        QFETCH(int, unit);
        QFETCH(int, distance);
        QFETCH(int, pulsesPerRev);
        QFETCH(float, screwPitch);
        QFETCH(float, gearRatio);
        QFETCH(bool, reverse);
        QFETCH(int, pulses);
        const std::optional<int> count =
            axismark::testMovePulses(unit, distance, pulsesPerRev, screwPitch, gearRatio, reverse);
        // Checked before the dereference, since reading an empty optional is undefined.
        QVERIFY(count.has_value());
        QCOMPARE(*count, pulses);
    }

    void zeroDivisorsHaveNoCount()
    {
        QVERIFY(!axismark::testMovePulses(0, 25, 12800, 0.0f, 1.0f, false));
        // Degrees do not use the screw pitch.
        QVERIFY(axismark::testMovePulses(2, 25, 12800, 0.0f, 1.0f, false).has_value());
        // The three jogs cover one zero divisor each: the screw pitch along the axis, then the
        // diameter and the pulses per revolution along the circumference.
        QVERIFY(!axismark::manualJogPulses(5.0f, 12800, 0.0f, false, 0.0f, false));
        QVERIFY(!axismark::manualJogPulses(5.0f, 10000, 10.0f, true, 0.0f, false));
        QVERIFY(!axismark::manualJogPulses(5.0f, 0, 10.0f, true, 20.0f, false));
    }

    void manualJogPulses()
    {
        QCOMPARE(*axismark::manualJogPulses(5.0f, 12800, 10.0f, false, 0.0f, false), 6400);
        QCOMPARE(*axismark::manualJogPulses(5.0f, 12800, 10.0f, false, 0.0f, true), -6400);
        // The circumference is 20 * pi = 62.83 mm for 10000 pulses, so 10 mm take 1591.5 pulses,
        // cut to 1591. The screw pitch of 10 plays no part here.
        QCOMPARE(*axismark::manualJogPulses(10.0f, 10000, 10.0f, true, 20.0f, false), 1591);
    }

    void cutLines_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<float>("step");
        QTest::addColumn<QRectF>("range");
        QTest::addColumn<std::vector<float>>("lines");
        QTest::addColumn<std::vector<float>>("steps");
        // The range starts at x 0 and y 30. Lines at 10 and 20 split the width of 30 into three
        // steps of 10; the edges themselves get no line.
        QTest::newRow("X 30 wide, step 10") << 0 << 10.0f << QRectF(0, 30, 30, 30) << std::vector<float>{10, 20}
                                            << std::vector<float>{10, 10, 10};
        // Y runs down from the top at 30 to 0, so the lines come out in falling order, 20 before
        // 10.
        QTest::newRow("Y 30 high, step 10") << 1 << 10.0f << QRectF(0, 30, 30, 30) << std::vector<float>{20, 10}
                                            << std::vector<float>{10, 10, 10};
        // The second line would fall on the right edge at 20 and is left out, which still leaves
        // two steps of 10.
        QTest::newRow("width exactly two steps: one line")
            << 0 << 10.0f << QRectF(0, 20, 20, 20) << std::vector<float>{10} << std::vector<float>{10, 10};
        // The first line would be at 5 + 10 = 15, which is the right edge, so there is no cut and
        // therefore no step.
        QTest::newRow("range no longer than the step") << 0 << 10.0f << QRectF(5, 10, 10, 10) << std::vector<float>{}
                                                       << std::vector<float>{};
        // Direction 2 is accepted with empty results, so the shared check below still expects true
        // from cutLinePositions().
        QTest::newRow("other direction") << 2 << 10.0f << QRectF(0, 30, 30, 30) << std::vector<float>{}
                                         << std::vector<float>{};
    }
    void cutLines()
    {
        QFETCH(int, direction);
        QFETCH(float, step);
        QFETCH(QRectF, range);
        QFETCH(std::vector<float>, lines);
        QFETCH(std::vector<float>, steps);
        std::vector<float> got;
        QVERIFY(axismark::cutLinePositions(direction, step, range, got));
        QCOMPARE(got, lines);
        std::vector<float> gotSteps;
        // The generated lines are fed straight into the step calculation, so each row checks that
        // the two functions agree on edges and order.
        axismark::divisionSteps(direction, got, range, gotSteps);
        QCOMPARE(gotSteps, steps);
    }

    // A step of zero or less, or one giving more lines than a job can carry, is refused at once
    // instead of generating lines without end.
    void stepsThatNeverEndAreRefused()
    {
        // Starts with a value in it to show that a refused call also clears the output.
        std::vector<float> got{1.0f};
        QVERIFY(!axismark::cutLinePositions(0, 0.0f, QRectF(0, 30, 30, 30), got));
        QVERIFY(got.empty());
        QVERIFY(!axismark::cutLinePositions(1, -5.0f, QRectF(0, 30, 30, 30), got));
        // 30 / 0.000001 is about 30 million lines, far above kMaxCutLines.
        QVERIFY(!axismark::cutLinePositions(0, 1e-6f, QRectF(0, 30, 30, 30), got));
        QVERIFY(got.empty());
    }

    void dividedStepsFromEditedLines()
    {
        const QRectF range(0, 30, 30, 30);
        std::vector<float> steps;
        // 0 and 30 are the edges, 45 lies outside and 10 appears twice, so 10 and 20 remain and
        // give three steps.
        axismark::divisionSteps(0, {20, 0, 10, 30, 10, 45}, range, steps);
        // Lines on the edges, outside the range and duplicates are left out.
        QCOMPARE(steps, (std::vector<float>{10, 10, 10}));
        axismark::divisionSteps(0, {}, range, steps);
        QVERIFY(steps.empty());
        // The cuts are given in rising order but used from the top: 30 to 25, 25 to 5 and 5 to 0.
        axismark::divisionSteps(1, {5, 25}, range, steps);
        // Y steps run from the top.
        QCOMPARE(steps, (std::vector<float>{5, 20, 5}));
    }
};

// The test class is declared in this source file, so its moc output has to be included after it.
APP_TEST_MAIN(AxisArithmeticTest)
#include "axisArithmeticTest.moc"
