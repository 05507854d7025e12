// The Zelk customer's group of tool-bar buttons: share, projects, help, notice and shop, each
// opening a page of the customer's web presence in the desktop's browser.
#pragma once

#include <QWidget>

class CBadgeButton;
class QPushButton;
class QToolButton;

class Zelk_ToolbarParts : public QWidget {
    Q_OBJECT
public:
    explicit Zelk_ToolbarParts(QWidget* parent = nullptr);

    // Sets the five button texts from the translation catalogue.
    void retranslateUi();

    QToolButton* buttonShare = nullptr;
    CBadgeButton* buttonProjects = nullptr;
    QPushButton* buttonHelp = nullptr;
    QPushButton* buttonNotice = nullptr;
    QPushButton* buttonShopping = nullptr;

    // The pages the buttons open: the community group page, the contact page and the home page
    // of the OEM's web site, from the OEM settings; empty when they are not configured.
    static QString communityUrl();
    static QString contactUrl();
    static QString homeUrl();

private slots:
    void on_buttonShare_clicked();
    void on_buttonProjects_clicked();
    void on_buttonHelp_clicked();
    void on_buttonNotice_clicked();
    void on_buttonShopping_clicked();

private:
    void setupUi();
    void styleButtons();
};
