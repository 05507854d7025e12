// The open dialog for vector files, previewing the highlighted file fitted to its extent.
#pragma once

#include "FilePreviewBase.h"

class DxfPreviewDialog : public FilePreviewBase {
    Q_OBJECT
public:
    DxfPreviewDialog(QWidget* parent, QString caption, QString filter, const QString& directory);
    // Any existing file; each replaces the drawing shown before.
    void setCurrentFile(QString path) override;
};
