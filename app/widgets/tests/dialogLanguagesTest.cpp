// The shared dialogs in both languages: the message box with each set of buttons (the quit and
// save questions included) and the import size prompt show no Chinese in the English window and
// no untranslated catalogue text in the Chinese one, and no text wider than its widget.
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "widgets/CMessageBox.h"
#include "widgets/ImportTipsDialog.h"

#include <memory>

class DialogLanguagesTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxButtonsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mask");
        QTest::newRow("ok") << "CMessageBox_ok" << int(CMessageBox::Ok);
        QTest::newRow("yes no") << "CMessageBox_yes_no" << int(CMessageBox::Yes | CMessageBox::No);
        QTest::newRow("yes no cancel") << "CMessageBox_yes_no_cancel"
                                       << int(CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel);
    }
    void messageBoxButtonsFollowTheLanguage()
    {
        QFETCH(QString, name);
        QFETCH(int, mask);
        const auto build = [mask]() -> std::unique_ptr<QWidget> {
            auto box = std::make_unique<CMessageBox>(nullptr);
            box->setContent(CMessageBox::MSG_STRING_ASK());
            box->setWindowTitle(CMessageBox::MSG_STRING_QUESTION());
            box->setMask(mask);
            return box;
        };
        const QStringList wrong = AppScreens::saveInBothLanguages(name, build);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    void importSizePromptFollowsTheLanguage()
    {
        const auto build = []() -> std::unique_ptr<QWidget> { return std::make_unique<ImportTipsDialog>(nullptr); };
        const QStringList wrong = AppScreens::saveInBothLanguages("ImportTipsDialog", build);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }
};

APP_TEST_MAIN(DialogLanguagesTest)
#include "dialogLanguagesTest.moc"
