// "Modify text": the plain content of a text, barcode or code in a multi-line box, opened by a
// double click on the object; the object commits the result.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class TextSetDialog;
}

class TextSetDialog : public CDialog {
    Q_OBJECT
public:
    TextSetDialog(QWidget* parent, QString text);
    ~TextSetDialog() override;

    // Makes this dialog the canvas objects' in-place text editor.
    static void installAsTextEditor();

    // The text handed in; after an accepted exec(), the edited text.
    QString m_text;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();

private:
    std::unique_ptr<Ui::TextSetDialog> ui;
};
