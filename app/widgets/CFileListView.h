// The file list of the file manager dialog: a flat tree view over a file-system model that
// hands its key presses and right clicks to the dialog it belongs to.
#pragma once

#include <QLocale>
#include <QTreeView>

class CFileDialog;
class CFileIconProvider;
class QFileSystemModel;

class CFileListView : public QTreeView {
    Q_OBJECT
public:
    explicit CFileListView(QWidget* parent = nullptr);
    ~CFileListView() override;

    // The dialog that handles keys and the context menu; none at first.
    void setFileDialogPrivate(CFileDialog* dialog);
    QFileSystemModel* fileSystemModel() const { return m_model; }

    QSize sizeHint() const override;

    // The locale of the language shown, and a file's size written in it.
    static QLocale localeShown();
    static QString sizeText(qint64 bytes);

protected:
    // Right-button releases open the dialog's menu; the menu is built on release, so it serves
    // the selection the click has just made.
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The dialog sees every key first (copy, cut, paste, remove); the view's own handling
    // follows in every case.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CFileDialog* m_dialog = nullptr;
    QFileSystemModel* m_model = nullptr;
    CFileIconProvider* m_iconProvider = nullptr;
};
