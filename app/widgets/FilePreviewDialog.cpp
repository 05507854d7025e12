// File dialog with a preview row. Being a subclass, it is always the widget-based dialog, whose
// grid layout can take the extra row; the platform's native panel has none.
#include "FilePreviewDialog.h"

#include "CDialog.h"

#include <QGridLayout>
#include <QVBoxLayout>

FilePreviewDialog::FilePreviewDialog(QWidget* parent, const QString& caption,
                                     const QString& directory, const QString& filter)
    : QFileDialog(parent, caption, directory, filter)
{
    setWindowFlags(CDialog::defaultWindowFlags());
    setFileMode(QFileDialog::ExistingFile);
    setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    setLabelText(QFileDialog::Accept, tr("Ok"));
    setLabelText(QFileDialog::Reject, tr("Cancel"));
    setLabelText(QFileDialog::LookIn, tr("Look in"));
    setLabelText(QFileDialog::FileName, tr("File name"));
    setLabelText(QFileDialog::FileType, tr("File type"));
}

FilePreviewDialog::~FilePreviewDialog()
{
    delete m_previewLayout;
    delete m_previewWidget;
}

void FilePreviewDialog::setPreviewWidget(QWidget* preview)
{
    delete m_previewWidget;
    m_previewWidget = preview;
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr || preview == nullptr)
        return;
    // An earlier preview layout stays in the grid, empty, above the new row.
    m_previewLayout = new QVBoxLayout;
    m_previewLayout->addWidget(preview);
    grid->addLayout(m_previewLayout, grid->rowCount(), 0, -1, -1);
}
