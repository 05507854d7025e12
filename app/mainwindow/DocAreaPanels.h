// The panels that float over the document area's pages: the object property panel over the
// right edge, the material library and the PDF pages sliding in over the left edge and out past
// it again. Their rectangles follow the page area; only one left panel shows at a time when the
// PDF pages arrive.
#pragma once

#include <QRect>
#include <QString>

class MaterialDlg;
class ObjPropertyWidget;
class PdfDlg;
class QObject;
class QPropertyAnimation;
class QWidget;

class DocAreaPanels {
public:
    // host: the widget the panels are children of; pageArea: the widget whose frame they cover.
    DocAreaPanels(QWidget* host, QWidget* pageArea);
    DocAreaPanels(const DocAreaPanels&) = delete;
    DocAreaPanels& operator=(const DocAreaPanels&) = delete;

    // The property panel, hidden; made first so that the left panels stack over it.
    ObjPropertyWidget* createPropertyPanel();
    // The two left panels are made, hidden, the first time either is asked for or slid in (a
    // start shows neither); their slide animations are owned by animationOwner.
    void createLeftPanels(QObject* animationOwner);
    // The property panel holds the current scene: its owner deletes it before the scenes go.
    void deletePropertyPanel();

    ObjPropertyWidget* propertyPanel() const { return m_propWidget; }
    MaterialDlg* materialDlg() const;
    PdfDlg* pdfDlg() const;
    bool isPropertyPanelVisible() const { return m_propVisible; }
    bool isMaterialDlgVisible() const { return m_materialVisible; }
    bool isPdfDlgVisible() const { return m_pdfVisible; }

    // The shown rectangles: the property panel at the right edge (at least 14 em, at most half
    // of a shown page area, short of the status line), a left panel at the left edge (at least
    // 6 em, at most half).
    QRect propertyPanelGeometry() const;
    QRect materialDlgGeometry() const;
    QRect pdfDlgGeometry() const;

    void setPropertyPanelVisible(bool visible);
    void setMaterialDlgVisible(bool visible);
    void setPdfDlgVisible(bool visible);
    // A document's PDF was converted into pages: the PDF panel shows them in place of the
    // material library. One page is placed directly and shows no panel.
    void showPdfPages(int count, const QString& file);
    // A tab is closing: every panel goes away.
    void hideAll();
    // The page area changed size: the property panel keeps its edge (just outside when hidden),
    // the left panels the page area's height.
    void followPageArea();

private:
    QRect leftPanelGeometry(int width, bool visible) const;
    // Makes both left panels once createLeftPanels was called; false before.
    bool makeLeftPanels() const;
    void slideLeftPanel(QWidget* panel, QPropertyAnimation* animation, bool& shownFlag, bool visible);

    QWidget* m_host;
    QWidget* m_pageArea;
    ObjPropertyWidget* m_propWidget = nullptr;
    bool m_propVisible = false;
    QObject* m_animationOwner = nullptr;
    mutable MaterialDlg* m_materialDlg = nullptr;
    bool m_materialVisible = false;
    mutable QPropertyAnimation* m_materialAnimation = nullptr;
    mutable PdfDlg* m_pdfDlg = nullptr;
    bool m_pdfVisible = false;
    mutable QPropertyAnimation* m_pdfAnimation = nullptr;
};
