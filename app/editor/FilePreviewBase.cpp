// The open-file dialogs with a preview pane.
#include "FilePreviewBase.h"

#include "DocPreviewWidget.h"
#include "foundation/CUiPropertyObj.h"

bool FilePreviewBase::s_bPreivew = false;

FilePreviewBase::FilePreviewBase(QWidget* parent, QString caption, QString filter, QString directory)
    : FilePreviewDialog(parent, caption, directory, filter)
{
    m_previewWidget = new DocPreviewWidget(nullptr);
    // The switch in the pane reports back through this connection, so the process-wide flag and
    // the reload both go through setPreivewVisible.
    connect(m_previewWidget, &DocPreviewWidget::signal_previewSwitched, this, &FilePreviewBase::setPreivewVisible);
    m_previewWidget->setFixedHeight(CUiPropertyObj::scaledScreenHeight(200));
    setMinimumHeight(CUiPropertyObj::scaledScreenHeight(500));
    setPreviewWidget(m_previewWidget);
    connect(this, &QFileDialog::currentChanged, this, &FilePreviewBase::selectedFileChanged);
    // The widget is set directly because setPreivewVisible would also ask for a file before one is
    // highlighted, and a virtual call made here reaches this base's empty setCurrentFile, not an
    // override.
    m_previewWidget->setPreviewVisible(s_bPreivew);
}

FilePreviewBase::~FilePreviewBase() = default;

void FilePreviewBase::setCurrentFile(QString) {}

void FilePreviewBase::setPreivewVisible(bool visible)
{
    s_bPreivew = visible;
    m_previewWidget->setPreviewVisible(visible);
    if (visible)
        setCurrentFile(m_currentFile);
}

// The virtual call lands in the derived dialog's override, which gets the path unchecked.
void FilePreviewBase::selectedFileChanged(const QString& path) { setCurrentFile(path); }

QString FilePreviewBase::resultFile()
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}
