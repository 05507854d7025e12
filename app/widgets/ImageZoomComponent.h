// Label showing the canvas zoom; a left click pops up the owner's menu of zoom levels above the
// text, and choosing one emits the zoom factor.
#pragma once

#include "ActionSet.h"

#include <QLabel>

#include <memory>

class CAction;
class QMenu;
namespace Ui {
class ImageZoomComponent;
}

class ImageZoomComponent : public QLabel {
    Q_OBJECT
public:
    explicit ImageZoomComponent(QWidget* parent = nullptr);
    ~ImageZoomComponent() override;

    // Builds a CAction (no parent) from the record into the menu, the id as its value, and
    // connects its triggered(bool) to `slot` of `receiver`.
    static CAction* addMenuActionWithSlot(QMenu* menu, ActionSet set, const QObject* receiver,
                                          const char* slot);

    // Zoom factor of a zoom-level id (0 fits the picture to the window); false for an id that
    // names no level.
    static bool zoomFactorOf(int level, float fitScale, float& factor);

    QMenu* menu() const { return m_menu; }

    // The factor that fits the picture to the window, written by the owning canvas view.
    float m_fitScale = 1.0f;

signals:
    void signal_zoomAct(float fScale);

public slots:
    // Connected by the owner to each menu action; emits the factor of the sender's value.
    void slot_drawTool();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    QMenu* m_menu = nullptr;
    std::unique_ptr<Ui::ImageZoomComponent> ui;
};
