// The application's one-line input box: a hint, a line edit and up to two buttons, described by
// an InputSet. Any thread may ask through showInput; the box always runs on the GUI thread.
#pragma once

#include "CDialog.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class CInputDialog;
}

class CInputDialog : public CDialog {
    Q_OBJECT
public:
    // What the box shows; copied wherever it goes.
    struct InputSet {
        int buttons = 3;  // 1: the negative button is shown; 2: the positive one
        QString noText = BTN_STRING_NO();
        QString yesText = BTN_STRING_YES();
        QString title;
        QString hint = BTN_STRING_HINT();
        QString text;       // initial content of the line edit
        QString inputMask;  // applied only when not empty, after the text
        QRect geometry;     // applied only when valid
        bool password = false;
    };

    // Values of getRes() and of showInput.
    enum Answer { NoAnswer = 0, Negative = 1, Positive = 2 };

    explicit CInputDialog(QWidget* parent = nullptr);
    CInputDialog(InputSet set, QWidget* parent);
    // The positive button also writes the entered text to *text.
    CInputDialog(InputSet set, QString* text, QWidget* parent);
    ~CInputDialog() override;

    void setInputSet(InputSet set);
    QString getText() const;
    // 1 after the negative button, 2 after the positive one, 0 before either.
    int getRes() const { return m_res; }

    static QString BTN_STRING_NO();
    static QString BTN_STRING_YES();
    static QString BTN_STRING_HINT();

    // Runs the box described by `set` and returns 2 when it was confirmed, with the entered text
    // in `text`, otherwise 1 with `text` unchanged. Blocks a non-GUI caller until the box closed.
    static int showInput(InputSet set, QString& text, QWidget* parent);

    // Answers every showInput in place of a box, on the caller's thread, as tests do: the
    // function gets the record and the caller's text and returns 1 or 2. An empty function
    // brings the box back.
    using AnswerFunction = std::function<int(const InputSet& set, QString& text)>;
    static void setAnswerFunction(AnswerFunction answer);

private slots:
    void on_btn_no_clicked();
    void on_btn_yes_clicked();

private:
    std::unique_ptr<Ui::CInputDialog> ui;
    int m_res = NoAnswer;
    QString* m_pText = nullptr;
};
