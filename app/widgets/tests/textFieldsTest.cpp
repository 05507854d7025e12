// Text fields with C-string access, the list's press and Delete signals, the fixed row height of
// the item delegate, the menu's style sheet and the signal-blocking guard; with a screenshot of
// the widgets at work.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"

#include "widgets/CLineEdit.h"
#include "widgets/CListWidget.h"
#include "widgets/CMenu.h"
#include "widgets/CPlainTextEdit.h"
#include "widgets/CStyledItemDelegate.h"
#include "widgets/QObjectBlockSignal.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Source of a field's text: which setString overload and its arguments.
struct TextSource {
    // Applied only when `wide` is null. With both pointers null, the wide overload receives the
    // null.
    const char* utf8 = nullptr;
    const wchar_t* wide = nullptr;
    // Passed on unchanged. A value of -1 means the text runs to its NUL, any other value limits
    // it: "abcdef" with 3 becomes "abc".
    int len = -1;
};

// Picks the overload by the pointer that is set. Calling with a typed pointer matters, because a
// bare nullptr would fit both overloads.
template <class Field>
void applySource(Field& field, const TextSource& source)
{
    if (source.wide != nullptr || source.utf8 == nullptr)
        field.setString(source.wide, source.len);
    else
        field.setString(source.utf8, source.len);
}

// Overloads under one name let the templates below read the text back through Qt's own getter,
// independently of toString() and toWstring().
QString fieldText(CLineEdit& field) { return field.text(); }
QString fieldText(CPlainTextEdit& field) { return field.toPlainText(); }

// Both fields behave alike; each test runs on both.
template <class Field>
void checkSetString(const TextSource& source, const QString& expected)
{
    // The field starts with a text of its own, so a null source has to clear it. On an empty
    // field, a setString that ignored null would pass as well.
    Field field;
    field.setString("previous", -1);
    applySource(field, source);
    QCOMPARE(fieldText(field), expected);
    QCOMPARE(QString::fromUtf8(field.toString()), expected);
    QCOMPARE(QString::fromWCharArray(field.toWstring()), expected);
}

// Pins down how long the returned pointers last: they are taken once, the text is changed, and the
// same pointers must then show the new text. A failed QCOMPARE leaves only this helper, so the
// caller still goes on to the other field type.
template <class Field>
void checkBuffers()
{
    Field field;
    // The first text is longer than the second, so the buffer made for it has room for the next
    // one and need not move.
    field.setString(L"first text, long enough to live on the heap 中", -1);
    const char* a = field.toString();
    const wchar_t* w = field.toWstring();
    QCOMPARE(QString::fromUtf8(a), QString::fromWCharArray(L"first text, long enough to live on the heap 中"));
    field.setString(L"second é😀", -1);
    const char* b = field.toString();
    QCOMPARE(static_cast<const void*>(b), static_cast<const void*>(a));  // one buffer per field
    // Read through the old pointer on purpose. The address check before it returns on a mismatch,
    // so `a` is not read here if the buffer has moved.
    QCOMPARE(QByteArray(a), QByteArray("second \xC3\xA9\xF0\x9F\x98\x80"));
    const wchar_t* w2 = field.toWstring();
    QCOMPARE(static_cast<const void*>(w2), static_cast<const void*>(w));
    QCOMPARE(std::wstring(w), std::wstring(L"second é😀"));
    // A longer text still comes back whole.
    const QString longText(300, QChar('x'));
    // The temporary QByteArray lives until the end of this statement, so its pointer is valid for
    // the call. The old pointers are not compared again, since 300 characters may need a larger
    // buffer.
    field.setString(longText.toUtf8().constData(), -1);
    QCOMPARE(QString::fromUtf8(field.toString()), longText);
    QCOMPARE(QString::fromWCharArray(field.toWstring()), longText);
}

// The point is in viewport coordinates, the same ones the mouse events below are sent in. The row
// must exist.
QPoint centreOf(CListWidget& list, int row)
{
    return list.visualItemRect(list.item(row)).center();
}

}  // namespace

// Needed for TextSource to be a test data column. It has to stand outside the unnamed namespace
// and after the complete type.
Q_DECLARE_METATYPE(TextSource)

class TextFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void setString_data()
    {
        QTest::addColumn<TextSource>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("utf8 to NUL") << TextSource{"abc", nullptr, -1} << "abc";
        QTest::newRow("utf8 with length") << TextSource{"abcdef", nullptr, 3} << "abc";
        // Two characters of three bytes each: reading the bytes as Latin-1 would show six.
        QTest::newRow("utf8 multibyte") << TextSource{"\xE4\xB8\xAD\xE6\x96\x87", nullptr, -1}
                                        << QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87");
        QTest::newRow("utf8 null") << TextSource{nullptr, nullptr, -1} << "";
        // The length must not lead to a read through the null pointer.
        QTest::newRow("utf8 null with length") << TextSource{nullptr, nullptr, 5} << "";
        QTest::newRow("wide to NUL") << TextSource{nullptr, L"w\u00fcrfel", -1} << QString::fromUtf8("w\xC3\xBCrfel");
        // The length counts wchar_t units here, not bytes.
        QTest::newRow("wide with length") << TextSource{nullptr, L"abcdef", 2} << "ab";
        // One character that takes two units in a QString, and one or two in a wchar_t string
        // depending on the platform. The trailing x shows that nothing after it is lost.
        QTest::newRow("wide beyond the basic plane") << TextSource{nullptr, L"\U0001F600x", -1}
                                                     << QString::fromUtf8("\xF0\x9F\x98\x80x");
    }
    // Two separate calls: if the first field fails, the second is still checked and reported.
    void setString()
    {
        QFETCH(TextSource, source);
        QFETCH(QString, expected);
        checkSetString<CLineEdit>(source, expected);
        checkSetString<CPlainTextEdit>(source, expected);
    }

    void buffersAreKeptPerField()
    {
        checkBuffers<CLineEdit>();
        checkBuffers<CPlainTextEdit>();
    }

    void listPressesAndReleases()
    {
        CListWidget list;
        list.addItems({"one", "two", "three"});
        list.resize(200, 150);
        list.show();
        // Item rectangles and global positions are only dependable once the window is up.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Gives the right press a known current row that it must not change.
        list.setCurrentRow(0);

        QSignalSpy left(&list, &CListWidget::signal_leftMousePressed);
        QSignalSpy right(&list, &CListWidget::signal_rightMousePressed);
        QSignalSpy released(&list, &CListWidget::signal_leftMouseReleased);

        // A right press reports the screen position and leaves selection and current item alone.
        const QPoint second = centreOf(list, 1);
        // Item views get their mouse events through the viewport, so a press sent to the list
        // itself would not take the same path.
        QTest::mousePress(list.viewport(), Qt::RightButton, {}, second);
        QCOMPARE(right.count(), 1);
        QCOMPARE(right.at(0).at(0).toPoint(), list.viewport()->mapToGlobal(second));
        QCOMPARE(list.currentRow(), 0);
        QVERIFY(!list.item(1)->isSelected());
        // The release signal belongs to the left button alone, so its count stays at 0.
        QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, second);
        QCOMPARE(released.count(), 0);

        // A left click reports both ends and then selects as usual.
        const QPoint third = centreOf(list, 2);
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, third);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(left.count(), 1);
        QCOMPARE(left.at(0).at(0).toPoint(), list.viewport()->mapToGlobal(third));
        QCOMPARE(released.count(), 1);
        QCOMPARE(list.currentRow(), 2);
        QVERIFY(list.item(2)->isSelected());

        // A middle press is the list's own business only.
        QTest::mousePress(list.viewport(), Qt::MiddleButton, {}, second);
        // The earlier right press and left click make 2, so the middle press has added nothing.
        QCOMPARE(left.count() + right.count(), 2);
    }

    void listKeys()
    {
        // The list's own handling ignores Delete, so the key travels on to the parent: the
        // parent seeing it shows that the base class had its turn.
        struct Parent : QWidget {
            int deletes = 0;
            // A bool added to an int: 1 for Delete, 0 for any other key that the list passes up.
            void keyPressEvent(QKeyEvent* e) override { deletes += e->key() == Qt::Key_Delete; }
        } parent;
        auto* list = new CListWidget(&parent);
        list->addItems({"one", "two", "three"});
        list->setCurrentRow(1);
        QSignalSpy deleted(list, &CListWidget::signal_deleteKey_pressed);

        // An ordinary key still moves the current row, here from 1 to 2, without the Delete
        // signal.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(list->currentRow(), 2);

        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(parent.deletes, 1);
        // The list only reports the key. Removing the item is left to whoever receives the signal.
        QCOMPARE(list->count(), 3);
    }

    // A positive height replaces the base height in both directions: 30 against 40 gives 30, so it
    // is not a lower bound. Zero and negative values switch it off.
    void delegateRowHeight_data()
    {
        QTest::addColumn<int>("fixedHeight");
        QTest::addColumn<int>("baseHeight");
        QTest::addColumn<int>("expected");
        QTest::newRow("lower than the base height") << 30 << 40 << 30;
        QTest::newRow("higher than the base height") << 50 << 40 << 50;
        QTest::newRow("zero keeps the base height") << 0 << 40 << 40;
        QTest::newRow("negative keeps the base height") << -5 << 40 << 40;
    }
    void delegateRowHeight()
    {
        QFETCH(int, fixedHeight);
        QFETCH(int, baseHeight);
        QFETCH(int, expected);
        QListWidget list;
        auto* item = new QListWidgetItem("row", &list);
        // The base delegate returns an item's own size hint when there is one, so the base height
        // is known exactly and does not depend on font or style.
        item->setSizeHint(QSize(120, baseHeight));
        CStyledItemDelegate delegate;
        delegate.setMinimunHeight(fixedHeight);
        QStyleOptionViewItem option;
        const QSize hint = delegate.sizeHint(option, list.model()->index(0, 0));
        QCOMPARE(hint.height(), expected);
        QCOMPARE(hint.width(), 120);
    }

    void menuTakesItsClassSheet()
    {
        QTemporaryDir styles;
        QFile sheet(styles.filePath("CMenu.qss"));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("QMenu{padding:3px;}");
        // Closing writes the buffered text to disk before the menu reads the file.
        sheet.close();
        // Has to come before setupStyleSheet(), which finds the sheet in this directory under the
        // class name.
        CUiPropertyObj::setStyleSheetDirection(styles.path());

        CMenu menu;
        QCOMPARE(menu.propertyName(), QString());  // the constructor applies nothing
        QCOMPARE(menu.QWidget::styleSheet(), QString());
        menu.setupStyleSheet();
        QCOMPARE(menu.propertyName(), QString("CMenu"));
        QCOMPARE(menu.QWidget::styleSheet(), QString("QMenu{padding:3px;}"));
    }

    // Each guard puts back the state it found: an outer guard, or the caller's own block, is
    // still in force after an inner guard ends.
    void signalBlockerRestoresThePreviousState()
    {
        CLineEdit field;
        QSignalSpy changed(&field, &QLineEdit::textChanged);
        {
            // Finds signals unblocked and blocks them. The inner guard finds them blocked and
            // leaves them so, and only the end of this one unblocks them.
            QObjectBlockSignal outer(&field);
            {
                QObjectBlockSignal inner(&field);
                field.setText("a");
            }
            QVERIFY(field.signalsBlocked());
            field.setText("b");
        }
        QVERIFY(!field.signalsBlocked());
        // Blocked signals are discarded, not queued, so unblocking does not deliver the changes to
        // "a" and "b" afterwards.
        QCOMPARE(changed.count(), 0);

        field.blockSignals(true);  // the caller's own block
        { QObjectBlockSignal guard(&field); }
        QVERIFY(field.signalsBlocked());
        field.setText("c");
        QCOMPARE(changed.count(), 0);
        field.blockSignals(false);
        // Differs from the "c" set under the block, so textChanged is emitted, for the first time
        // in this test.
        field.setText("d");
        QCOMPARE(changed.count(), 1);
    }

    void screenshot()
    {
        QWidget window;
        window.setWindowTitle("Text fields and list");
        auto* layout = new QHBoxLayout(&window);
        // Has no parent yet. Its widgets become children of the window when addLayout() puts it
        // into the window's layout.
        auto* left = new QVBoxLayout;
        left->addWidget(new QLabel("Serial number prefix"));
        auto* line = new CLineEdit;
        line->setString(L"SN-2026-\u4e2d", -1);
        left->addWidget(line);
        left->addWidget(new QLabel("Marking note"));
        auto* note = new CPlainTextEdit;
        note->setString("Mark the logo at 80% power\nthen the serial number at 60%.\n\xE4\xB8\xAD\xE6\x96\x87 OK", -1);
        left->addWidget(note);
        layout->addLayout(left);
        auto* list = new CListWidget;
        // setItemDelegate() does not take ownership, so the list is made the parent and deletes
        // the delegate.
        auto* delegate = new CStyledItemDelegate(list);
        delegate->setMinimunHeight(28);
        list->setItemDelegate(delegate);
        list->addItems({"logo.svg", "serial-number.txt", "qr-code.png", "border.dxf", "date-stamp"});
        list->setCurrentRow(1);
        layout->addWidget(list);
        window.resize(520, 260);
        window.show();
        app_test::saveScreenshot(window, APP_SCREENS_DIR, "TextFieldsAndList");
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
APP_TEST_MAIN(TextFieldsTest)
#include "textFieldsTest.moc"
