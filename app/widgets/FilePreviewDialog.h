// The toolkit's own file dialog for opening one existing file, with a row below the file list
// that takes a preview widget; the document and vector previews derive from it.
#pragma once

#include <QFileDialog>

class QVBoxLayout;

class FilePreviewDialog : public QFileDialog {
    Q_OBJECT
public:
    FilePreviewDialog(QWidget* parent = nullptr, const QString& caption = QString(),
                      const QString& directory = QString(), const QString& filter = QString());
    ~FilePreviewDialog() override;

    // Deletes the widget held before and takes ownership of `preview`, which is shown in a new
    // row spanning the dialog's grid. A null preview only deletes the previous one.
    void setPreviewWidget(QWidget* preview);
    QWidget* previewWidget() const { return m_previewWidget; }

private:
    QWidget* m_previewWidget = nullptr;
    QVBoxLayout* m_previewLayout = nullptr;
};
