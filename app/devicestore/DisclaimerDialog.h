// The OEM's disclaimer in the current language, accepted only with its agreement box ticked.
// One dialog per process, reused, so the box keeps its state between runs.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class DisclaimerDialog;
}

class DisclaimerDialog : public CDialog {
    Q_OBJECT
public:
    // The one dialog, made on first use as a child of the application's main window.
    static DisclaimerDialog* instance();

    explicit DisclaimerDialog(QWidget* parent = nullptr);
    ~DisclaimerDialog() override;

    // Texts again, and the disclaimer file of the current language.
    void notifyLanguage() override;
    // "disclaimers_chs.txt" for "tr_chs", otherwise "disclaimers_en.txt", in the OEM's folder.
    static QString disclaimerFilePath();

public slots:
    void onNotifyLanguage();

private slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();

private:
    std::unique_ptr<Ui::DisclaimerDialog> ui;
};
