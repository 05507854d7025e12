// The handle, kept width and delete menu of the side panels.
#include "SidePanelSupport.h"

#include "widgets/CMenu.h"
#include "widgets/uiCacheGeometry.h"

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace side_panel {

namespace {
constexpr int kMinimumWidth = 200;
}

int draggedWidth(const QWidget* panel, const QWidget* handle, QPoint pointer)
{
    const QWidget* parent = panel->parentWidget();
    if (parent == nullptr)
        return 0;
    // The panel's own left edge, wherever it sits in its parent.
    const int width = pointer.x() - panel->mapToGlobal(QPoint(0, 0)).x() + handle->width() / 2;
    if (width == panel->width() || width < leastWidth(panel) || width > parent->width() / 2)
        return 0;
    return width;
}

void paintOwnBackground(QWidget* panel)
{
    QPalette background = panel->palette();
    background.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    panel->setPalette(background);
    panel->setAutoFillBackground(true);
}

int leastWidth(const QWidget* panel) { return std::max(kMinimumWidth, panel->minimumSizeHint().width()); }

void keepWhole(QWidget* panel)
{
    // The toolkit sizes a push button by its caption's ink, which may be a pixel short of the
    // caption's advance: the button asks for the advance beside the room its style adds.
    for (QPushButton* button : panel->findChildren<QPushButton*>()) {
        button->setMinimumWidth(0);
        const QFontMetrics metrics = button->fontMetrics();
        const QString caption = button->text().remove(QLatin1Char('&'));
        const int style = button->sizeHint().width() - metrics.size(Qt::TextShowMnemonic, caption).width();
        button->setMinimumWidth(std::max(button->sizeHint().width(), metrics.horizontalAdvance(caption) + style));
    }
    if (panel->width() < leastWidth(panel))
        panel->setFixedWidth(leastWidth(panel));
}

int savedWidth(const QWidget* panel, const QString& configName)
{
    const QVector<int> stored = ternvale::UiCache_GetGeometry(configName, 2);
    if (stored.isEmpty() || stored[0] <= 0)
        return 0;
    int width = stored[0];
    if (const QWidget* parent = panel->parentWidget())
        width = std::min(width, parent->width());
    return width;
}

void offerDelete(QWidget* panel, ImageListView* list, const ImageListView::Image& image,
                 Qt::MouseButton button, const QModelIndex&, const QString& deleteText)
{
    if (button != Qt::RightButton)
        return;
    const QString path = image.path;
    const QString id = image.id;
    CMenu menu(panel);
    menu.setupStyleSheet();
    QAction* remove = menu.addAction(deleteText);
    if (menu.exec(QCursor::pos()) != remove)
        return;
    if (QFile::remove(path))
        list->removeImage(id);  // the same thumbnail, even if the list moved meanwhile
}

}  // namespace side_panel
