// The document area's saving and its questions: Save and Save As of a tab's document, the
// unattended auto-save, and what is asked when a changed document's tab closes or the
// application exits (save it? then, for a document without a file, where?). A Yes whose save
// does not happen (Save As cancelled, the save failed) keeps the document open.
#pragma once

#include "TitleWidgetPair.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

class QWidget;

class DocSaving {
    // The texts keep the catalogue context of the document area they are shown for.
    Q_DECLARE_TR_FUNCTIONS(DocViewDock)

public:
    // What the saving reaches of the document area it serves.
    class Host {
    public:
        virtual ~Host() = default;
        // The parent of the messages and file dialogs about one tab.
        virtual QWidget* questionParent() = 0;
        // The tab records in tab order, the home tab first; a save under a new name renames
        // its record.
        virtual QVector<TitleWidgetPair>& records() = 0;
        // The record of the page shown, -1 when it is no document's (the home page).
        virtual int currentRecordIndex() const = 0;
        // A document was written under a new name (after its record was renamed).
        virtual void documentSavedAs(const QString& path) = 0;
    };

    explicit DocSaving(Host& host);
    DocSaving(const DocSaving&) = delete;
    DocSaving& operator=(const DocSaving&) = delete;

    // True when written or when the save right refused it (the user was told).
    bool save(const DocSceneHandle& scene);
    bool saveAs(const DocSceneHandle& scene, const QString& path);
    // The current tab's document: Save when it has a file, else Save As with the dialog.
    bool saveCurrent();
    bool saveAsCurrent();
    // Writes every document that has a file the user may save; never asks anything.
    void autoSave();
    // A tab is about to close: asks about its changed document and saves it on a Yes. False
    // when the tab must stay (Cancel, the box closed, Save As cancelled, the save failed).
    bool mayClose(const TitleWidgetPair& record);
    // The application is about to exit: the same question for every changed user document;
    // true when it may exit.
    bool mayExit();

private:
    bool mayUserSave() const;
    void showNoSaveRight();
    // The Save As dialog for the record's document, proposing its name in the documents folder;
    // an empty answer when cancelled.
    QString askSaveAsPath(const TitleWidgetPair& record);
    // Saves the record after a Yes: false when the user cancelled the Save As dialog or the save
    // failed. proposeName: the Save As dialog proposes the document's name.
    bool saveForClose(const TitleWidgetPair& record, bool proposeName);

    Host& m_host;
};
