// Settings page of a file element: one line (or one field of a spreadsheet row) per mark.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/fileData.h"

class CCheckBox;
class CLineEdit;
class CNumberDoubleEdit;
class CRadioButton;
class QLabel;
class QToolButton;

class VariantFileWidget : public VariantEntityPage<FileDataEntity> {
    Q_OBJECT
public:
    explicit VariantFileWidget(QWidget* parent = nullptr);

    void present() override;
    // Starts from the element's record: the fields not shown pass through unchanged.
    void fetch() override;
    void notifyLanguage() override;

    // 1 text file, 3 spreadsheet; any other type checks neither button.
    void setFileTypeUi(uint8_t type);
    uint8_t getFileTypeUi() const;

public slots:
    // A click on either file type, also on the one already chosen, clears the path.
    void on_type_changed();
    void on_btn_filePath_clicked();

private:
    CRadioButton* radio_txt;
    CRadioButton* radio_excel;
    QLabel* label;
    QLabel* label_2;
    QLabel* label_column;
    QLabel* label_3;
    QLabel* label_4;
    QLabel* label_5;
    CLineEdit* edit_filePath;
    QToolButton* btn_filePath;
    CNumberDoubleEdit* edit_currentIndex;
    CNumberDoubleEdit* edit_columnIndex;
    CNumberDoubleEdit* edit_increment;
    CNumberDoubleEdit* edit_markCount;
    CNumberDoubleEdit* edit_markIndex;
    CCheckBox* check_loop;
    CCheckBox* check_readAll;
};
