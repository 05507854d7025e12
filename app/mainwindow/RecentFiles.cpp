// The recently used files' menu and list.
#include "RecentFiles.h"

#include "foundation/UiParamMgr.h"
#include "widgets/CAction.h"

#include <QCoreApplication>
#include <QMenu>

#include <algorithm>

namespace {

// Marks the Clear entry among the file entries.
constexpr const char* kClearEntry = "RecentFile";

}  // namespace

// Passes every change of the list through set(), which rebuilds the menu, stores the list if asked
// and then calls the show callback. add() starts from the list in the UI settings, while the Clear
// entry passes an empty one. A chosen file entry goes to the open callback by its text, which is
// the path itself.
RecentFiles::RecentFiles(QObject* owner, OpenFile open, ShowFiles show)
    : m_open(std::move(open)), m_show(std::move(show)), m_menu(std::make_unique<QMenu>())
{
    m_action = new CAction(owner);
    m_action->setMenu(m_menu.get());
    QObject::connect(m_menu.get(), &QMenu::triggered, m_menu.get(), [this](QAction* action) { onTriggered(action); });
}

RecentFiles::~RecentFiles() = default;

void RecentFiles::set(std::vector<std::string> files, bool store)
{
    m_menu->clear();
    // An empty list leaves the menu without entries, Clear included.
    if (!files.empty()) {
        QAction* clear = m_menu->addAction(QCoreApplication::translate("MainWindow", "Clear"));
        clear->setProperty(kClearEntry, 1);
        m_menu->addSeparator();
        for (const std::string& path : files)
            m_menu->addAction(QString::fromStdString(path));
    }
    if (store) {
        // The settings are written back whole, so they are read first and only the history is
        // replaced.
        UiParam settings = UiParamMgr::instance()->get();
        settings.historyDocuments = files;
        UiParamMgr::instance()->set(settings);
    }
    if (m_show)
        m_show(files);
}

void RecentFiles::add(const std::string& path)
{
    std::vector<std::string> files = UiParamMgr::instance()->get().historyDocuments;
    auto found = std::find(files.begin(), files.end(), path);
    if (found != files.end())
        files.erase(found);
    // With a, b, c stored, adding b gives b, a, c.
    files.insert(files.begin(), path);
    set(files, true);
}

void RecentFiles::onTriggered(QAction* action)
{
    if (action == nullptr)
        return;
    // The property marks Clear, so its translated text does not matter.
    if (action->property(kClearEntry).isValid()) {
        set({}, true);
        return;
    }
    if (m_open)
        m_open(action->text());
}
