// The value combo box: selection by value, no signals for the program's changes, one signal for
// the operator's.
#include "foundation/tests/appTestMain.h"

#include "widgets/CComboBox.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QStyledItemDelegate>

namespace {
// A box with the items A 10, B 20, C 10, D 30: value 10 twice.
void fill(CComboBox& box)
{
    box.insert(10, QString("A"));
    box.insert(20, "B");
    box.insert(10, L"C");
    box.insert(QIcon(), 30, QString("D"));
}
}  // namespace

class ComboBoxTest : public QObject {
    Q_OBJECT
private slots:
    void setCurrentValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("first of duplicate values") << QVariant(10) << 0;
        QTest::newRow("unique value") << QVariant(30) << 3;
        QTest::newRow("invalid value leaves the current item") << QVariant() << 1;
        QTest::newRow("value no item carries") << QVariant(99) << 1;
        QTest::newRow("equal value of another type") << QVariant(QString("20")) << 1;
    }
    void setCurrentValue()
    {
        QFETCH(QVariant, value);
        QFETCH(int, index);
        CComboBox box;
        fill(box);
        box.setCurrentIndex(1);
        box.setCurrentValue(value);
        QCOMPARE(box.currentIndex(), index);
    }

    // Every change the program makes through the box's own calls is silent.
    void programChangesEmitNothing()
    {
        CComboBox box;
        QSignalSpy indexChanges(&box, QOverload<int>::of(&QComboBox::currentIndexChanged));
        QSignalSpy valueChanges(&box, &CComboBox::currentValue_changed);
        fill(box);
        box.setCurrentValue(20);
        QVERIFY(box.setCurrentIndex(3));
        box.setIcon(3, QIcon(), "D2");
        box.clear();
        fill(box);
        QCOMPARE(indexChanges.count(), 0);
        QCOMPARE(valueChanges.count(), 0);
        QCOMPARE(box.itemText(3), QString("D"));
    }

    void operatorChangeEmitsTheValueOnce()
    {
        CComboBox box;
        fill(box);
        box.setCurrentIndex(0);
        QSignalSpy valueChanges(&box, &CComboBox::currentValue_changed);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The operator opens the list and picks the fourth item with the keyboard.
        box.showPopup();
        QAbstractItemView* list = box.view();
        list->setCurrentIndex(list->model()->index(3, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(box.currentIndex(), 3);
        QCOMPARE(valueChanges.count(), 1);
        QCOMPARE(valueChanges[0][0], QVariant(30));

        // A plain toolkit call is not one of the box's own: it is reported too.
        box.QComboBox::setCurrentIndex(1);
        QCOMPARE(valueChanges.count(), 2);
        QCOMPARE(valueChanges[1][0], QVariant(20));
    }

    void emptyBoxHasNoValue()
    {
        CComboBox box;
        QVERIFY(!box.getCurrentValue().isValid());
        QVERIFY(!box.item(0).isValid());
        fill(box);
        QCOMPARE(box.getCurrentValue(), QVariant(10));
        QCOMPARE(box.item(1), QVariant(20));
        QVERIFY(!box.item(-1).isValid());
        QVERIFY(!box.item(4).isValid());
    }

    // The box's calls put back the blocking they found: a caller's own block outlasts them,
    // and a box that was not blocked is not left blocked.
    void callsKeepTheCallersBlocking()
    {
        CComboBox box;
        box.blockSignals(true);
        box.insert(1, "one");
        box.setCurrentValue(1);
        QVERIFY(box.signalsBlocked());
        box.blockSignals(false);
        box.clear();
        QVERIFY(!box.signalsBlocked());
    }

    void constructionSettings()
    {
        CComboBox box;
        QCOMPARE(box.focusPolicy(), Qt::NoFocus);
        QVERIFY(qobject_cast<QStyledItemDelegate*>(box.itemDelegate()) != nullptr);
    }
};

APP_TEST_MAIN(ComboBoxTest)
#include "comboBoxTest.moc"
