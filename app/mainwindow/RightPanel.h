// The main window's right panel: the device status, the object list, the marking settings and
// the marking panel in one column behind a split bar. Dragging the bar widens or narrows the
// panel within its bounds and keeps the width for the next start; the panel is never narrower
// than its texts need in the language shown (new texts widen it when they need more);
// it folds away while no document is current and comes back at the width it had.
#pragma once

class QBoxLayout;
class QPoint;
class QWidget;
class SplitWidget;

class RightPanel {
public:
    // The panels of the column, top to bottom.
    struct Contents {
        QWidget* deviceStatus = nullptr;
        QWidget* objectList = nullptr;
        QWidget* markSettings = nullptr;
        QWidget* markPanel = nullptr;
    };

    // Builds the panel as a child of the window and puts it at the end of the window's row.
    RightPanel(QWidget* window, QBoxLayout* row, const Contents& contents);
    RightPanel(const RightPanel&) = delete;
    RightPanel& operator=(const RightPanel&) = delete;

    QWidget* widget() const { return m_panel; }

    // Unfolded and enabled while a document is current, folded to no width otherwise.
    void showForDocument(bool isDoc);

    // The starting width: the stored width (0: none) or the OEM's initial width in em, at most a
    // third of the window, at least 16 em.
    static int startWidth(int stored, double initialEm, int windowWidth, int em);
    // The narrowest the panel can be dragged, whatever its contents.
    static constexpr int kMinWidth = 200;
    // The narrowest the panel can be now: kMinWidth, or what its contents need to show their
    // texts whole in the language shown when that is more.
    int leastWidth() const;

private:
    // Widens the panel to its least width when it is narrower.
    void keepContentsWhole();
    // The split bar pressed, dragged to a global point, or released.
    void onSplitMousePos(int flag, const QPoint& pos);

    QWidget* m_panel = nullptr;
    SplitWidget* m_splitBar = nullptr;
    // The panel's right edge when the bar was pressed: a drag keeps it in place.
    int m_splitRight = 0;
};
