// Frameless dialog with its own title strip (title text, optional close button, drop shadow),
// dragged by that strip. Subclasses put their content into centerWidget().
#pragma once

#include "CDialog.h"

#include <memory>

namespace Ui {
class CTitleBarDialog;
}

class CTitleBarDialog : public CDialog {
    Q_OBJECT
public:
    explicit CTitleBarDialog(QWidget* parent = nullptr);
    ~CTitleBarDialog() override;

    void setCloseButtonVisible(bool visible);
    void setTitleContent(QString title);
    QWidget* centerWidget() const;

protected:
    // Drags the dialog by its title strip with the left button alone.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_closed();

private:
    bool m_dragging = false;
    // Pointer position of the last drag step; one drag happens at a time, so all share it.
    static QPoint s_lastPoint;
    std::unique_ptr<Ui::CTitleBarDialog> ui;
};
