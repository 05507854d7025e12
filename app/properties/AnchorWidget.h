// Three-by-three chooser of the reference point of a selection's bounding rectangle: the point
// that stays fixed, or whose position is shown, when the transform pages act on a selection.
#pragma once

#include "widgets/CWidget.h"
#include "widgets/uiHelpers.h"

#include <QAbstractButton>
#include <QMap>

#include <memory>

namespace Ui {
class AnchorWidget;
}

class AnchorWidget : public CWidget {
    Q_OBJECT
public:
    explicit AnchorWidget(QWidget* parent = nullptr);
    ~AnchorWidget() override;

    // Records the button's anchor (a second call replaces it) and listens to its clicks.
    void pushButton(QAbstractButton* button, AnchorType type);
    // Stores the anchor and shows it; emits nothing.
    void setAnchorType(AnchorType type);
    AnchorType getAnchorType() const { return m_type; }
    // Checks exactly the button of the current anchor.
    void present();
    void notifyLanguage() override;

signals:
    void signal_anchor_changed(AnchorType type);

public slots:
    void slot_clicked();
    void onNotifyLanguage();

private:
    std::unique_ptr<Ui::AnchorWidget> ui;
    QMap<QAbstractButton*, AnchorType> m_buttons;
    AnchorType m_type = AnchorCenter;
};
