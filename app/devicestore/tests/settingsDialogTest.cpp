// The system settings dialog and its pages: the record shown and collected again (with the
// editors' ranges and decimals), the pages' rights, the user page's store operations and the
// rules that keep the store usable, the shortcut table against the stored keys and the key
// conflict check, the language list, and the host network and clock dialogs.
#include "devicestore/EditSettingWidget.h"
#include "devicestore/GeneralSettingWidget.h"
#include "devicestore/NetworkDialog.h"
#include "devicestore/SettingDialog.h"
#include "devicestore/ShortKeyPropertyDialog.h"
#include "devicestore/ShortcutKeysDialog.h"
#include "devicestore/ShortkeySettingWidget.h"
#include "devicestore/SystemSettingWidget.h"
#include "devicestore/SystemTimeDialog.h"
#include "devicestore/UserPermissionSettingDialog.h"
#include "devicestore/UserSettingWidget.h"
#include "widgets/ShortKeyMgr.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/Translate.h"
#include "foundation/passwordHash.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "widgets/CCheckBox.h"
#include "widgets/CComboBox.h"
#include "widgets/CIpEdit.h"
#include "widgets/CNumberDoubleEdit.h"
#include "widgets/ShortKeyEdit.h"
#include "widgets/tests/modalAnswer.h"
#include "widgets/tests/scriptedInputs.h"
#include "widgets/tests/scriptedMessages.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <map>

namespace {

// A missing widget ends the run with its name in the message, so a renamed or retyped widget shows
// up here and not as a null pointer in some later line.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no child %s", name);
    return found;
}

// The folder follows QovDirMgr's user path, so the result points into the temporary home only
// after initTestCase has set that path.
QString configFile(const char* name) { return QString::fromStdString(QovDirMgr::configPath().join(name).getPathA()); }

// A table the user changed in an earlier run, written as the shortcut store writes it.
void writeShortKeyFile(const std::vector<ShortKeyProperty>& list)
{
    SeriDocument doc(utils::JsonSave{}, ".cfg");
    SeriArray array(utils::JsonSave{});
    // Each element is moved into the array, and the array is moved into the document afterwards.
    // The order has to stay: once moved from, neither may be filled any further.
    for (const ShortKeyProperty& record : list) {
        SeriObject element(utils::JsonSave{});
        QCOMPARE(int(record.save(element)), 0);
        QCOMPARE(int(array.addSeriObject(std::move(element))), 0);
    }
    QCOMPARE(int(doc.setSeriArray("m_keyDataList", std::move(array))), 0);
    QCOMPARE(int(doc.writeToFile(QovDirMgr::configPath().join("shortkey.cfg"), SeriOption())), 0);
}

QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened gives an empty array, the same as an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The push button in column `column` of the user table's row for `user`.
QPushButton* userButton(UserSettingWidget& page, const QString& user, int column)
{
    auto* table = child<QTableWidget>(page, "table_user");
    // Row 0 holds no user: a store with two users shows three rows. In the rows below it column 0
    // is the name label, 1 the rights button, 2 the password button and 3 the remove button.
    for (int row = 1; row < table->rowCount(); ++row) {
        auto* name = qobject_cast<QLabel*>(table->cellWidget(row, 0));
        if (name != nullptr && name->text() == user)
            return qobject_cast<QPushButton*>(table->cellWidget(row, column));
    }
    // Null means that the user has no row, which the removal test uses as its proof that the table
    // was refreshed. A cell that holds something other than a push button gives null as well.
    return nullptr;
}

// The comparison is case-sensitive, so "admin" and "Admin" are two users.
bool hasUser(const QString& name) { return CUiPropertyObj::getUserList().contains(name); }

// Starts from the full default list and takes one right away. The type has to be one of that list,
// because the pointer found is used unchecked.
std::vector<PermissionItemSetting> rightsWithout(PermissionType type)
{
    std::vector<PermissionItemSetting> list = defaultPermissionList();
    findItemFromList(list, type)->hasPermision = false;
    return list;
}

// Asks the store and not a page, so it shows what was really kept. A right that is absent from the
// user's list counts as not held.
bool hasRight(const QString& user, PermissionType type)
{
    std::vector<PermissionItemSetting> list;
    CUiPropertyObj::getUserPermission(user, list);
    const PermissionItemSetting* item = findItemFromList(list, type);
    return item != nullptr && item->hasPermision;
}

// Unchecks the given right in the open rights dialog and confirms it.
ModalAnswer::Action uncheckRightAndConfirm(PermissionType type)
{
    // The action runs later, when the modal dialog is open and this function has long returned;
    // hence the type is captured by value.
    return [type](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>("listWidget");
        for (int i = 0; i < list->count(); ++i) {
            // The rights are check boxes set as item widgets of the list, and each carries its
            // right in the "Type" property. Going by that number keeps the helper independent of
            // row order and language.
            auto* box = qobject_cast<CCheckBox*>(list->itemWidget(list->item(i)));
            if (box != nullptr && box->property("Type").toInt() == int(type))
                box->setChecked(false);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>("btn_yes"), Qt::LeftButton);
    };
}

// A record whose shown values lie inside the editors' ranges and need no more decimals than the
// editors keep, such as 1.25 for the paste offset and 45.5 for the rotation. They can therefore
// come back unchanged, and a difference points at a field that was not collected.
SettingPara changedSettings()
{
    SettingPara p;
    p.appStartOpenFile = 1;
    p.viewAreaWidth = 300;
    p.viewAreaHeight = 200;
    // The three bytes of each colour differ, so exchanged channels would not go unnoticed.
    p.workAreaColor = 0x123456;
    p.freeAreaColor = 0xABCDEF;
    p.gridStyle = 1;
    p.fixGridInterval = 7;
    p.pasteOffsetX = 1.25f;
    p.pasteOffsetY = 2.5f;
    p.painterRenderHint = 1;
    p.autoSaveEnable = true;
    p.autoSaveInterval = 15;
    p.keyboardSmallMoveStep = 0.3f;
    p.keyboardLargeMoveStep = 12.5f;
    p.keyboardRotate = 45.5f;
    p.keyboardScale = 20.0f;
    p.sysPar.smoothLevel = 3;
    // Passed through untouched.
    p.token = "account-token";
    p.lastConnectedBoard = 2000;
    p.workAreaWidth = 123;
    p.sysPar.logLevel = 4;
    p.sysPar.defaultImageDPI = 600;
    return p;
}

}  // namespace

