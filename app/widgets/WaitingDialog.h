// The standard "please wait" box: a busy bar and a hint line, on screen exactly as long as its
// job runs. It has no cancel button and no close control.
#pragma once

#include "DelegateDlg.h"

#include <memory>

namespace Ui {
class WaitingDialog;
}

class WaitingDialog : public DelegateDlg {
    Q_OBJECT
public:
    explicit WaitingDialog(QWidget* parent = nullptr);
    ~WaitingDialog() override;

    void setTitle(QString title);
    // The hint line; the form's fixed text until set.
    void setContent(QString content);
    QString content() const;

    static QString WaitingTitle();
    static QString WaitingHint();

    // Runs `worker` under a waiting dialog and returns once the job has ended: 1 (Accepted).
    // An empty hint keeps the form's text. The caller reads the job's result afterwards.
    static int show(WorkerBase* worker, QString hint, QString title, QWidget* parent);
    using DelegateDlg::show;

private:
    std::unique_ptr<Ui::WaitingDialog> ui;
};
