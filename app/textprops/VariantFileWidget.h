// Settings page of a file element: one line (or one field of a spreadsheet row) per mark.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/fileData.h"

#include <memory>

namespace Ui {
class VariantFileWidget;
}

// The file kinds of a file element: 1 text, 2 comma-separated, 3 spreadsheet.
using DataFileType = FileDataParam::FileType;

class VariantFileWidget : public VariantEntityPage<FileDataEntity> {
    Q_OBJECT
public:
    explicit VariantFileWidget(QWidget* parent = nullptr);
    ~VariantFileWidget() override;

    void present() override;
    // Starts from the element's record: the fields not shown pass through unchanged.
    void fetch() override;
    void notifyLanguage() override;

    // 1 text file, 3 spreadsheet; any other type checks neither button.
    void setFileTypeUi(DataFileType type);
    DataFileType getFileTypeUi() const;

public slots:
    // A click on either file type, also on the one already chosen, clears the path.
    void on_type_changed();
    void on_btn_filePath_clicked();

private:
    std::unique_ptr<Ui::VariantFileWidget> ui;
};
