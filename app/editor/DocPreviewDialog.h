// The open dialog for project documents, previewing the highlighted document over the work
// area.
#pragma once

#include "FilePreviewBase.h"

class DocPreviewDialog : public FilePreviewBase {
    Q_OBJECT
public:
    DocPreviewDialog(QWidget* parent, QString caption, QString filter, const QString& directory);
    // Only files with the document extension (exact case) are shown.
    void setCurrentFile(QString path) override;
};
