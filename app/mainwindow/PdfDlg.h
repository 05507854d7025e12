// The PDF pages panel beside the document view: the pictures of a PDF's pages as thumbnails
// with their names. A page is picked for the PDF tool to place with its next click; pages can be
// deleted from the list. The handle on its right edge sets its width, which is kept for the next
// run.
#pragma once

#include "widgets/CWidget.h"
#include "widgets/ImageListView.h"

#include <QModelIndex>
#include <QPoint>
#include <QString>

#include <memory>

namespace Ui {
class PdfDlg;
}

class PdfDlg : public CWidget {
    Q_OBJECT
public:
    explicit PdfDlg(QWidget* parent = nullptr);
    ~PdfDlg() override;

    // Shows the page pictures of the folder and the page count.
    void UpdateFiles(int pageCount, QString folder);
    // The folder last shown; empty before the first update.
    QString folder() const { return m_folder; }

    void notifyLanguage() override;
    void loadUiConfig() override;

public slots:
    void onNotifyLanguage();
    void onSplitMousePos(int flag, QPoint pt);

private slots:
    void slot_rightKey_clicked(ImageListView::Image& img, Qt::MouseButton button, QModelIndex& index);

private:
    void pickPage(const ImageListView::Image& img);

    QString m_folder;
    std::unique_ptr<Ui::PdfDlg> ui;
};