// The tests share the temporary home, the user store and parameter set 0. init() puts the last two
// back before each test; the shortcut file is written once and has to stay as it is for the
// shortcut tests.
class SettingsDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QovDirMgr::setUserPath(m_home.path().toStdString());
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        // Adding a user and logging in both hash a password, and nearly every user test does so,
        // which makes the iteration count count towards the run time.
        ternvale::setPasswordHashIterations(1000);
        // Some tests log in with a wrong password on purpose. With an empty function in place of
        // the delay these attempts return at once.
        CUiPropertyObj::setLoginFailureDelay([](int) {});
        // The shipped catalogues, as the application lists them at start.
        CUiPropertyObj::setLanguageDirection(":/Resources/lang");
        // The list is built from the folder set just before, so the two calls have to stay in this
        // order.
        CUiPropertyObj::buildLanguageList();
        // The user's own keys from an earlier run: Undo moved, Copy given twice (the later
        // wins), a function the table does not show, and Mark missing.
        std::vector<ShortKeyProperty> stored = ShortKeyMgr::builtInTable();
        // Relies on Mark being the first entry of the built-in table; theStoredKeysSurviveTheStart
        // checks that it is indeed the one missing.
        stored.erase(stored.begin());  // Mark
        // Goes by reference so that the Undo record is replaced in place and keeps its position in
        // the table.
        for (ShortKeyProperty& record : stored) {
            if (record.id == SK_EDIT_UNDO)
                record = ShortKeyProperty(SK_EDIT_UNDO, Qt::Key_Backspace, Qt::AltModifier, true, true);
        }
        // The built-in Copy entry is still in the list. Appending puts this one behind it, and so
        // it is the later of the two that has to win.
        stored.push_back(ShortKeyProperty(SK_EDIT_COPY, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, true, true));
        // Written before the tests first call ShortKeyMgr::instance(), so the manager finds these
        // keys and not an empty folder.
        writeShortKeyFile(stored);
    }

    void init()
    {
        // The order matters: log out while the old store still stands, delete its file, then build
        // the store. With no file to read, it starts with Admin and Default again, and nothing an
        // earlier test saved comes back.
        CUiPropertyObj::userUnLogin();
        QFile::remove(configFile("user.cfg"));
        CUiPropertyObj::initUserStore();
        // A fresh record also takes back what a test stored in set 0, such as the manual time
        // switch.
        QovParamMgr::instance()->setQovParam(QovParam(), 0);
    }

    // ---- the dialog and its record ----

    void confirmCollectsEveryShownFieldAndPassesTheRestThrough()
    {
        SettingPara p = changedSettings();
        const QStringList langs = CUiPropertyObj::getLanguageList();
        QVERIFY(!langs.isEmpty());
        // The last language is used because a list left on its first item would then be noticed,
        // provided more than one catalogue is listed.
        p.currentLang = langs.last().toStdString();
        SettingDialog dialog;
        dialog.setParam(p);
        // click() runs the confirm slot before it returns, so the result and the collected record
        // can be read on the next lines without an event loop.
        child<QPushButton>(dialog, "btn_yes")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const SettingPara out = dialog.param();
        QCOMPARE(out.appStartOpenFile, 1u);
        QCOMPARE(out.viewAreaWidth, 300);
        QCOMPARE(out.viewAreaHeight, 200);
        QCOMPARE(out.workAreaColor, 0x123456);
        QCOMPARE(out.freeAreaColor, 0xABCDEF);
        QCOMPARE(out.gridStyle, 1u);
        QCOMPARE(out.fixGridInterval, 7);
        QCOMPARE(out.pasteOffsetX, 1.25f);
        QCOMPARE(out.pasteOffsetY, 2.5f);
        QCOMPARE(out.painterRenderHint, 1);
        QCOMPARE(out.autoSaveEnable, true);
        QCOMPARE(out.autoSaveInterval, 15);
        // For floats QCOMPARE allows a small relative difference, so a value such as 0.3, which
        // has no exact binary form, may pass through an editor's text and double on its way.
        QCOMPARE(out.keyboardSmallMoveStep, 0.3f);
        QCOMPARE(out.keyboardLargeMoveStep, 12.5f);
        QCOMPARE(out.keyboardRotate, 45.5f);
        QCOMPARE(out.keyboardScale, 20.0f);
        QCOMPARE(out.currentLang, p.currentLang);
        QCOMPARE(int(out.sysPar.smoothLevel), 3);
        // From here on the fields have no editor on the pages. They must come back from the record
        // given to setParam and not from a default one.
        QCOMPARE(out.token, std::string("account-token"));
        QCOMPARE(out.lastConnectedBoard, 2000);
        QCOMPARE(out.workAreaWidth, 123);
        QCOMPARE(int(out.sysPar.logLevel), 4);
        QCOMPARE(int(out.sysPar.defaultImageDPI), 600);
    }

    void valuesAreClampedAndRounded_data()
    {
        // Stored and written values are doubles for float and int fields alike; the test converts
        // them to the type of the field that the row names.
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("written");
        // Below the range: -3 is raised to the lower bound 0 and shown with the two decimals of
        // this editor.
        QTest::newRow("paste -3") << "pasteOffsetX" << -3.0 << "edit_paste_offsetx" << "0.00" << 0.0;
        // Inside the range but too fine: 123.456 is rounded to 123.46, and it is the rounded value
        // that is collected, not the stored one.
        QTest::newRow("paste 123.456") << "pasteOffsetY" << 123.456 << "edit_paste_offsety" << "123.46" << 123.46;
        // Above the range: 400 degrees is cut to 360, shown with one decimal.
        QTest::newRow("rotation 400") << "keyboardRotate" << 400.0 << "edit_rotate_step" << "360.0" << 360.0;
        // The scale editor shows whole numbers between 1 and 100. This row and the next take one
        // value beyond each end.
        QTest::newRow("scale 0") << "keyboardScale" << 0.0 << "edit_scale_step" << "1" << 1.0;
        QTest::newRow("scale 250") << "keyboardScale" << 250.0 << "edit_scale_step" << "100" << 100.0;
        // The fine step has a lower bound of 0.01, so a stored 0 cannot leave the arrow keys
        // without effect.
        QTest::newRow("fine step 0") << "keyboardSmallMoveStep" << 0.0 << "edit_move_smallstep" << "0.01" << 0.01;
        QTest::newRow("interval 0") << "autoSaveInterval" << 0.0 << "edit_saveInterval" << "1" << 1.0;
        QTest::newRow("width 0") << "viewAreaWidth" << 0.0 << "edit_workArea_width" << "1" << 1.0;
        QTest::newRow("grid -4") << "fixGridInterval" << -4.0 << "edit_fixGrid" << "1" << 1.0;
    }

    void valuesAreClampedAndRounded()
    {
        QFETCH(QString, field);
        QFETCH(double, stored);
        QFETCH(QString, editor);
        QFETCH(QString, shown);
        QFETCH(double, written);
        // Pointers to members let a row choose its field by name. Float and int members are
        // pointers of different types, hence the two maps.
        const std::map<QString, float SettingPara::*> floats = {
            {"pasteOffsetX", &SettingPara::pasteOffsetX}, {"pasteOffsetY", &SettingPara::pasteOffsetY},
            {"keyboardRotate", &SettingPara::keyboardRotate}, {"keyboardScale", &SettingPara::keyboardScale},
            {"keyboardSmallMoveStep", &SettingPara::keyboardSmallMoveStep}};
        const std::map<QString, int SettingPara::*> ints = {{"autoSaveInterval", &SettingPara::autoSaveInterval},
                                                            {"viewAreaWidth", &SettingPara::viewAreaWidth},
                                                            {"fixGridInterval", &SettingPara::fixGridInterval}};
        SettingPara p;
        // A name that is not in the float map is looked up in the int map, where at() throws if it
        // is missing too. A mistyped field name thus stops the test and does not pass silently.
        if (floats.count(field))
            p.*floats.at(field) = float(stored);
        else
            p.*ints.at(field) = int(stored);
        SettingDialog dialog;
        dialog.setParam(p);
        // The text is checked before confirming: the clamping has to be visible as soon as the
        // record is shown, not only when it is collected.
        QCOMPARE(child<CNumberDoubleEdit>(dialog, editor.toLatin1().constData())->text(), shown);
        child<QPushButton>(dialog, "btn_yes")->click();
        const SettingPara out = dialog.param();
        if (floats.count(field))
            QCOMPARE(out.*floats.at(field), float(written));
        else
            QCOMPARE(out.*ints.at(field), int(written));
    }

    void oddStoredChoicesAndTypedValues()
    {
        SettingPara p;
        // No grid style has this number. The fixed-grid group then shows as unchecked, and an
        // unchecked group is collected as style 1, so the odd 5 is not written back.
        p.gridStyle = 5;
        p.sysPar.smoothLevel = 7;  // no such level: the list stays on its item
        p.autoSaveEnable = true;
        p.autoSaveInterval = 20;
        SettingDialog dialog;
        dialog.setParam(p);
        QVERIFY(!child<QGroupBox>(dialog, "group_fixGrid")->isChecked());
        child<QGroupBox>(dialog, "group_autoSave")->setChecked(false);  // the interval is kept
        // A value typed by the user meets the same lower bound as a stored one: 0 is collected as
        // 1.
        child<CNumberDoubleEdit>(dialog, "edit_scale_step")->setText("0");
        child<QPushButton>(dialog, "btn_yes")->click();
        const SettingPara out = dialog.param();
        QCOMPARE(out.gridStyle, 1u);
        QCOMPARE(int(out.sysPar.smoothLevel), 1);
        QCOMPARE(out.autoSaveEnable, false);
        // Switching auto-save off changes the flag alone; the 20 minutes given above are there
        // again when it is switched on.
        QCOMPARE(out.autoSaveInterval, 20);
        QCOMPARE(out.keyboardScale, 1.0f);
    }

    void cancelDropsThePagesAndEveryOpeningStartsOnGeneral()
    {
        // The second round shows that neither the page chosen nor the value typed in the first one
        // is remembered by the next dialog.
        for (int opening = 0; opening < 2; ++opening) {
            SettingDialog dialog;
            dialog.setParam(SettingPara());
            auto* stack = child<QStackedWidget>(dialog, "stackedWidget");
            QCOMPARE(stack->currentWidget()->objectName(), QString("page_general"));
            QCOMPARE(dialog.size(), QSize(780, 470));
            auto* tree = child<QTreeWidget>(dialog, "tree_list");
            // Five entries without children: the list is flat, and the position of an entry
            // decides its page.
            QCOMPARE(tree->topLevelItemCount(), 5);
            for (int i = 0; i < 5; ++i)
                QCOMPARE(tree->topLevelItem(i)->childCount(), 0);
            // Calls the slot by its name through the meta-object, which works whatever its access.
            // invokeMethod returns false if the name or the arguments do not match, so QVERIFY
            // also catches a renamed slot. Entry 3 leads to the shortcut page.
            QVERIFY(QMetaObject::invokeMethod(&dialog, "on_tree_list_itemPressed", Q_ARG(QTreeWidgetItem*, tree->topLevelItem(3)),
                                              Q_ARG(int, 0)));
            QCOMPARE(stack->currentWidget()->objectName(), QString("page_shortkey"));
            // The edit page is not the one in front at this point; its editors exist and can be
            // changed all the same.
            child<CNumberDoubleEdit>(dialog, "edit_paste_offsetx")->setValue(42);
            child<QPushButton>(dialog, "btn_no")->click();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            // 5 is what the default record given to setParam holds. The 42 in the editor was not
            // collected, because cancelling leaves the record alone.
            QCOMPARE(dialog.param().pasteOffsetX, 5.0f);
        }
    }

    void aPageWithoutItsRightIsDisabledAndStillCollected()
    {
        // The user holds every default right except the one for the edit page, so that page alone
        // should be closed to him.
        UserPermission op{"op", "op-pass", rightsWithout(PermissionSystemSettingEdit)};
        QCOMPARE(CUiPropertyObj::addUser(op), 0);
        QCOMPARE(CUiPropertyObj::userLogin("op", "op-pass"), 0);
        SettingPara p;
        p.pasteOffsetX = 9.5f;
        SettingDialog dialog;
        dialog.setParam(p);
        QVERIFY(!child<EditSettingWidget>(dialog, "widget_edit")->isEnabled());
        QVERIFY(child<GeneralSettingWidget>(dialog, "widget_general")->isEnabled());
        child<QPushButton>(dialog, "btn_yes")->click();
        // Disabling a page blocks input but not setParam or the collecting. If the page were
        // skipped, confirming could replace 9.5 with a default.
        QCOMPARE(dialog.param().pasteOffsetX, 9.5f);
        // The dialog is still alive here. Its pages follow a change of the login while they exist,
        // and with nobody logged in the edit page is open again.
        CUiPropertyObj::userUnLogin();
        QVERIFY(child<EditSettingWidget>(dialog, "widget_edit")->isEnabled());
    }

    // ---- users ----

    void addingAUserAsksForThePasswordTwiceMasked()
    {
        UserSettingWidget page;
        {
            // The answers are handed out in the order of the questions: the name, the password,
            // the password again. The flags below show that the name alone is typed in the clear.
            ScriptedInputs inputs({QString("op"), QString("pw1"), QString("pw1")});
            child<QPushButton>(page, "btn_addUser")->click();
            QCOMPARE(inputs.asked().size(), 3);
            QVERIFY(!inputs.asked()[0].password);
            QVERIFY(inputs.asked()[1].password);
            QVERIFY(inputs.asked()[2].password);
        }
        QVERIFY(hasUser("op"));
        // The table is refreshed by the page itself: the new row is there, with its remove button,
        // without the page being opened again.
        QVERIFY(userButton(page, "op", 3) != nullptr);
        QString stored;
        // What the store returns is the hash. Together with the search through the file it shows
        // that the typed text is kept in neither place.
        QCOMPARE(CUiPropertyObj::getUserPassword("op", stored), 0);
        QVERIFY(ternvale::isPasswordHash(stored));
        QVERIFY(!fileBytes(configFile("user.cfg")).contains("pw1"));
        QCOMPARE(CUiPropertyObj::userLogin("op", "pw1"), 0);
        // The rights are numbered from 1 to 12, hence i + 1. A new user starts with the whole set.
        for (int i = 0; i < 12; ++i)
            QVERIFY(hasRight("op", PermissionType(i + 1)));
    }

    void addingRefusesDifferingPasswordsAndDuplicates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::newRow("passwords differ") << "op2" << "other" << UserSettingWidget::tr("The two passwords differ");
        QTest::newRow("name exists") << "Admin" << "same" << UserSettingWidget::tr("User already exists");
        // Differs from the existing "Admin" by case only. An empty message in this column means
        // that the user is accepted.
        QTest::newRow("case differs: a new user") << "admin" << "same" << QString();
    }

    void addingRefusesDifferingPasswordsAndDuplicates()
    {
        QFETCH(QString, name);
        QFETCH(QString, second);
        QFETCH(QString, message);
        // Counted before the page opens, so the checks do not depend on how many users a fresh
        // store holds.
        const int before = CUiPropertyObj::getUserList().size();
        UserSettingWidget page;
        ScriptedInputs inputs({name, QString("same"), second});
        ScriptedMessages messages({CMessageBox::Ok});
        child<QPushButton>(page, "btn_addUser")->click();
        if (message.isEmpty()) {
            QCOMPARE(messages.asked().size(), 0);
            QCOMPARE(CUiPropertyObj::getUserList().size(), before + 1);
        } else {
            // Exactly one box, and no change in the number of users: a refusal must not leave a
            // half-made entry behind.
            QCOMPARE(messages.asked().size(), 1);
            QCOMPARE(messages.asked()[0].text, message);
            QCOMPARE(CUiPropertyObj::getUserList().size(), before);
        }
    }

    // Default may have its rights edited, but its password and remove buttons are disabled. Admin
    // can be removed, as long as the rules tested further down allow it.
    void defaultKeepsItsPasswordAndStays()
    {
        UserSettingWidget page;
        QVERIFY(userButton(page, "Default", 1)->isEnabled());
        QVERIFY(!userButton(page, "Default", 2)->isEnabled());
        QVERIFY(!userButton(page, "Default", 3)->isEnabled());
        QVERIFY(userButton(page, "Admin", 3)->isEnabled());
        // Three rows for two users, as row 0 is not a user row.
        QCOMPARE(child<QTableWidget>(page, "table_user")->rowCount(), 3);
        QCOMPARE(child<QTableWidget>(page, "table_user")->columnCount(), 4);
    }

    void changingAPasswordNeedsTheOldOne()
    {
        QCOMPARE(CUiPropertyObj::addUser(UserPermission{"op", "old", defaultPermissionList()}), 0);
        UserSettingWidget page;
        {
            // One scripted answer is enough, since a wrong old password ends the operation before
            // a new one is asked for. "OLD" for "old" also shows that case counts.
            ScriptedInputs inputs({QString("OLD")});
            ScriptedMessages messages({CMessageBox::Ok});
            userButton(page, "op", 2)->click();
            QVERIFY(inputs.asked()[0].password);
            QCOMPARE(messages.asked().size(), 1);
            QCOMPARE(messages.asked()[0].text, UserSettingWidget::tr("Password error"));
        }
        {
            // Here the old password is right and the two new ones differ, which is refused with a
            // single box.
            ScriptedInputs inputs({QString("old"), QString("new"), QString("typo")});
            ScriptedMessages messages({CMessageBox::Ok});
            userButton(page, "op", 2)->click();
            QCOMPARE(messages.asked().size(), 1);
        }
        // The old password still works, so neither of the two failed attempts changed anything.
        QCOMPARE(CUiPropertyObj::userLogin("op", "old"), 0);
        CUiPropertyObj::userUnLogin();
        {
            ScriptedInputs inputs({QString("old"), QString("new"), QString("new")});
            userButton(page, "op", 2)->click();
            QCOMPARE(inputs.asked().size(), 3);
            QVERIFY(inputs.asked()[1].password && inputs.asked()[2].password);
        }
        // userLogin returns 1 for a refused password and 0 for success. The old one must be out of
        // use from the moment of the change.
        QCOMPARE(CUiPropertyObj::userLogin("op", "old"), 1);
        QCOMPARE(CUiPropertyObj::userLogin("op", "new"), 0);
        // Saved at once.
        CUiPropertyObj::userUnLogin();
        // Loads the store from its file again, so the login that follows is checked against what
        // was written and not against what is in memory.
        QCOMPARE(int(CUiPropertyObj::loadUser()), 0);
        QCOMPARE(CUiPropertyObj::userLogin("op", "new"), 0);
    }

    void removingAUserAsksFirst()
    {
        QCOMPARE(CUiPropertyObj::addUser(UserPermission{"op", "pw", defaultPermissionList()}), 0);
        UserSettingWidget page;
        {
            // Answering No has to leave the user in place; the same click is repeated below with
            // Yes.
            ScriptedMessages messages({CMessageBox::No});
            userButton(page, "op", 3)->click();
            QVERIFY(hasUser("op"));
        }
        ScriptedMessages messages({CMessageBox::Yes});
        userButton(page, "op", 3)->click();
        QCOMPARE(messages.asked()[0].text, UserSettingWidget::tr("Sure to delete this user?"));
        QVERIFY(!hasUser("op"));
        // The search runs over the table as it is now, and finds no row for the user any more.
        QCOMPARE(userButton(page, "op", 3), nullptr);
        // After loading the file again the user is still gone, so the removal was saved and not
        // just shown.
        QCOMPARE(int(CUiPropertyObj::loadUser()), 0);
        QVERIFY(!hasUser("op"));
    }

    void theLoggedInUserCannotBeRemoved()
    {
        QCOMPARE(CUiPropertyObj::addUser(UserPermission{"op", "pw", defaultPermissionList()}), 0);
        QCOMPARE(CUiPropertyObj::userLogin("op", "pw"), 0);
        UserSettingWidget page;
        // Yes is ready for two boxes, so a question about deleting would be agreed to as well. The
        // user must stay even so, and the first box has to be the refusal.
        ScriptedMessages messages({CMessageBox::Yes, CMessageBox::Yes});
        userButton(page, "op", 3)->click();
        QCOMPARE(messages.asked()[0].text, UserSettingWidget::tr("The logged-in user cannot be removed"));
        QVERIFY(hasUser("op"));
    }

    void theLastUserWhoManagesUsersStays()
    {
        // Only Admin may manage users.
        QCOMPARE(CUiPropertyObj::setUserPermission("Default", rightsWithout(PermissionSystemSettingUserManage)), 0);
        // Default loses the right on the line above and op is created without it, so Admin is the
        // one manager left when the page opens.
        QCOMPARE(CUiPropertyObj::addUser(UserPermission{"op", "pw", rightsWithout(PermissionSystemSettingUserManage)}), 0);
        UserSettingWidget page;
        {
            // With Yes scripted for any question that might come, the refusal has to come from the
            // rule and not from an unanswered box.
            ScriptedMessages messages({CMessageBox::Yes, CMessageBox::Yes});
            userButton(page, "Admin", 3)->click();
            QCOMPARE(messages.asked()[0].text, UserSettingWidget::tr("At least one user must keep the right to manage users"));
            QVERIFY(hasUser("Admin"));
        }
        {
            ScriptedMessages messages({CMessageBox::Ok});
            // Set up before the click, because the click opens the rights dialog modally and does
            // not return until that dialog has been answered.
            ModalAnswer answer(uncheckRightAndConfirm(PermissionSystemSettingUserManage));
            userButton(page, "Admin", 1)->click();
            QCOMPARE(messages.asked()[0].text, UserSettingWidget::tr("At least one user must keep the right to manage users"));
            // The dialog was confirmed with the box unchecked, yet the store must still hold the
            // right: the rule is applied before anything is written.
            QVERIFY(hasRight("Admin", PermissionSystemSettingUserManage));
        }
        // With a second manager, Admin may go.
        {
            ScriptedMessages messages({CMessageBox::Ok});
            // The right is given through the store while the page is already open. Removing Admin
            // then succeeds only if the page judges by the current rights and not by those at its
            // opening.
            QCOMPARE(CUiPropertyObj::setUserPermission("op", defaultPermissionList()), 0);
            ScriptedMessages remove({CMessageBox::Yes});
            userButton(page, "Admin", 3)->click();
            QVERIFY(!hasUser("Admin"));
        }
    }

    void nobodyTakesTheirOwnRightToManageUsers()
    {
        // Admin and Default still hold the right in this test, so the rule about the last manager
        // cannot be the one that refuses. What is tested is the rule about one's own right.
        QCOMPARE(CUiPropertyObj::addUser(UserPermission{"op", "pw", defaultPermissionList()}), 0);
        QCOMPARE(CUiPropertyObj::userLogin("op", "pw"), 0);
        UserSettingWidget page;
        ScriptedMessages messages({CMessageBox::Ok});
        ModalAnswer answer(uncheckRightAndConfirm(PermissionSystemSettingUserManage));
        userButton(page, "op", 1)->click();
        QCOMPARE(messages.asked()[0].text, UserSettingWidget::tr("You cannot take away your own right to manage users"));
        QVERIFY(hasRight("op", PermissionSystemSettingUserManage));
        // The page is open to those who may manage users. It would have been disabled for op if
        // the right had been lost even for a moment and not put back.
        QVERIFY(page.isEnabled());
    }

    void changedRightsAreStoredAndReported()
    {
        QCOMPARE(CUiPropertyObj::addUser(UserPermission{"op", "pw", defaultPermissionList()}), 0);
        UserSettingWidget page;
        ScriptedMessages messages({CMessageBox::Ok});
        // Saving files is not covered by the rules about managing users, so this change goes
        // through and ends with the success message.
        ModalAnswer answer(uncheckRightAndConfirm(PermissionFileSave));
        userButton(page, "op", 1)->click();
        QCOMPARE(messages.asked()[0].text, Translate::successString());
        QVERIFY(!hasRight("op", PermissionFileSave));
        // Checked once in memory and once more after loading the file. The editing right beside it
        // shows that no other right was dragged along.
        QCOMPARE(int(CUiPropertyObj::loadUser()), 0);
        QVERIFY(!hasRight("op", PermissionFileSave));
        QVERIFY(hasRight("op", PermissionFileEdit));
    }

    void theRightsDialogAlwaysHoldsTheTwelveRights()
    {
        std::vector<PermissionItemSetting> given;
        // The list given is short, out of order and holds a type that does not exist. The dialog
        // has to make the full set out of it.
        given.push_back({false, PermissionConfigIO});
        given.push_back({true, PermissionType(99)});
        given.push_back({false, PermissionSystemSettingGeneral});
        UserPermissionSettingDialog dialog;
        dialog.set(given, "op");
        QVERIFY(dialog.windowTitle().endsWith("[op]"));
        // The list is already complete after set(), before anything is confirmed: the unknown type
        // is dropped, and rights that were not mentioned are added as granted.
        QCOMPARE(dialog.m_param.size(), size_t(12));
        auto* list = child<QListWidget>(dialog, "listWidget");
        QCOMPARE(list->count(), 12);
        // Row 11 shows the right numbered 12, as the rows count from 0 and the rights from 1.
        auto* last = qobject_cast<CCheckBox*>(list->itemWidget(list->item(11)));
        last->setChecked(false);
        child<QPushButton>(dialog, "btn_yes")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.m_param.size(), size_t(12));
        for (int i = 0; i < 12; ++i) {
            // The result is in the order of the numbers, whatever the order of the list that came
            // in.
            QCOMPARE(int(dialog.m_param[size_t(i)].type), i + 1);
            // Three rights should be off: the two that were given as false and the last one,
            // unchecked by hand. The other nine were not given, or came in by default, and are on.
            const bool expected = i + 1 != PermissionConfigIO && i + 1 != PermissionSystemSettingGeneral && i != 11;
            QCOMPARE(dialog.m_param[size_t(i)].hasPermision, expected);
        }
    }

    // ---- shortcuts ----

    void theStoredKeysSurviveTheStart()
    {
        // The bytes are read before the manager is asked for its keys, so a rewrite caused by
        // loading would show as a difference at the end.
        const QByteArray before = fileBytes(configFile("shortkey.cfg"));
        const std::map<ShortKeyId, ShortKeyProperty> stored = dataListToMap(ShortKeyMgr::instance()->keyDataList());
        QCOMPARE(stored.at(SK_EDIT_UNDO).key, unsigned(Qt::Key_Backspace));
        // A function missing from the file stays missing in the stored list. The fallback for it
        // is added by the table, not by the store.
        QVERIFY(stored.count(SK_MARK) == 0);
        QCOMPARE(fileBytes(configFile("shortkey.cfg")), before);
    }

    void theTableShowsTheStoredKeysOverTheFallbacks()
    {
        ShortkeySettingWidget page;
        auto* table = child<QTableWidget>(page, "tableWidget");
        QCOMPARE(table->rowCount(), 28);  // the transform window's Ctrl+T among them
        QVERIFY(table->isColumnHidden(2));
        QVERIFY(child<QPushButton>(page, "btn_reset")->isHidden());
        // Demanding that each id be greater than the one before checks the order and at the same
        // time rules out duplicates. Copy, stored twice, must therefore end up as one row.
        int previous = 0;
        QMap<int, QString> keys;
        for (int row = 0; row < table->rowCount(); ++row) {
            auto* key = qobject_cast<QLabel*>(table->cellWidget(row, 1));
            // The id travels with the key label as a property, so the test does not have to derive
            // it from the translated function name.
            const int id = key->property("KEYID").toInt();
            QVERIFY(id > previous);
            previous = id;
            keys[id] = key->text();
            QCOMPARE(qobject_cast<QLabel*>(table->cellWidget(row, 0))->text(), Translate::shortkeyString(id));
        }
        // The first of the keys that come from the file; Copy, two lines down, shows the later of
        // its two records.
        QCOMPARE(keys.value(SK_EDIT_UNDO), QString("Alt+Backspace"));
        QCOMPARE(keys.value(SK_EDIT_TRANSFORM), QString("Ctrl+T"));
        QCOMPARE(keys.value(SK_EDIT_COPY), QString("Ctrl+Shift+K"));
        // Mark was taken out of the file, so this text is the fallback.
        QCOMPARE(keys.value(SK_MARK), QString("F2"));
        QCOMPARE(keys.value(SK_FILE_SAVEAS), QString("Ctrl+Shift+S"));
        QCOMPARE(keys.value(SK_SHAPE_ZOOMOUT), QString("Shift+PgDown"));
        // These two ids have no row, even where the file holds a key for them.
        QVERIFY(!keys.contains(SK_EDIT_TOBEZIER));
        QVERIFY(!keys.contains(SK_SEL_DELETE));
        // Read-only: a double-click or typing changes nothing, and closing writes nothing.
        const QByteArray file = fileBytes(configFile("shortkey.cfg"));
        // Sent to an ordinary cell, row 3 and the key column, through the slot that a real
        // double-click would reach.
        QVERIFY(QMetaObject::invokeMethod(&page, "on_tableWidget_cellDoubleClicked", Q_ARG(int, 3), Q_ARG(int, 1)));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        { ShortcutKeysDialog dialog; }
        QCOMPARE(fileBytes(configFile("shortkey.cfg")), file);
    }

    void aKeyAnotherFunctionHasIsRefused_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifier");
        QTest::addColumn<bool>("accepted");
        // The conflict is with the key from the stored file, not with the built-in one, so the
        // check has to use the keys as shown.
        QTest::newRow("Ctrl+Shift+K is Copy's") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        // The modifiers are part of the comparison: the same key with other modifiers belongs to
        // nobody.
        QTest::newRow("Shift+C beside C") << int(Qt::Key_C) << int(Qt::ShiftModifier) << true;
        // No key at all is a valid choice and takes the shortcut away from the function.
        QTest::newRow("empty") << 0 << 0 << true;
        // The map handed to the dialog contains the edited function too, so the check has to leave
        // out its own id; otherwise confirming without a change would be refused.
        QTest::newRow("its own key") << int(Qt::Key_N) << int(Qt::ControlModifier) << true;
    }

    void aKeyAnotherFunctionHasIsRefused()
    {
        QFETCH(int, key);
        QFETCH(int, modifier);
        QFETCH(bool, accepted);
        ShortkeySettingWidget page;
        // A copy, so the entry added on the next line does not reach the page.
        std::map<ShortKeyId, ShortKeyProperty> others = page.shownKeys();
        others[SK_EDIT_TOBEZIER] = ShortKeyProperty(SK_EDIT_TOBEZIER, 0, 0, true, true);  // keyless entries never conflict
        ShortKeyPropertyDialog dialog(others);
        const ShortKeyProperty edited = others.at(SK_FILE_NEW);
        dialog.setShortKey(edited);
        QCOMPARE(child<QLabel>(dialog, "label_function")->text(), Translate::shortkeyString(SK_FILE_NEW));
        auto* edit = child<ShortKeyEdit>(dialog, "lineEdit");
        if (key == 0)
            edit->setKeySeq(QKeySequence());
        else
            edit->setKeySeq(unsigned(key), unsigned(modifier));
        child<QCheckBox>(dialog, "checkBox")->setChecked(true);
        ScriptedMessages messages({CMessageBox::Ok});
        child<QPushButton>(dialog, "btn_yes")->click();
        // The focus option is taken over in both outcomes. A refusal concerns the key and its
        // modifiers alone.
        QCOMPARE(dialog.shortKey().disabledFocusInEdit, true);
        if (accepted) {
            QCOMPARE(messages.asked().size(), 0);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.shortKey().key, unsigned(key));
            QCOMPARE(dialog.shortKey().modifier, unsigned(modifier));
        } else {
            QCOMPARE(messages.asked().size(), 1);
            // The message names the function that owns the key, so the user can tell where to
            // look.
            QCOMPARE(messages.asked()[0].text, QString("%1:%2").arg(ShortKeyPropertyDialog::tr("Short key conflict with:"),
                                                                   Translate::shortkeyString(SK_EDIT_COPY)));
            // After a refusal the record holds the old key again, and so does the editor, read
            // back below through its two output arguments.
            QCOMPARE(dialog.shortKey().key, edited.key);
            QCOMPARE(dialog.shortKey().modifier, edited.modifier);
            unsigned shownKey = 0, shownModifier = 0;
            edit->kesSeq(shownKey, shownModifier);
            QCOMPARE(shownKey, edited.key);
        }
    }

    // ---- languages, network, clock ----

    void theLanguageListComesFromTheCatalogueFiles()
    {
        QTemporaryDir folder;
        // Five names for the filter: the extension counts in either case, while a text file and a
        // name that merely contains ".qm" are left out.
        for (const char* name : {"tr_en.qm", "Qt_zh_CN.QM", "tr_chs.qm", "notes.txt", "tr_old.qm.bak"}) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString shipped = CUiPropertyObj::getLanguageDirection();
        CUiPropertyObj::setLanguageDirection(folder.path());
        CUiPropertyObj::buildLanguageList();
        const QStringList list = CUiPropertyObj::getLanguageList();
        // Built while the temporary folder's list is in force, so its combo box has these three
        // entries.
        SystemSettingWidget page;
        // The shipped list is put back before the first comparison. A failing QCOMPARE leaves the
        // function at once, and later tests would otherwise run with the temporary list.
        CUiPropertyObj::setLanguageDirection(shipped);
        CUiPropertyObj::buildLanguageList();
        QCOMPARE(list, (QStringList{"Qt_zh_CN", "tr_chs", "tr_en"}));
        auto* combo = child<CComboBox>(page, "combo_lang");
        QCOMPARE(combo->count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(combo->itemText(i), list[i]);
            // The text shown and the value stored behind it are the same: the file name without
            // its extension.
            QCOMPARE(combo->item(i).toString(), list[i]);
        }
        UiParam ui;
        ui.currentLang = "tr_chs";
        // The record goes in and comes out of the same page, so the value has to survive both
        // directions.
        page.setParam(ui);
        page.fetchParam(ui);
        QCOMPARE(ui.currentLang, std::string("tr_chs"));
        UiParam unknown;
        unknown.currentLang = "tr_klingon";
        SystemSettingWidget fresh;  // the shipped list again
        CComboBox* freshCombo = child<CComboBox>(fresh, "combo_lang");
        fresh.setParam(unknown);
        fresh.fetchParam(unknown);
        // A language without a catalogue cannot be selected. The list stays on its first entry,
        // and that is what gets collected in place of the unknown name.
        QCOMPARE(QString::fromStdString(unknown.currentLang), freshCombo->item(0).toString());
        // Confirming the page as shown is no choice: the setting keeps following the system.
        UiParam unchosen;
        SystemSettingWidget follow;
        follow.setParam(unchosen);
        // With nothing chosen, the box shows the language in effect, which language() works out
        // for an empty setting.
        QCOMPARE(child<CComboBox>(follow, "combo_lang")->getCurrentValue().toString(),
                 QString::fromStdString(unchosen.language()));
        follow.fetchParam(unchosen);
        // Writing the shown language into the record would turn the system's language into a fixed
        // choice, so an untouched box has to leave the setting empty.
        QVERIFY(unchosen.currentLang.empty());
        QVERIFY(child<QGroupBox>(fresh, "group_network")->isHidden());
    }

    void theNetworkDialogShowsWhatTheHostReports()
    {
        NetworkDialog dialog;
        dialog.setParam(NetworkTag{});
        QVERIFY(child<CIpEdit>(dialog, "edit_gate")->isHidden());
        // Typed addresses do not stay by themselves. After Set the fields are filled from what the
        // host reports, so both of these disappear again.
        child<CIpEdit>(dialog, "edit_ip")->setIp("10.0.0.5");
        child<CIpEdit>(dialog, "edit_mask")->setIp("255.0.0.0");
        child<QPushButton>(dialog, "btn_set")->click();
        // This host reports nothing.
        QCOMPARE(child<CIpEdit>(dialog, "edit_ip")->text(), QString());
        QCOMPARE(child<CIpEdit>(dialog, "edit_mask")->text(), QString());
    }

    void theManualTimeSwitchIsStoredInParameterSetZero()
    {
        SystemTimeDialog dialog;
        // Off at first, because init() has stored a fresh parameter set before this test.
        QVERIFY(!child<QGroupBox>(dialog, "gbox_manualSetTime")->isChecked());
        QVERIFY(child<QPushButton>(dialog, "btn_syncTime")->isEnabled());
        // Calls the slot with the new state, as a click on the group's box would. Setting the time
        // by hand and synchronising it exclude each other, so the button is disabled.
        QVERIFY(QMetaObject::invokeMethod(&dialog, "on_gbox_manualSetTime_clicked", Q_ARG(bool, true)));
        QVERIFY(!child<QPushButton>(dialog, "btn_syncTime")->isEnabled());
        QVERIFY(QovParamMgr::instance()->getQovParam(0).sysPar.bManualSetTime);
        // Loading set 0 from its file shows that the switch was saved by the click itself, with no
        // confirm button involved.
        QCOMPARE(int(QovParamMgr::instance()->load(0)), 0);
        QVERIFY(QovParamMgr::instance()->getQovParam(0).sysPar.bManualSetTime);
        // A second dialog has to start from the stored state, and switching off there has to undo
        // both effects.
        SystemTimeDialog again;
        QVERIFY(child<QGroupBox>(again, "gbox_manualSetTime")->isChecked());
        QVERIFY(QMetaObject::invokeMethod(&again, "on_gbox_manualSetTime_clicked", Q_ARG(bool, false)));
        QVERIFY(child<QPushButton>(again, "btn_syncTime")->isEnabled());
        QVERIFY(!QovParamMgr::instance()->getQovParam(0).sysPar.bManualSetTime);
    }

    // Shown in either language, every entry of the page list is whole, and the user table's
    // columns fit in the page without scrolling.
    void thePageListAndTheUserTableShowWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "tr_en";
        QTest::newRow("Chinese") << "tr_chs";
    }
    void thePageListAndTheUserTableShowWhole()
    {
        QFETCH(QString, language);
        QCOMPARE(CUiPropertyObj::addUser(UserPermission{"operator2", "pw", rightsWithout(PermissionFileSave)}), 0);
        // Folder and language are global to the process, so both are noted here and put back at
        // the end for the tests that follow.
        const QString previousFolder = CUiPropertyObj::getLanguageDirection();
        const QString previousLanguage = CUiPropertyObj::getCurrentLanguage();
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(language);
        {
            SettingDialog dialog;
            dialog.setParam(changedSettings());
            // Index 2 is the users page. It has to be in front for its table to get the size it
            // has on screen.
            dialog.findChild<QStackedWidget*>("stackedWidget")->setCurrentIndex(2);
            dialog.show();
            // Item rectangles and the viewport width are settled by the layout once the window is
            // shown, so nothing is measured before that.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* list = dialog.findChild<QTreeWidget*>("tree_list");
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                // Compares the width of the text in the list's own font with the width of the
                // item's rectangle. A text that needs 120 px in 100 px of room would be cut off.
                const int need = list->fontMetrics().horizontalAdvance(item->text(0));
                const int room = list->visualItemRect(item).width();
                QVERIFY2(need <= room, qPrintable(QStringLiteral("%1: %2 px for %3 px").arg(item->text(0)).arg(need).arg(room)));
            }
            auto* table = dialog.findChild<QTableWidget*>("table_user");
            // The header's length is the sum of the column widths. While it does not exceed the
            // viewport, no horizontal scroll bar is needed.
            QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
        }
        CUiPropertyObj::setLanguageDirection(previousFolder);
        // An empty name means that no language was set before, and then there is nothing to go
        // back to.
        if (!previousLanguage.isEmpty())
            CUiPropertyObj::setCurrentLanguage(previousLanguage);
        QCOMPARE(CUiPropertyObj::deleteUser("operator2"), 0);
    }

    // ---- screenshots ----

    void screenshots()
    {
        QCOMPARE(CUiPropertyObj::addUser(UserPermission{"operator", "pw", rightsWithout(PermissionFileSave)}), 0);
        // In the order of the stacked widget's pages, since the same index picks the name and the
        // page.
        const char* pages[] = {"General", "Edit", "Users", "Shortcuts", "System"};
        for (int i = 0; i < 5; ++i) {
            // The first page carries the plain name of the dialog; the other four get a suffix so
            // that the pictures do not overwrite each other.
            const QString name = i == 0 ? QString("SettingDialog") : QString("SettingDialog_%1").arg(pages[i]);
            QCOMPARE(AppScreens::saveInBothLanguages(name,
                                                     [i] {
                                                         // Each call makes a new dialog, because the texts
                                                         // are set when it is built and a picture is taken
                                                         // for each language.
                                                         auto dialog = std::make_unique<SettingDialog>();
                                                         dialog->setParam(changedSettings());
                                                         dialog->findChild<QStackedWidget*>("stackedWidget")->setCurrentIndex(i);
                                                         return dialog;
                                                     }),
                     QStringList());
        }
        QCOMPARE(AppScreens::saveInBothLanguages("ShortcutKeysDialog", [] { return std::make_unique<ShortcutKeysDialog>(); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("ShortKeyPropertyDialog",
                                                 [] {
                                                     ShortkeySettingWidget page;
                                                     auto dialog = std::make_unique<ShortKeyPropertyDialog>(page.shownKeys());
                                                     // Undo is the function whose key was changed in the
                                                     // stored file, so the picture shows Alt+Backspace.
                                                     dialog->setShortKey(page.shownKeys().at(SK_EDIT_UNDO));
                                                     return dialog;
                                                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("UserPermissionSettingDialog",
                                                 [] {
                                                     auto dialog = std::make_unique<UserPermissionSettingDialog>();
                                                     // One box is unchecked, so the picture holds both
                                                     // states.
                                                     dialog->set(rightsWithout(PermissionFileSave), "operator");
                                                     return dialog;
                                                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("NetworkDialog",
                                                 [] {
                                                     auto dialog = std::make_unique<NetworkDialog>();
                                                     dialog->setParam(NetworkTag{"192.168.1.20", "255.255.255.0", ""});
                                                     return dialog;
                                                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("SystemTimeDialog", [] { return std::make_unique<SystemTimeDialog>(); }),
                 QStringList());
    }
};

// The moc output is included below because the test class is defined in this source file.
APP_TEST_MAIN(SettingsDialogTest)
#include "settingsDialogTest.moc"
