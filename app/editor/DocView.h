// The view of one open document: the scene in millimetres with the y axis up, the page (the
// marking field's work rectangle), rulers, grid and snapping, the floating zoom bar, the pencil's
// line-width bar, the axis-direction strip of the rotary modes, zoom, panning and file drops.
// 100 % is real size: a millimetre of the page on a millimetre of the screen.
#pragma once

#include "CanvasView.h"
#include "PencilHooks.h"
#include "foundation/CUiPropertyObj.h"

class AxisDirection;
class DocScene;
class ImageZoomComponent;
class QLabel;
class QLineWidthCombobox;
class QPushButton;
class QToolBar;
class QVBoxLayout;
class UiParam;

class DocView : public CanvasView, public CUiPropertyObj {
    Q_OBJECT
public:
    explicit DocView(QWidget* parent = nullptr, bool anchorUnderMouse = false);
    ~DocView() override;

    // Texts of the zoom menu and of the pencil bar in the current language.
    void notifyLanguage() override;

    // Reads the theme values once per process.
    static void InitConfig();

    DocView* docView() override { return this; }
    // Under the mouse, a resize keeps the centre.
    void setAnchorsUnderMouse(bool underMouse) override;
    DocScene* docScene() const;
    // The page from the UI settings' marking mode and work area; the effective size is stored
    // back into the settings (not written to disk).
    void setWorkRect(const UiParam& u);
    // Makes the rectangle the page and fits the view to it.
    void setWorkRect(QRectF rect) override;
    // Removes the pencil bar (previews carry none).
    void delLineWidget();

    // Zoom steps of 1.1 between the factors 0.5 and 10, and between the horizontal scales 0.5
    // and 500.
    void zoomIn() override;
    void zoomOut() override;
    // Fits the page: it fills three quarters of the view's height on any screen.
    void zoomArea(int margin = 20) override;

    void enterPencil();
    void quitPencil();

    AxisPerview* axisPerview() const override { return m_axisPerview; }
    AxisDirection* axisDirection() const { return m_axisDirection; }
    // Shows the axis-direction strip along the top (direction 0) or the left edge.
    void showAxisDirection(int direction);
    ImageZoomComponent* zoomComponent() const { return m_zoomComponent; }
    // The pencil's width strip, made the first time it is asked for (the pencil's first use):
    // most views never show it. Null once removed.
    QWidget* lineWidthBar();
    QWidget* floatToolBar() const { return m_floatContainer; }

    // What the pencil tool lends the view.
    using PencilStrokePreview = ::PencilStrokePreview;
    using PencilHooks = ::PencilHooks;
    static void setPencilHooks(PencilHooks hooks) { PencilHooks::set(std::move(hooks)); }

public slots:
    void slot_drawTool();
    void on_view_scale(float value);
    void on_tool_changed(ToolType type);
    void onNotifyLanguage() { notifyLanguage(); }
    void onAppParamChanage() {}

protected:
    void tellSceneScaled() override;
    void showZoomPercent(float percent) override { on_view_scale(percent); }
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;
    void drawForeground(QPainter* painter, const QRectF& exposed) override;

private:
    void buildZoomBar();
    void buildLineWidthBar();
    void setLineBarTexts();
    void placeOverlays();
    void layoutDirectionStrip();
    void closePencil(bool save);
    void setAxisOriginalMode(int mode);

    QWidget* m_floatContainer = nullptr;
    QToolBar* m_scaleToolBar = nullptr;
    CAction* m_zoomOutAction = nullptr;
    CAction* m_zoomInAction = nullptr;

    QLineWidthCombobox* m_lineWidthCombo = nullptr;
    QToolBar* m_lineToolBar = nullptr;
    QWidget* m_lineContainer = nullptr;
    QVBoxLayout* m_lineLayout = nullptr;
    QLabel* m_lineCaption = nullptr;
    QPushButton* m_lineOk = nullptr;
    QPushButton* m_lineCancel = nullptr;
    bool m_lineBarRemoved = false;

    ImageZoomComponent* m_zoomComponent = nullptr;
    AxisPerview* m_axisPerview = nullptr;
    AxisDirection* m_axisDirection = nullptr;
};
