// The toolkit's own file dialog for opening one existing file, with a row below the file list
// that takes a preview widget; the document and vector previews derive from it.
#pragma once

#include <QFileDialog>

class QTreeView;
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

protected:
    // The places list beside the files is given the room of its longest entry.
    void showEvent(QShowEvent* event) override;

private:
    static void fitDetailColumns(QTreeView* details);

    QWidget* m_previewWidget = nullptr;
    QVBoxLayout* m_previewLayout = nullptr;
};
