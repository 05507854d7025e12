// The document area's side panels as the area shows them (DocAreaPanels.h: where they stand and
// how they slide): the main window's requests and the PDF pages of a converted document.
#include "DocViewDock.h"

#include "DocAreaPanels.h"

MaterialDlg* DocViewDock::materialDlg() const { return m_panels->materialDlg(); }
PdfDlg* DocViewDock::pdfDlg() const { return m_panels->pdfDlg(); }
bool DocViewDock::isMaterialDlgVisible() const { return m_panels->isMaterialDlgVisible(); }
bool DocViewDock::isPdfDlgVisible() const { return m_panels->isPdfDlgVisible(); }
QRect DocViewDock::MaterialDlgWidgetGeometry() const { return m_panels->materialDlgGeometry(); }
QRect DocViewDock::PdfDlgWidgetGeometry() const { return m_panels->pdfDlgGeometry(); }
void DocViewDock::setMaterialDlgVisible(bool visible) { m_panels->setMaterialDlgVisible(visible); }
void DocViewDock::setPdfDlgVisible(bool visible) { m_panels->setPdfDlgVisible(visible); }
void DocViewDock::on_MaterialDlg_visible(bool visible) { m_panels->setMaterialDlgVisible(visible); }
void DocViewDock::on_PdflDlg_visible(bool visible) { m_panels->setPdfDlgVisible(visible); }
void DocViewDock::on_signal_pdf_open(int count, QString file) { m_panels->showPdfPages(count, file); }
