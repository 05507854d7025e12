// Asks for a text to find and the text that replaces it.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class TextModifyDialog;
}

class TextModifyDialog : public CDialog {
    Q_OBJECT
public:
    explicit TextModifyDialog(QWidget* parent = nullptr);
    ~TextModifyDialog() override;

    void setSourceString(const QString& text);
    QString getSourceString() const;
    QString getDestinationString() const;
    void notifyLanguage() override;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void onNotifyLanguage();

private:
    std::unique_ptr<Ui::TextModifyDialog> ui;
};
