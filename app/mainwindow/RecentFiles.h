// The recently used files (the UI settings' historyDocuments, newest first): the menu that lists
// them under a Clear entry, the list kept in the UI settings and shown on the start page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAction;
class QAction;
class QMenu;
class QObject;
class QString;

class RecentFiles {
public:
    // open: a listed file was chosen; show: the start page shows the list.
    using OpenFile = std::function<void(const QString& path)>;
    using ShowFiles = std::function<void(const std::vector<std::string>& files)>;
    RecentFiles(QObject* owner, OpenFile open, ShowFiles show);
    ~RecentFiles();
    RecentFiles(const RecentFiles&) = delete;
    RecentFiles& operator=(const RecentFiles&) = delete;

    QMenu* menu() const { return m_menu.get(); }

    // The list in place of the old one; store: kept in the UI settings as well.
    void set(std::vector<std::string> files, bool store);
    // The path first in the list (once), kept.
    void add(const std::string& path);

private:
    void onTriggered(QAction* action);

    OpenFile m_open;
    ShowFiles m_show;
    std::unique_ptr<QMenu> m_menu;
    CAction* m_action = nullptr;
};
