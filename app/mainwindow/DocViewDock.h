// The document area of the main window: a strip of tab titles over a stack of pages, the home
// page first and one view per open document. It owns the list of open documents, creates, opens,
// imports, switches, saves and closes them, keeps each tab's modified mark, asks about changed
// documents at exit and keeps the list of documents open in the UI settings. The object property
// panel floats over the right edge of the page area; the material library and PDF pages panels
// slide in over its left edge (DocAreaPanels); saving and the questions before a changed
// document goes are DocSaving's.
#pragma once

#include "DocSaving.h"
#include "HomeTab.h"
#include "TitleWidgetPair.h"
#include "widgets/CWidget.h"

#include <QRect>
#include <QVector>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DocAreaPanels;
struct FillParam;
class MaterialDlg;
class PdfDlg;
class QovDoc;
class QHBoxLayout;
class UiParam;

namespace Ui {
class DocViewDock;
}

class DocViewDock : public CWidget, private DocSaving::Host {
    Q_OBJECT
public:
    explicit DocViewDock(QWidget* parent = nullptr);
    ~DocViewDock() override;

    // The property panel, the home tab and the connection to the shortcut manager; the main
    // window connects itself to the area once this has run.
    void initialize();
    void createHomePage();

    // The start page of the home tab, made by whoever builds it from the home scene's id;
    // without a factory the tab shows an empty page.
    using HomePageFactory = HomeTab::PageFactory;
    static void setHomePageFactory(HomePageFactory factory);
    // How that page shows the recently used files, installed with the factory.
    using HomePageRecentFiles = HomeTab::RecentFiles;
    static void setHomePageRecentFiles(HomePageRecentFiles show);
    void showRecentlyFiles(const std::vector<std::string>& files);
    // The home tab's page in the page stack, and the start page made in it when it first shows.
    QWidget* homePage() const { return m_home.page(); }
    QWidget* startPage() const { return m_home.startPage(); }

    // A new document for an empty path, else the file opened (document extension) or imported.
    // True when a new tab was made.
    bool createDoc(QString path, bool addToRecent);
    bool switchDoc(QString id);
    // False only when the user cancelled the question.
    bool removeDoc(QString id);
    bool removeCurrentDoc();
    bool isDocExisted(QString path) const;
    bool findDoc(QString path, TitleWidgetPair& out) const;
    DocSceneHandle currentDoc() const;
    // Every scene in tab order, the home tab's placeholder included.
    std::vector<DocSceneHandle> docList() const;
    // The tab records in tab order, the home tab first.
    QVector<TitleWidgetPair> titlePairs() const { return m_titlePairs; }
    QString homeId() const { return m_home.id(); }

    void setViewStyle(const UiParam& param);
    void setViewStyle(DocView* view, const UiParam& param);
    void setPenDataToAllDoc(const QovPenArray& pens);

    QRect propWidgetGeometry() const;
    void setPropWidgetVisible(bool visible);

    // The left side panels (null before initialize): their shown rectangles, and showing
    // (sliding in) or hiding (sliding out past the left edge) them.
    MaterialDlg* materialDlg() const;
    PdfDlg* pdfDlg() const;
    bool isMaterialDlgVisible() const;
    bool isPdfDlgVisible() const;
    QRect MaterialDlgWidgetGeometry() const;
    QRect PdfDlgWidgetGeometry() const;
    void setMaterialDlgVisible(bool visible);
    void setPdfDlgVisible(bool visible);

    // Saving: true when written or when the save right refused it (the user was told).
    bool saveDoc(DocSceneHandle scene);
    bool saveAsDoc(DocSceneHandle scene, QString path);
    bool saveCurrentDoc();
    bool saveAsCurrentDoc();
    // Writes every document that has a file the user may save; never asks anything.
    void autoSave();
    void saveLastOpenedDocuments();
    // Whether a tab holds the document file at this path.
    bool isDocumentOpen(const QString& path) const;
    // The questions for changed documents; true when the application may exit.
    bool appExit();

    // The fill the main fill command stores as the default ("9FillParam" of the default
    // parameters): false when none is stored or it does not read.
    static bool loadStoredFill(FillParam& fill);
    static bool storeFill(const FillParam& fill);

    void notifyLanguage() override;

    // The limit of open documents ([UI] MaxDocNum of app.ini).
    static int maxDocNum();
    // Whether the suffix names the document format (letter case does not matter).
    static bool isDocSuffix(const QString& suffix);

signals:
    void signal_view_scale(float scale);
    // The current tab changed; the main window passes it on as its own signal.
    void signal_currentDoc_changed(DocSceneHandle scene);
    // A path for the recent-files list.
    void signal_addRecentlyFile(std::string path);

public:
    // Connected by its owner: no child of that name, so it is no slot for connectSlotsByName.
    void on_currentDoc_changed(DocSceneHandle scene);
public:
    // Connected explicitly: no child and signal of these names, so no slots for connectSlotsByName.
    void on_slot_mainAct(int id);
    void on_slot_othersAct(int id);
    void on_slot_zoomAct(float factor);
    void on_changed_current_view(QString id);
    void on_close_view(QString id);
    void on_scale_view(float scale);
    void on_zoom_shape(bool in);
    void on_propWidget_visible(bool visible);
    void on_MaterialDlg_visible(bool visible);
    void on_PdflDlg_visible(bool visible);
    void on_signal_pdf_open(int count, QString file);
public slots:
    void on_btn_addNewDoc_clicked();
    void on_docOpen(QString path);
    void on_saveDoc(DocSceneHandle scene);
    void on_saveDocAs(DocSceneHandle scene, QString path);
    // The command ids of the main actions, tool bars and shortcut keys, and of the main
    // window's other actions; ids a slot does not know are ignored.
    // The top tool bar's zoom box: 1.0 shows the current document at 100 %.
    void on_docChanged(QString id);
    // A document converted the pages of a PDF into the folder.
    void onNotifyLanguage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int recordIndexOfView(QWidget* page) const;
    // What the saving reaches of the area.
    int currentRecordIndex() const override;
    QWidget* questionParent() override { return this; }
    QVector<TitleWidgetPair>& records() override { return m_titlePairs; }
    void documentSavedAs(const QString& path) override;

    std::unique_ptr<Ui::DocViewDock> ui;
    QVector<TitleWidgetPair> m_titlePairs;
    QHBoxLayout* m_titleLayout = nullptr;
    // The property panel and the left side panels over the page area.
    std::unique_ptr<DocAreaPanels> m_panels;
    DocSaving m_saving;
    HomeTab m_home;
};
