// The document area over the real SDK documents: opening, the document limit, switching and
// closing tabs, saving with and without the save right, Save As, auto-save and the list of
// documents open kept in the UI settings. The questions at close and exit are a program of
// their own (docViewDockQuestionsTest.cpp), so the two run side by side.
#include "mainwindow/tests/docViewDockTestSupport.h"

using namespace docview_test;

// Drives the document area through its public calls and checks the results in the tab records, the
// current document, the files on disk and the stored list of last documents. Each test builds its
// own dock, fills it with createDoc or addDocument, and scripts message boxes and file dialogs
// where their use is being checked. The first record of titlePairs is the home tab, so tab counts
// are one higher than the number of documents. Document numbers, user rights and UI parameters
// live outside the dock and carry over from test to test, which matters when tests are added or
// reordered.
class DocViewDockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(prepareDocumentArea(m_home));
    }

    void afterStartOnlyTheHomeTabIsOpen()
    {
        auto dock = makeDock();
        QCOMPARE(dock->titlePairs().size(), 1);
        QCOMPARE(dock->titlePairs().first().tabName, QString("Front Page"));
        QVERIFY(dock->currentDoc().isNull());
        // The home tab has an entry in docList although currentDoc is null, so a caller that walks
        // the list has to use m_isUserDoc to tell it from a real document.
        QCOMPARE(dock->docList().size(), size_t(1));
        QCOMPARE(dock->docList().front()->m_isUserDoc, 0);
        QVERIFY(!dock->removeCurrentDoc());
        QVERIFY(!dock->saveCurrentDoc());
    }

    void theEleventhDocumentIsRefused()
    {
        QCOMPARE(DocViewDock::maxDocNum(), 10);
        auto dock = makeDock();
        ScriptedMessages messages;
        // The home tab does not count towards the limit: ten creations succeed beside it, giving
        // 11 tabs, and the next one is refused.
        for (int i = 0; i < 10; ++i)
            QVERIFY(dock->createDoc(QString(), true));
        QVERIFY(messages.asked().isEmpty());
        const QVector<TitleWidgetPair> before = dock->titlePairs();
        QVERIFY(!dock->createDoc(QString(), true));
        QCOMPARE(messages.asked().size(), 1);
        QCOMPARE(messages.asked().first().text, QString("You can only open a maximum of 10 documents"));
        QCOMPARE(messages.asked().first().title, Translate::tipString());
        QCOMPARE(dock->titlePairs().size(), before.size());
        // A refused creation must not move the selection, so the tenth document is still the
        // current one.
        QCOMPARE(dock->currentDoc(), before.last().scene);
    }

    void newDocumentNumbersAreNeverReused()
    {
        auto dock = makeDock();
        QVERIFY(dock->createDoc(QString(), true));
        // The starting number is read, not assumed to be 1, because earlier tests in this program
        // may already have used some. If it is 4, the next document is 5; closing 5 does not free
        // it, so the following one is 6, and a second dock goes on with 7.
        const int first = newDocNumber(dock->titlePairs().last().tabName);
        QVERIFY(first >= 1);
        QVERIFY(dock->createDoc(QString(), true));
        QCOMPARE(dock->titlePairs().last().tabName, QStringLiteral("Untitle%1.qazt").arg(first + 1));
        // The content's title is the generated name too (Save As proposes it).
        QCOMPARE(QString::fromStdString(docOf(dock->currentDoc())->content().title),
                 QStringLiteral("Untitle%1.qazt").arg(first + 1));
        QVERIFY(dock->removeCurrentDoc());
        QVERIFY(dock->createDoc(QString(), true));
        QCOMPARE(dock->titlePairs().last().tabName, QStringLiteral("Untitle%1.qazt").arg(first + 2));
        // A new area does not start again at 1 either.
        auto other = makeDock();
        QVERIFY(other->createDoc(QString(), true));
        QCOMPARE(other->titlePairs().last().tabName, QStringLiteral("Untitle%1.qazt").arg(first + 3));
    }

    void openingAnOpenPathSwitchesToItsTab()
    {
        QTemporaryDir folder;
        auto dock = makeDock();
        const DocSceneHandle saved = addDocument(*dock, Kind::SavedClean, folder.path(), "part.qazt");
        const QString path = folder.path() + "/part.qazt";
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(dock->createDoc(QString(), true));
        QVERIFY(dock->currentDoc() != saved);

        // The spy is created after both documents are open, so it counts just the switch back to
        // the saved tab. createDoc returns false here although nothing failed: no document was
        // created, but the existing tab became current.
        QSignalSpy current(dock.get(), &DocViewDock::signal_currentDoc_changed);
        QVERIFY(!dock->createDoc(path, true));
        QCOMPARE(dock->currentDoc(), saved);
        QCOMPARE(current.count(), 1);
        QCOMPARE(dock->titlePairs().size(), 3);

        // The same file under a capitalised extension is a document, not a picture to import.
        const QString upper = folder.path() + "/copy.QAZT";
        QVERIFY(QFile::copy(path, upper));
        QStringList recent;
        connect(dock.get(), &DocViewDock::signal_addRecentlyFile,
                [&recent](std::string file) { recent << QString::fromStdString(file); });
        QVERIFY(dock->createDoc(upper, true));
        const TitleWidgetPair opened = dock->titlePairs().last();
        QCOMPARE(opened.filePath, upper);
        QCOMPARE(opened.tabName, QString("copy.QAZT"));
        // The one shape shows that the content was really loaded; a tab name and path alone would
        // not prove that.
        QCOMPARE(docOf(opened.scene)->getShapeList().size(), size_t(1));
        QCOMPARE(recent, QStringList{upper});

        // A missing file is named in the message and opens nothing.
        ScriptedMessages messages;
        QVERIFY(!dock->createDoc(folder.path() + "/gone.qazt", true));
        QCOMPARE(messages.asked().size(), 1);
        QCOMPARE(messages.asked().first().text, "Document does not exist:" + folder.path() + "/gone.qazt");
        // Four tabs are the home tab, part.qazt, the untitled document and copy.QAZT.
        QCOMPARE(dock->titlePairs().size(), 4);
    }

    void closingMakesTheNeighbourCurrent()
    {
        auto dock = makeDock();
        QVERIFY(dock->createDoc(QString(), true));
        const DocSceneHandle a = dock->currentDoc();
        QVERIFY(dock->createDoc(QString(), true));
        const DocSceneHandle b = dock->currentDoc();
        QVERIFY(dock->createDoc(QString(), true));
        const DocSceneHandle c = dock->currentDoc();
        // The strip is now home, a, b, c. Making a current first gives the next step its meaning:
        // when b is closed in the background, the selection moves to c instead of staying on a.
        QVERIFY(dock->switchDoc(sceneIdOf(a)));

        // A background tab: its right-hand neighbour becomes current, not the tab that was.
        QVERIFY(dock->removeDoc(sceneIdOf(b)));
        QCOMPARE(dock->currentDoc(), c);
        // The last tab of the strip: its left-hand neighbour.
        QVERIFY(dock->removeDoc(sceneIdOf(c)));
        QCOMPARE(dock->currentDoc(), a);
        // The only document: the home tab, which is no document.
        QVERIFY(dock->removeDoc(sceneIdOf(a)));
        QVERIFY(dock->currentDoc().isNull());
        QCOMPARE(dock->titlePairs().size(), 1);
        // The home tab is never closed.
        QVERIFY(dock->removeDoc(dock->homeId()));
        // removeDoc returns true for the home tab although nothing is removed, so its result does
        // not prove that a tab is gone; the count does.
        QCOMPARE(dock->titlePairs().size(), 1);
        QVERIFY(!dock->switchDoc("no such tab"));
    }

    void savingNeedsTheSaveRight()
    {
        QTemporaryDir folder;
        auto dock = makeDock();
        const DocSceneHandle saved = addDocument(*dock, Kind::SavedChanged, folder.path(), "kept.qazt");
        const QString path = folder.path() + "/kept.qazt";
        const QByteArray before = fileBytes(path);
        const QString user = CUiPropertyObj::getCurrentUser();
        // Takes away the save right alone and leaves the others, so a refusal below can be put
        // down to that right. A result of 0 means the change was accepted.
        QCOMPARE(CUiPropertyObj::setUserPermission(user, app_test::allBut(PermissionFileSave)), 0);
        {
            ScriptedMessages messages;
            // A usable file name is scripted on purpose. If Save As got past the permission check,
            // the dialog would be recorded and other.qazt could appear, and both are checked
            // below.
            ScriptedFileDialogs dialogs({folder.path() + "/other.qazt"});
            // Refused, told once each, and reported as handled.
            QVERIFY(dock->saveCurrentDoc());
            QVERIFY(dock->saveAsCurrentDoc());
            QCOMPARE(messages.asked().size(), 2);
            for (const ScriptedMessages::Message& message : messages.asked()) {
                QCOMPARE(message.text, CUiPropertyObj::hasNoPermissionString(PermissionFileSave));
                QCOMPARE(message.title, Translate::tipString());
            }
            QVERIFY(dialogs.started().isEmpty());
            QCOMPARE(fileBytes(path), before);
            QVERIFY(!QFileInfo::exists(folder.path() + "/other.qazt"));

            // Auto-save runs unattended: no box for the user who may not save, nothing written.
            QVERIFY(QFile::remove(path));
            // The file was removed just before, so any write would bring it back. The message
            // count must stay at the 2 left by the manual saves, even after two rounds.
            dock->autoSave();
            dock->autoSave();
            QCOMPARE(messages.asked().size(), 2);
            QVERIFY(!QFileInfo::exists(path));
        }
        // The right belongs to the user, not to the dock, so it is given back for the tests that
        // follow. It also shows that the same document can be saved again once the right returns.
        QCOMPARE(CUiPropertyObj::setUserPermission(user, defaultPermissionList()), 0);
        QVERIFY(dock->saveDoc(saved));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!dock->titlePairs().last().title->isModified());
    }

    void autoSaveWritesEveryDocumentWithAFile()
    {
        QTemporaryDir folder;
        auto dock = makeDock();
        addDocument(*dock, Kind::SavedClean, folder.path(), "one.qazt");
        addDocument(*dock, Kind::EditedNew, folder.path(), QString());
        addDocument(*dock, Kind::SavedChanged, folder.path(), "two.qazt");
        // Both files are deleted after the documents are open, so finding them again proves that
        // autoSave wrote them. Comparing contents would not show a write of the unchanged one.
        QVERIFY(QFile::remove(folder.path() + "/one.qazt"));
        QVERIFY(QFile::remove(folder.path() + "/two.qazt"));
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        dock->autoSave();
        // Unchanged or not, each document with a file is written; no dialog for the new one.
        QVERIFY(QFileInfo::exists(folder.path() + "/one.qazt"));
        QVERIFY(QFileInfo::exists(folder.path() + "/two.qazt"));
        QVERIFY(dialogs.started().isEmpty());
        QVERIFY(messages.asked().isEmpty());
    }

    void saveAsProposesTheDocumentsFolder()
    {
        QTemporaryDir folder;
        auto dock = makeDock();
        QVERIFY(dock->createDoc(QString(), true));
        const QString generated = dock->titlePairs().last().tabName;
        const QString target = folder.path() + "/first";
        QStringList recent;
        connect(dock.get(), &DocViewDock::signal_addRecentlyFile,
                [&recent](std::string file) { recent << QString::fromStdString(file); });
        {
            ScriptedFileDialogs dialogs({target});
            // A document without a file goes to Save As, proposing its generated name.
            QVERIFY(dock->saveCurrentDoc());
            QCOMPARE(dialogs.started(), QStringList{documentsFolder() + "/" + generated});
        }
        // The name is used as chosen: no extension is added.
        QVERIFY(QFileInfo::exists(target));
        const TitleWidgetPair record = dock->titlePairs().last();
        QCOMPARE(record.filePath, target);
        QCOMPARE(record.tabName, QString("first"));
        QCOMPARE(recent, QStringList{target});
        // The list of last documents is already up to date after Save As, without closing the tab
        // or leaving the application.
        QCOMPARE(UiParamMgr::instance()->get().lastDocuments, std::vector<std::string>{target.toStdString()});

        // Save As of a saved document proposes its name in the documents folder, not its own.
        {
            ScriptedFileDialogs dialogs({QString()});
            // The empty answer cancels the dialog and saveAsCurrentDoc returns false. Compare
            // savingNeedsTheSaveRight, where a refusal for lack of rights returns true because it
            // counts as handled.
            QVERIFY(!dock->saveAsCurrentDoc());
            QCOMPARE(dialogs.started(), QStringList{documentsFolder() + "/first"});
        }
        QCOMPARE(dock->titlePairs().last().filePath, target);
    }

    void lastDocumentsFollowTheTabs()
    {
        QTemporaryDir folder;
        auto dock = makeDock();
        addDocument(*dock, Kind::SavedClean, folder.path(), "a.qazt");
        addDocument(*dock, Kind::CleanNew, folder.path(), QString());
        const DocSceneHandle b = addDocument(*dock, Kind::SavedClean, folder.path(), "b.qazt");
        addDocument(*dock, Kind::SavedClean, folder.path(), "c.qazt");
        // Closing b must take its path out of the list. The untitled document never had a path, so
        // of four documents opened just a.qazt and c.qazt remain, in tab order.
        QVERIFY(dock->removeDoc(sceneIdOf(b)));
        const std::vector<std::string> expected{(folder.path() + "/a.qazt").toStdString(),
                                                (folder.path() + "/c.qazt").toStdString()};
        QCOMPARE(UiParamMgr::instance()->get().lastDocuments, expected);
        // Written to uiparam.cfg, not only kept in memory.
        UiParamMgr::instance()->set(UiParam());
        // The parameters in memory were just replaced by default ones, so the list compared next
        // can only have come from the load.
        QCOMPARE(UiParamMgr::instance()->load(), SdkError(0));
        QCOMPARE(UiParamMgr::instance()->get().lastDocuments, expected);
    }

    void modifiedMarkFollowsTheDocument()
    {
        QTemporaryDir folder;
        auto dock = makeDock();
        const DocSceneHandle fresh = addDocument(*dock, Kind::CleanNew, folder.path(), QString());
        const DocSceneHandle saved = addDocument(*dock, Kind::SavedClean, folder.path(), "m.qazt");
        // The vector is a copy, but its title members are pointers, so these records keep showing
        // the live state of the tabs. Index 1 is the fresh document and index 2 the saved one,
        // after the home tab at 0.
        const QVector<TitleWidgetPair> records = dock->titlePairs();
        QVERIFY(!records[2].title->isModified());
        addRect(saved, 30);
        dock->on_docChanged(sceneIdOf(saved));
        QVERIFY(records[2].title->isModified());
        // Without a file the mark is the undo history.
        dock->on_docChanged(sceneIdOf(fresh));
        QVERIFY(!records[1].title->isModified());
        addRect(fresh);
        dock->on_docChanged(sceneIdOf(fresh));
        QVERIFY(records[1].title->isModified());
        QVERIFY(dock->saveDoc(saved));
        QVERIFY(!records[2].title->isModified());
    }

    void fileCommandsReachTheTabs()
    {
        QTemporaryDir folder;
        auto dock = makeDock();
        // Ctrl+N through the shortcut table, then the menu's close command.
        QKeyEvent ctrlN(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
        // The key goes to the shortcut manager, not to the dock, so this checks the link between
        // the two as well as the command itself.
        ShortKeyMgr::instance()->keyPress(&ctrlN);
        QCOMPARE(dock->titlePairs().size(), 2);
        dock->on_slot_mainAct(ACT_FILE_NEW);
        QCOMPARE(dock->titlePairs().size(), 3);
        const QString generated = dock->titlePairs().last().tabName;
        {
            // The answers are used in order. Ctrl+S takes the first, because a document without a
            // file goes to Save As, and the menu's Save As takes the second.
            ScriptedFileDialogs dialogs({folder.path() + "/by-key.qazt", folder.path() + "/by-menu.qazt"});
            QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
            ShortKeyMgr::instance()->keyPress(&ctrlS);
            QCOMPARE(dialogs.started(), QStringList{documentsFolder() + "/" + generated});
            dock->on_slot_mainAct(ACT_FILE_SAVEAS);
            QCOMPARE(dialogs.started().size(), 2);
        }
        // Save As moves the record to the new path but leaves the earlier file on disk, so both
        // files exist afterwards.
        QCOMPARE(dock->titlePairs().last().filePath, folder.path() + "/by-menu.qazt");
        QVERIFY(QFileInfo::exists(folder.path() + "/by-key.qazt"));
        // The document was just saved, so it is closed without a question and no message answer is
        // scripted.
        dock->on_slot_mainAct(ACT_FILE_CLOSE);
        QCOMPARE(dock->titlePairs().size(), 2);
        // Ids of other handlers change nothing here.
        dock->on_slot_mainAct(SK_MARK);
        QCOMPARE(dock->titlePairs().size(), 2);
    }

    void tabAreaScreens()
    {
        QTemporaryDir folder;
        const QString path = folder.path();
        // The screen helper gets a function that builds the widget, not a finished widget, so the
        // dock and its documents are created inside the call. An empty list is the expected
        // result.
        QCOMPARE(AppScreens::saveInBothLanguages("DocViewDock",
                                                 [path] {
                                                     auto dock = makeDock();
                                                     addDocument(*dock, Kind::SavedClean, path, "nameplate.qazt");
                                                     addDocument(*dock, Kind::EditedNew, path, QString());
                                                     const DocSceneHandle changed =
                                                         addDocument(*dock, Kind::SavedChanged, path, "logo.qazt");
                                                     // Refreshes the modified mark of the changed
                                                     // document before the dock is shown, so that the
                                                     // picture includes it.
                                                     dock->on_docChanged(sceneIdOf(changed));
                                                     dock->show();
                                                     // Runs the event loop for 50 ms so that pending
                                                     // layout and paint events are handled before the
                                                     // widget is handed over.
                                                     QTest::qWait(50);
                                                     // Ownership passes from dock to the returned
                                                     // pointer; without release the widget would be
                                                     // destroyed when the lambda ends.
                                                     return std::unique_ptr<QWidget>(dock.release());
                                                 }),
                 QStringList());
    }

private:
    QTemporaryDir m_home;
};

// Q_OBJECT is used in a .cpp file, so the moc output has to be included after the class.
APP_TEST_MAIN(DocViewDockTest)
#include "docViewDockTest.moc"
