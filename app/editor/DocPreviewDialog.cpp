// The document open dialog.
#include "DocPreviewDialog.h"

#include "DocPreviewWidget.h"
#include "DocScene.h"
#include "foundation/CApp.h"
#include "foundation/UiParamMgr.h"
#include "qovlink/qovDoc.h"

#include <QFileInfo>

// Loads the highlighted document into the preview pane's own document and shows it within the work
// area, centred on the origin. The path is kept even while previews are off, but nothing is opened
// then.
DocPreviewDialog::DocPreviewDialog(QWidget* parent, QString caption, QString filter, const QString& directory)
    : FilePreviewBase(parent, caption, filter, directory)
{
    const UiParam u = UiParamMgr::instance()->get();
    // The halves are integers: a width of 301 runs from -150 to 151.
    const int w = u.viewAreaWidth, h = u.viewAreaHeight;
    m_previewWidget->setZoomArea(QRectF(-(w / 2), -(h / 2), w, h));
}

void DocPreviewDialog::setCurrentFile(QString path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.exists())
        return;
    if (info.suffix() != DOC_SUFFIX)
        return;
    m_currentFile = path;
    if (!m_previewWidget->isPreviewVisible())
        return;
    DocScene* scene = m_previewWidget->doc();
    const std::wstring file = path.toStdWString();
    scene->m_doc->open(file.c_str());
    // The canvas objects still belong to the previous file until this matches them to the shapes
    // just opened.
    scene->readDocumentObject({});
    m_previewWidget->zoomArea(10);
}
