// The document area's home tab: a placeholder document whose scene id names the tab, the start
// page shown in place of its view, and its title with the house icon and no close button. The
// start page is made by whoever installs a factory (an empty page without one), and shows the
// recently used files through the hook installed with it.
#pragma once

#include "TitleWidgetPair.h"

#include <functional>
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
    QWidget* page() const { return m_page; }
    QString id() const { return m_id; }

    void setCaption(const QString& caption);
    void showRecentFiles(const std::vector<std::string>& files);

private:
    QWidget* m_page = nullptr;
    TitleWidgetPair m_record;
    QString m_id;
};
