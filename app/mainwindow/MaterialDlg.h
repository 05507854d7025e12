// The material library panel beside the document view: the pictures of the library folder as
// thumbnails. Pictures are added to the library, deleted from it, and picked for the material
// tool to place with its next click; the library folder can be changed. The handle on its right
// edge sets its width, which is kept for the next run.
#pragma once

#include "widgets/CWidget.h"
#include "widgets/ImageListView.h"

#include <QModelIndex>
#include <QPoint>
#include <QString>

#include <memory>

namespace Ui {
class MaterialDlg;
}

class MaterialDlg : public CWidget {
    Q_OBJECT
public:
    explicit MaterialDlg(QWidget* parent = nullptr);
    ~MaterialDlg() override;

    // Reloads the thumbnails from the library folder.
    void loadMaterials();
    // The library folder in use; empty before the first load.
    QString folder() const { return m_folder; }
    // The library folder: the UI setting storeLocation, or the default folder (made when
    // missing) when that is empty.
    static QString materialLibraryPath();

    void notifyLanguage() override;
    void loadUiConfig() override;

public slots:
    void onNotifyLanguage();
    void onSplitMousePos(int flag, QPoint pt);

private slots:
    void on_btnAddFile_clicked();
    void on_btnLocation_clicked();
    void slot_rightKey_clicked(ImageListView::Image& img, Qt::MouseButton button, QModelIndex& index);

private:
    void pickImage(const ImageListView::Image& img);

    QString m_folder;
    std::unique_ptr<Ui::MaterialDlg> ui;
};
