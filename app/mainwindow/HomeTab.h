// The document area's home tab: a placeholder document whose scene id names the tab, the start
// page shown in place of its view, and its title with the house icon and no close button. The
// start page is made by whoever installs a factory (an empty page without one), and shows the
// recently used files through the hook installed with it. A start opens on a new document, so
// the start page is made in its place in the area when that place first shows.
#pragma once

#include "TitleWidgetPair.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

class HomeTab {
public:
    using PageFactory = std::function<QWidget*(const QString& homeId)>;
    static void setPageFactory(PageFactory factory);
    using RecentFiles = std::function<void(QWidget* page, const std::vector<std::string>& files)>;
    static void setRecentFiles(RecentFiles show);

    HomeTab() = default;
    HomeTab(const HomeTab&) = delete;
    HomeTab& operator=(const HomeTab&) = delete;
    ~HomeTab();

    // Makes the placeholder document, the page and the title. False when no document could be
    // made: the user was told and the tab has an empty page, no record and no id.
    bool create();
    bool isCreated() const { return m_page != nullptr; }
    // Drops the tab's handles and deletes the page; the area's records go first.
    void release();

    // The tab's record as the area keeps it (empty until created).
    const TitleWidgetPair& record() const { return m_record; }
    // The tab's page in the area: the place the start page is made in.
    QWidget* page() const { return m_page; }
    // The factory's start page; null until the place has first shown.
    QWidget* startPage() const { return m_startPage; }
    QString id() const { return m_id; }

    void setCaption(const QString& caption);
    void showRecentFiles(const std::vector<std::string>& files);

private:
    void makeStartPage();

    QWidget* m_page = nullptr;
    QWidget* m_startPage = nullptr;
    // The recent files the start page is to show when it is made: the stored list, or the files
    // last handed over before then.
    std::optional<std::vector<std::string>> m_recentFiles;
    TitleWidgetPair m_record;
    QString m_id;
};
