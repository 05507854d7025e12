// Caption strip of the frameless main window: icon, product title, minimise, maximise/restore
// and close buttons. Presses and drags go to the host through IAppTitleContainer.
#pragma once

#include "IAppTitleContainer.h"

#include <QPoint>
#include <QWidget>

#include <memory>

namespace Ui {
class AppTitleWidget;
}

class AppTitleWidget : public QWidget {
    Q_OBJECT
public:
    // The title comes from the OEM settings; the main window is looked up 100 ms later, once
    // the host has been built.
    explicit AppTitleWidget(QWidget* parent = nullptr);
    ~AppTitleWidget() override;

    // The host must be set before the first button press or drag; without one they are dropped.
    void SetContainer(IAppTitleContainer* container);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_btnWinMin_clicked();
    void on_btnWinMax_clicked();
    void on_btnWinClose_clicked();

private:
    void toggleMaximized();
    void reportButton(TITLEBAR_BUTTON button);
    // Runs 100 ms after construction.
    void finishSetup();

    bool m_dragging = false;
    QPoint m_dragOffset;  // pointer minus the window frame's top-left corner at the press
    QWidget* m_topWindow = nullptr;
    IAppTitleContainer* m_container = nullptr;
    std::unique_ptr<Ui::AppTitleWidget> ui;
};
