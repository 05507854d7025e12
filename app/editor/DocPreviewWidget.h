// The preview pane of the document and vector file dialogs: a private document shown in a
// view that cannot be edited, and the check box that switches previews on for the process.
#pragma once

#include "widgets/CWidget.h"

#include <QRectF>

#include <memory>

namespace Ui {
class DocPreviewWidget;
}

class DocScene;
class DocView;

class DocPreviewWidget : public CWidget {
    Q_OBJECT
public:
    explicit DocPreviewWidget(QWidget* parent = nullptr);
    ~DocPreviewWidget() override;

    void notifyLanguage() override;
    // Ticks or clears the check box (without its signal) and shows or hides the view.
    void setPreviewVisible(bool visible);
    bool isPreviewVisible() const;
    // The scene rectangle the view fits.
    void setZoomArea(QRectF area);
    QRectF zoomAreaRect() const { return m_zoomArea; }
    void zoomArea(int margin);
    // Fits rect with margin pixels around it, again whenever the view's size changes.
    void fitRect(QRectF rect, int margin);
    DocScene* doc() { return m_scene; }
    DocView* view();

signals:
    // The operator switched previews on or off with the check box.
    void signal_previewSwitched(bool on);

public slots:
    void on_check_previewEnable_stateChanged(int state);
    void onNotifyLanguage() { notifyLanguage(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::DocPreviewWidget> ui;
    DocScene* m_scene = nullptr;
    QRectF m_zoomArea{-50, -50, 100, 100};
    QRectF m_fitRect{-50, -50, 100, 100};
    int m_fitMargin = 10;
};
