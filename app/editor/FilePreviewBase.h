// An open-file dialog with a preview pane below the file list: the highlighted file is shown
// as a drawing when the user has switched previews on (a choice kept for the process).
#pragma once

#include "widgets/FilePreviewDialog.h"

class DocPreviewWidget;

class FilePreviewBase : public FilePreviewDialog {
    Q_OBJECT
public:
    FilePreviewBase(QWidget* parent, QString caption, QString filter, QString directory);
    ~FilePreviewBase() override;

    // Shows the highlighted file in the pane; nothing in this base.
    virtual void setCurrentFile(QString path);
    // Switches previews on or off for every dialog of the process; on loads the file
    // highlighted before.
    void setPreivewVisible(bool visible);
    static bool isPreviewOn() { return s_bPreivew; }
    // The chosen file after an accepted exec(); empty when there is none.
    QString resultFile();
    DocPreviewWidget* previewPane() const { return m_previewWidget; }
    QString currentFile() const { return m_currentFile; }

public slots:
    void selectedFileChanged(const QString& path);

protected:
    static bool s_bPreivew;
    DocPreviewWidget* m_previewWidget = nullptr;
    QString m_currentFile;
};
