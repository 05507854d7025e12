// A transient tip: a small frameless bold label over its parent that hides itself after a
// number of seconds.
#pragma once

#include "CDialog.h"

#include <QTimer>

#include <memory>

namespace Ui {
class CTipMessageBox;
}

class CTipMessageBox : public CDialog {
    Q_OBJECT
public:
    explicit CTipMessageBox(QWidget* parent = nullptr);
    ~CTipMessageBox() override;

    void setTip(QString text);
    void setTime(unsigned short seconds);
    // Shows the tip when hidden and (re)starts the hiding time.
    void showTip();
    // The one shared tip over the main window, made on first use; GUI thread only.
    static void showTip(QString text, unsigned short seconds);
    // The shared tip, null before the first showTip(text, seconds).
    static CTipMessageBox* sharedTip();

    QString tip() const;
    unsigned short time() const { return m_time; }
    bool isCounting() const { return m_timer.isActive(); }
    int remainingMs() const { return m_timer.remainingTime(); }

private:
    // Connected to the timer by pointer; setupUi would look for an object called "timer".
    void on_timer_out();

    std::unique_ptr<Ui::CTipMessageBox> ui;
    unsigned short m_time = 2;
    QTimer m_timer;
};
