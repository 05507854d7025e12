// The settings dialogs a text, barcode or 2-D code page opens over its working record. Apply in
// the dialog commits through the page at once; OK hands the dialog's record back.
#pragma once

#include "OutputFileDialog.h"

#include <QDialog>

namespace page_dialogs {

// The style or settings dialog of the record's kind; true when the operator confirmed.
template <class Dialog, class Record, class Page, class ApplySlot>
bool editSettings(Page* page, Record& record, ApplySlot onApply)
{
    Dialog dialog(page);
    dialog.setParam(record);
    QObject::connect(&dialog, &Dialog::signal_apply, page, onApply);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    record = dialog.m_param;
    return true;
}

// Where the record's marked texts are written; true when the operator confirmed.
template <class Record>
bool editOutput(QWidget* page, Record& record)
{
    OutputFileDialog dialog(page);
    dialog.setParam(record.dataRecord);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    record.dataRecord = dialog.m_param;
    return true;
}

}  // namespace page_dialogs
