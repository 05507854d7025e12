// The view of one open document: the scene in millimetres with the y axis up, the page (the
// marking field's work rectangle), rulers, grid and snapping, the floating zoom bar, the pencil's
// line-width bar, the axis-direction strip of the rotary modes, zoom, panning and file drops.
// 100 % is real size: a millimetre of the page on a millimetre of the screen.
#pragma once

#include "ToolType.h"
#include "foundation/CUiPropertyObj.h"
#include "param/shapePath.h"
#include "ruler/ViewElements.h"
#include "widgets/ActionSet.h"

#include <QColor>
#include <QGraphicsView>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>

#include <array>
#include <functional>
#include <vector>

class AxisDirection;
class AxisPerview;
class CAction;
class DocScene;
class GeneralAxisRuler;
class ImageZoomComponent;
class QLabel;
class QLineWidthCombobox;
class QPushButton;
class QToolBar;
class QVBoxLayout;
class UiParam;

class DocView : public QGraphicsView, public CUiPropertyObj {
    Q_OBJECT
public:
    explicit DocView(QWidget* parent = nullptr, bool anchorUnderMouse = false);
    ~DocView() override;

    // Texts of the zoom menu and of the pencil bar in the current language.
    void notifyLanguage() override;

    // Reads the theme values once per process.
    static void InitConfig();

    void setAnchorsUnderMouse(bool underMouse);
    DocScene* docScene() const;
    // The page from the UI settings' marking mode and work area; the effective size is stored
    // back into the settings (not written to disk).
    void setWorkRect(const UiParam& u);
    // Makes the rectangle the page and fits the view to it.
    void setWorkRect(QRectF rect);
    QRectF workRect() const { return m_workRect; }
    // Values outside the colour table are ignored.
    void setViewColor(EN_View_ColorType type, QColor colour);
    QColor viewColor(EN_View_ColorType type) const;
    void setViewElementVisible(EN_View_Element element, bool visible);
    void setFixedGrid(bool on);
    void setFixedGridInterval(int millimetres);
    int fixedGridInterval() const;
    void regenerateView();
    void scaleChanged();
    void setToolType(ToolType type);
    ToolType toolType() const { return m_toolType; }
    // The drag tool arms panning with the left button.
    void SetDraging(bool on) { m_dragging = on; }
    bool isDragging() const { return m_dragging; }
    // Removes the pencil bar (previews carry none).
    void delLineWidget();

    // Zoom: factor 1 is 100 %, real size.
    void zoom(float factor);
    void zoomIn();
    void zoomOut();
    // One step in or out keeping the scene point under viewportPos in place.
    void zoom(QPoint viewportPos, bool in);
    // Fits the page: it fills three quarters of the view's height on any screen.
    void zoomArea(int margin = 20);
    // Replaces the transform so that rect fits inside the rulers and margin, centred.
    void zoomRect(QRectF rect, int margin);
    float zoomPercent() const { return m_zoomPercent; }
    float zoomFactor() const { return m_zoomFactor; }
    // The factor the zoom steps start from.
    void setZoomFactor(float factor) { m_zoomFactor = factor; }
    // Pixels per millimetre at 100 % on the view's screen.
    double realSizeScale() const;

    // A horizontal length of pixels in millimetres at the current zoom.
    double sizeMapToScene(int pixels) const;
    // The grid point nearest to point; false when no grid lines are visible.
    bool closestToGrid(QPointF point, QPointF& result) const;

    void enterPencil();
    void quitPencil();

    CAction* addToolActionWithSlot(QToolBar* bar, ActionSet set, const QObject* receiver, const char* slot,
                                   bool visible);

    GeneralAxisRuler* ruler() const { return m_ruler; }
    AxisPerview* axisPerview() const { return m_axisPerview; }
    AxisDirection* axisDirection() const { return m_axisDirection; }
    // Shows the axis-direction strip along the top (direction 0) or the left edge.
    void showAxisDirection(int direction);
    ImageZoomComponent* zoomComponent() const { return m_zoomComponent; }
    QWidget* lineWidthBar() const { return m_lineContainer; }
    QWidget* floatToolBar() const { return m_floatContainer; }
    // The rulers shade the selection's extent (the document scene sets it).
    void setRulerShade(const QRectF& extent);

    // What the pencil tool lends the view: its line-width choice, the end of a stroke session
    // and the strokes to preview (each smoothed, with its pen width in millimetres).
    struct PencilStrokePreview {
        double penWidth = 0;
        QPainterPath path;
    };
    struct PencilHooks {
        std::function<void(int)> setLineWidthIndex;
        std::function<void()> saveClose;
        std::function<void()> noSaveClose;
        std::function<std::vector<PencilStrokePreview>()> strokes;
    };
    static void setPencilHooks(PencilHooks hooks);

signals:
    void signal_scale(float scale);
    void signal_dropFile(QString sFile, PointF2d p);
    void signal_zoom(bool zoom);

public slots:
    void slot_drawTool();
    void on_view_scale(float value);
    void on_tool_changed(ToolType type);
    void onNotifyLanguage() { notifyLanguage(); }
    void onAppParamChanage() {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;
    void drawForeground(QPainter* painter, const QRectF& exposed) override;

private:
    void buildZoomBar();
    void buildLineWidthBar();
    void placeOverlays();
    void layoutDirectionStrip();
    void closePencil(bool save);
    void setAxisOriginalMode(int mode);

    std::array<QColor, kViewColorCount> m_colors;
    GeneralAxisRuler* m_ruler = nullptr;
    QRectF m_workRect{-50, -50, 100, 100};
    QPoint m_lastDragPos;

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

    bool m_dragging = false;
    float m_zoomPercent = 100;
    float m_zoomFactor = 1;
    ToolType m_toolType = Tool_Pick;
    bool m_pencilDrawing = false;
    ImageZoomComponent* m_zoomComponent = nullptr;
    AxisPerview* m_axisPerview = nullptr;
    AxisDirection* m_axisDirection = nullptr;
};
