// The vector file open dialog.
#include "DxfPreviewDialog.h"

#include "DocPreviewWidget.h"
#include "DocScene.h"
#include "DocView.h"
#include "qovlink/qovDoc.h"

#include <QFileInfo>

// Previews the chosen vector file: each selection empties the preview's private document, imports
// the file into it, reloads the scene and fits the view to the drawing.
DxfPreviewDialog::DxfPreviewDialog(QWidget* parent, QString caption, QString filter, const QString& directory)
    : FilePreviewBase(parent, caption, filter, directory)
{
}

void DxfPreviewDialog::setCurrentFile(QString path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.exists())
        return;
    // Stored before the visibility test, so the choice counts even while the preview is hidden.
    m_currentFile = path;
    if (!m_previewWidget->isPreviewVisible())
        return;
    DocScene* scene = m_previewWidget->doc();
    // One drawing at a time; the private document needs no editing right.
    scene->m_doc->delShape(scene->m_doc->getShapeList());
    const std::wstring file = path.toStdWString();
    scene->m_doc->createVectorGraph(file.c_str(), nullptr, nullptr, nullptr);
    scene->readDocumentObject({});
    bool ok = false;
    const QRectF extent = scene->itemsBoundray(scene->objList(), &ok);
    // Without a valid extent the view keeps its previous fit.
    if (ok)
        m_previewWidget->fitRect(extent, 20);
}
