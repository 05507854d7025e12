// The document area's questions over the real SDK documents: closing a tab and leaving the
// application, for each kind of document and each answer.
#include "mainwindow/tests/docViewDockTestSupport.h"

using namespace docview_test;

// Checks what the document area asks before unsaved work would be lost, for closing one tab and
// for leaving the application. Each table row gives the kinds of document to open, the scripted
// message-box answers and Save As names, and the expected outcome. The test body opens the
// documents in a fresh dock and folder, notes the file contents, sets up the scripts, calls
// removeDoc or appExit once, and compares questions, tabs and files with the row.
class DocViewDockQuestionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(prepareDocumentArea(m_home));
    }

    // Qt Test pairs this table with closeQuestions by name. An answer of 0 is a box closed without
    // a button. In the dialog column an empty string is a cancelled Save As, while an empty list
    // skips the Save As check.
    void closeQuestions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("dialog");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");

        const int yes = CMessageBox::Yes, no = CMessageBox::No, cancel = CMessageBox::Cancel;
        QTest::newRow("new, untouched") << int(Kind::CleanNew) << QList<int>{} << QStringList{} << false << true << false;
        QTest::newRow("saved, unchanged") << int(Kind::SavedClean) << QList<int>{} << QStringList{} << false << true
                                          << false;
        QTest::newRow("edited, No") << int(Kind::EditedNew) << QList<int>{no} << QStringList{} << true << true << false;
        QTest::newRow("edited, Cancel") << int(Kind::EditedNew) << QList<int>{cancel} << QStringList{} << true << false
                                        << false;
        QTest::newRow("edited, box closed") << int(Kind::EditedNew) << QList<int>{0} << QStringList{} << true << false
                                            << false;
        QTest::newRow("edited, Yes, named") << int(Kind::EditedNew) << QList<int>{yes} << QStringList{"named.qazt"}
                                            << true << true << true;
        // Yes alone does not close the tab: with the file dialog cancelled nothing was saved, so
        // the close is abandoned and removeDoc returns false.
        QTest::newRow("edited, Yes, Save As cancelled")
            << int(Kind::EditedNew) << QList<int>{yes} << QStringList{""} << true << false << false;
        QTest::newRow("saved and changed, Yes") << int(Kind::SavedChanged) << QList<int>{yes} << QStringList{} << true
                                                << true << true;
    }
    void closeQuestions()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, dialog);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(bool, written);

        QTemporaryDir folder;
        auto dock = makeDock();
        const DocSceneHandle scene = addDocument(*dock, Kind(kind), folder.path(), "doc.qazt");
        QVERIFY(scene != nullptr);
        const QString tabName = dock->titlePairs().last().tabName;
        const QString savedFile = folder.path() + "/doc.qazt";
        const QByteArray before = fileBytes(savedFile);
        // Turns a bare name such as named.qazt into a path inside this row's folder. Empty strings
        // stay empty because they mean a cancelled dialog. This has to come before dialogs is
        // constructed from the list.
        for (QString& answer : dialog) {
            if (!answer.isEmpty())
                answer = folder.path() + "/" + answer;
        }
        ScriptedMessages messages(answers);
        ScriptedFileDialogs dialogs(dialog);

        QCOMPARE(dock->removeDoc(sceneIdOf(scene)), closed);
        QCOMPARE(messages.asked().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(messages.asked().first().text, "File has changed, would you like to save file:" + tabName);
            QCOMPARE(messages.asked().first().title, Translate::askString());
            QCOMPARE(messages.asked().first().mask, CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel);
        }
        // The strip starts with two tabs, the home tab and the document, so a successful close
        // leaves 1.
        QCOMPARE(dock->titlePairs().size(), closed ? 1 : 2);
        if (!dialog.isEmpty()) {
            // Save As proposes the generated name in the documents folder.
            QCOMPARE(dialogs.started(), QStringList{documentsFolder() + "/" + tabName});
        }
        // A document with a file is judged by whether its bytes changed. A new one has no earlier
        // file, so the chosen target is looked for instead; without a chosen name there is nothing
        // to look up.
        if (Kind(kind) == Kind::SavedChanged || Kind(kind) == Kind::SavedClean)
            QCOMPARE(fileBytes(savedFile) != before, written);
        else if (!dialog.isEmpty() && !dialog.first().isEmpty())
            QCOMPARE(QFileInfo::exists(dialog.first()), written);
    }

    void exitQuestions_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("dialog");
        QTest::addColumn<int>("askedCount");
        QTest::addColumn<bool>("exits");

        const int yes = CMessageBox::Yes, no = CMessageBox::No, cancel = CMessageBox::Cancel;
        const int editedNew = int(Kind::EditedNew), savedChanged = int(Kind::SavedChanged);
        QTest::newRow("No to each") << QList<int>{editedNew, savedChanged} << QList<int>{no, no} << QStringList{} << 2
                                    << true;
        QTest::newRow("Cancel at the first") << QList<int>{editedNew, savedChanged} << QList<int>{cancel}
                                             << QStringList{} << 1 << false;
        QTest::newRow("box closed") << QList<int>{savedChanged, editedNew} << QList<int>{0} << QStringList{} << 1
                                    << false;
        QTest::newRow("Yes saves in place") << QList<int>{savedChanged} << QList<int>{yes} << QStringList{} << 1
                                            << true;
        QTest::newRow("Yes, then named") << QList<int>{editedNew} << QList<int>{yes} << QStringList{"exit.qazt"} << 1
                                         << true;
        // The second answer is not used: cancelling Save As for the first document ends the exit,
        // so one question is expected although two documents have changes.
        QTest::newRow("Yes, then Save As cancelled")
            << QList<int>{editedNew, savedChanged} << QList<int>{yes, no} << QStringList{""} << 1 << false;
        // Three documents, one question. The first two kinds also close without a question in
        // closeQuestions, which leaves HistoryFlagClear as the one treated as changed.
        QTest::newRow("only changed documents are asked")
            << QList<int>{int(Kind::CleanNew), int(Kind::SavedClean), int(Kind::HistoryFlagClear)} << QList<int>{no}
            << QStringList{} << 1 << true;
    }
    void exitQuestions()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, dialog);
        QFETCH(int, askedCount);
        QFETCH(bool, exits);

        QTemporaryDir folder;
        auto dock = makeDock();
        for (int i = 0; i < kinds.size(); ++i)
            QVERIFY(addDocument(*dock, Kind(kinds[i]), folder.path(), QStringLiteral("doc%1.qazt").arg(i)) != nullptr);
        // Record 0 is the home tab and record 1 the first document added; the checks after appExit
        // depend on that order.
        const QVector<TitleWidgetPair> before = dock->titlePairs();
        QMap<QString, QByteArray> files;
        for (const TitleWidgetPair& record : before) {
            if (!record.filePath.isEmpty())
                files[record.filePath] = fileBytes(record.filePath);
        }
        for (QString& answer : dialog) {
            if (!answer.isEmpty())
                answer = folder.path() + "/" + answer;
        }
        ScriptedMessages messages(answers);
        ScriptedFileDialogs dialogs(dialog);

        QCOMPARE(dock->appExit(), exits);
        QCOMPARE(messages.asked().size(), askedCount);
        // The home tab is never asked about; the documents keep their tabs either way.
        for (const ScriptedMessages::Message& message : messages.asked())
            QVERIFY(!message.text.endsWith(before.first().tabName));
        QCOMPARE(dock->titlePairs().size(), before.size());
        // At exit the dialog starts in the bare documents folder; closing a single tab appends the
        // generated name.
        if (!dialog.isEmpty())
            QCOMPARE(dialogs.started(), QStringList{documentsFolder()});
        if (!dialog.isEmpty() && !dialog.first().isEmpty())
            QVERIFY(QFileInfo::exists(dialog.first()));
        // A file is rewritten exactly when its document was answered Yes.
        for (auto it = files.begin(); it != files.end(); ++it) {
            // Looks at the first answer and the first document alone, which suits this table
            // because no row gives Yes later. With Save As cancelled, before[1] has no path, so
            // doc1.qazt is expected to keep its bytes. A row with Yes as its second answer would
            // need a wider condition.
            const bool answeredYes = !answers.isEmpty() && answers.first() == CMessageBox::Yes
                                     && before[1].filePath == it.key();
            QCOMPARE(fileBytes(it.key()) != it.value(), answeredYes);
        }
    }


private:
    // Held by the test object so that the folder outlasts the test functions; QTemporaryDir
    // deletes it on destruction.
    QTemporaryDir m_home;
};

APP_TEST_MAIN(DocViewDockQuestionsTest)
#include "docViewDockQuestionsTest.moc"
