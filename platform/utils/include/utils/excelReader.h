// Reads the cell texts of spreadsheet files: .xls (BIFF) and .xlsx (Office Open XML).
#pragma once

#include "utils/nonCopyable.h"
#include "utils/path.h"
#include "utils/sdkError.h"

#include <cstddef>
#include <string>
#include <vector>

namespace utils {

class ExcelReader : NonCopyable {
public:
    ExcelReader() = default;
    ~ExcelReader() = default;

    // Opens a regular file by its extension (".xls" or ".xlsx", any case) and makes worksheet 0
    // active. kNotOpened when the file cannot be opened or is no regular file, kNotSupported for
    // another extension or a protected workbook, kParserFailed for a damaged one. The password
    // is accepted for the interface's sake; protected workbooks are refused.
    SdkError open(const path& file, const std::string& password);
    void close();
    bool isOpen() const { return m_open; }

    size_t worksheetCount() const { return m_sheetCount; }
    // Indexes from 0; kOutOfRange when there is no such worksheet, kParserFailed when it is damaged.
    SdkError setActiveWorksheet(size_t index);
    // Rows of a column of the active worksheet: up to its last non-empty cell.
    size_t colRowCount(size_t col) const;
    // The cell's text in UTF-8 (numbers in their shortest decimal form); empty when there is none.
    std::string cellContent(size_t col, size_t row) const;

private:
    SdkError loadXlsSheet(size_t index);
    SdkError loadXlsxSheet(size_t index);
    void putCell(size_t col, size_t row, std::string text);

    enum class Format { None, Xls, Xlsx };
    Format m_format = Format::None;
    std::string m_file;        // a path that names the opened file itself (not the caller's)
    int m_fd = -1;             // keeps that file open while the reader is
    bool m_open = false;
    size_t m_sheetCount = 0;
    std::vector<std::string> m_sharedStrings;  // .xlsx
    std::vector<std::string> m_sheetParts;     // .xlsx: archive member of each worksheet
    std::vector<std::vector<std::string>> m_columns;  // active worksheet, [col][row]
};

}  // namespace utils
