// The application's message box: one bold line and up to four buttons chosen by a mask
// (1 Yes, 2 No, 4 Cancel, 8 OK). Any thread may ask through showMes; the box always runs on
// the GUI thread and the caller gets the bit of the button pressed, 0 when none was.
#pragma once

#include "CDialog.h"

#include <functional>
#include <memory>

namespace Ui {
class CMessageBox;
}

class CMessageBox : public CDialog {
    Q_OBJECT
public:
    enum Button { Yes = 1, No = 2, Cancel = 4, Ok = 8 };

    explicit CMessageBox(QWidget* parent = nullptr);
    CMessageBox(QString text, QString title, int mask, QWidget* parent, int* result);
    ~CMessageBox() override;

    void setContent(QString text);
    // Each button is visible exactly when its bit is set.
    void setMask(int mask);

    // A modal box without parent (`parent` is not used); returns the bit of the button pressed,
    // 0 when the box was closed otherwise. Blocks a non-GUI caller until the box has closed.
    static int showMes(QWidget* parent, QString text, QString title, int mask);
    // The one application-wide notice box: while it is open a call only replaces its text and
    // returns at once; otherwise it shows the box with `text` and waits until it closes.
    static void showSingletonMes(QString text);

    // Answers every showMes and showSingletonMes in place of a box, on the caller's thread,
    // as tests do; an empty function brings the boxes back.
    using AnswerFunction = std::function<int(const QString& text, const QString& title, int mask)>;
    static void setAnswerFunction(AnswerFunction answer);

    static QString MSG_STRING_TIP();
    static QString MSG_STRING_QUESTION();
    static QString MSG_STRING_ASK();
    static QString MSG_STRING_SUCCESS();
    static QString MSG_STRING_WARN();
    static QString MSG_STRING_FAIL();
    static QString MSG_STRING_INVALID();

    QString content() const;

signals:
    void signal_contentChanged(QString text);

private slots:
    void on_btn_yes_clicked();
    void on_btn_no_clicked();
    void on_btn_cancle_clicked();
    void on_btn_ok_clicked();

private:
    // Connected to signal_contentChanged by pointer: a slot of this name would be taken by
    // setupUi for an object called "content".
    void on_content_changed(QString text);
    void answer(int bit);

    std::unique_ptr<Ui::CMessageBox> ui;
    int* m_pResult = nullptr;
};
