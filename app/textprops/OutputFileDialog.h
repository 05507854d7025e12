// Where and how the marked texts of a text or code are recorded: output on or off, the record
// file (always in the records folder), text and time, the duplicate check, overwriting and the
// daily clearing.
#pragma once

#include "widgets/CDialog.h"

#include "param/dataRecordParam.h"

#include <memory>

namespace Ui {
class OutputFileDialog;
}

class OutputFileDialog : public CDialog {
    Q_OBJECT
public:
    explicit OutputFileDialog(QWidget* parent = nullptr);
    ~OutputFileDialog() override;

    void setParam(DataRecordParam param);
    void present();
    void fetch();
    // A file the chooser returned: stored relative to the records folder; a file elsewhere is
    // refused with the reason and the path stays as it was. An empty name (cancelled) changes
    // nothing. True when the path was taken.
    bool takeChosenFile(const QString& chosen);

    // The held record; the opener reads it after an accepted exec().
    DataRecordParam m_param;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_btn_filePath_clicked();

private:
    void showPath(const QString& path);

    std::unique_ptr<Ui::OutputFileDialog> ui;
};
