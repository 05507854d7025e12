// The start page of the document area: New and Open, thumbnails of the recent documents (open,
// rename, delete) and, when the OEM configuration names one, a tab with the home page address.
// What it asks of the main window goes out as signals; whether a document is open in a tab
// comes in through setOpenDocumentQuery.
#pragma once

#include "widgets/CWidget.h"
#include "widgets/ImageListView.h"

#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class HomePageWidget;
}

class HomePageWidget : public CWidget {
    Q_OBJECT
public:
    explicit HomePageWidget(QWidget* parent = nullptr);
    ~HomePageWidget() override;

    QString getID() const { return m_id; }
    void setID(const QString& id) { m_id = id; }
    bool isHomePage(const QString& id) const { return id == m_id; }

    // Refills the thumbnails from the paths, skipping missing, unreadable and repeated ones.
    void showRecentlyFiles(const std::vector<std::string>* files);
    void notifyLanguage() override;

    // Whether the document at a path is open in a tab (the document area's answer); unset, none is.
    static void setOpenDocumentQuery(std::function<bool(const QString&)> query);

    // A thumbnail of the document file, drawn from a private copy so that the documents the
    // application has open keep their colours; null when the file does not open.
    static QPixmap documentThumbnail(const QString& path);

    ImageListView* recentFiles() const;
    // The web view of the home page tab; null without a configured address and until the tab
    // first shows.
    QWidget* webView() const { return m_webView; }

signals:
    void newDocumentRequested();
    void openDocumentRequested();
    void documentOpenRequested(QString path);

public slots:
    void onNotifyLanguage() { notifyLanguage(); }
    void slot_new_clicked();
    void slot_open_clicked();
    void slot_rightKey_clicked(ImageListView::Image& img, Qt::MouseButton button, QModelIndex& index);
    void slot_double_clicked(ImageListView::Image& img, Qt::MouseButton button, QModelIndex& index);
    void slot_text_changed(ImageListView::Image& img, QString text, QModelIndex& index);
    void on_btnHelp_clicked();

    // The menu entries' work, without the menu (tests call them directly).
    void deleteDocument(const ImageListView::Image& img);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::HomePageWidget> ui;
    QString m_id;
    QString m_homePageAddress;
    QPointer<QWidget> m_webView;
};

// Stops, closes and deletes the home page's two web views (the main window, when it closes);
// nothing when the browser module was never loaded.
void deleteHomePageWeb();
