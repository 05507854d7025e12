// Message boxes that the update thread can show: the box runs on the GUI thread while the
// calling thread waits in a local event loop for the answer.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>

namespace ternvale {
inline namespace verprobe {

class ThreadSafeMessageBox : public QObject {
    Q_OBJECT
public:
    ThreadSafeMessageBox(QWidget* parent, const QString& title, const QString& text,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);

    // Each returns the button pressed. On the library's main thread the box is shown directly.
    static int information(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int question(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int warning(QWidget* parent, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int critical(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // Kind: 0 information, 1 question, 2 warning, 3 critical. Only one thread may wait for a
    // box at a time: the answer is kept once for the class.
    static int show(int kind, QWidget* parent, const QString& title, const QString& text,
                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);

public slots:
    // Moves this box to the GUI thread and waits there for it to be answered.
    void readyShow();
    // On the GUI thread: shows the box, keeps the answer, deletes this object.
    void onShow();

private:
    static int showDirectOrWait(int kind, QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);

    QWidget* m_parent;
    QString m_title;
    QString m_text;
    QMessageBox::StandardButtons m_buttons;
    QMessageBox::StandardButton m_defaultButton;
    int m_kind = 0;
};

}  // namespace verprobe
}  // namespace ternvale
