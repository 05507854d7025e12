// Readers of the file source: a text file, one column of a comma-separated file, or one
// column of a spreadsheet, behind one interface that steps through the source's line range.
#pragma once

#include "datafeed/fileData.h"

#include "utils/excelReader.h"
#include "utils/ro_mmfile.h"

#include <string>

// Works on the source's settings: reads them and writes the current line back.
class FileReader {
public:
    virtual ~FileReader() = default;

    // A new open reader for param's fileType, or null with the code (0x230004 when the file
    // cannot be opened or its range is empty, 0x210001 for an unknown fileType).
    static FileReader* createReader(FileDataParam* param, SdkError& error);
    static void destoryReader(FileReader* reader);

    virtual SdkError open() = 0;
    virtual bool isOpen() const = 0;
    // No further line inside the range (or the file): the step after this line would fail.
    virtual bool isEOF() const = 0;
    virtual std::wstring readLine() { return m_line; }
    // To the next line of the range (wrapping when the source loops); 0x300051 at the end.
    virtual SdkError nextLine() = 0;
    virtual void close() {}
    // The settings moved to another object (the source that owns the reader was moved).
    void rebind(FileDataParam* param) { m_param = param; }

protected:
    explicit FileReader(FileDataParam* param) : m_param(param) {}

    FileDataParam* m_param;  // not owned
    std::wstring m_line;
    uint64_t m_limit = 0;    // last line that may be read
};

// Text and comma-separated files share the mapped file and the line stepping.
class LineFileReader : public FileReader {
public:
    SdkError open() override;
    bool isOpen() const override { return m_file.isOpen(); }
    bool isEOF() const override;
    SdkError nextLine() override;
    void close() override { m_file.close(); }

protected:
    using FileReader::FileReader;
    // Reads the next line of the file into m_line.
    virtual SdkError takeLine() = 0;
    SdkError skipLines(uint64_t n);
    SdkError decode(const uint8_t* bytes, size_t n);

    utils::ro_mmfile m_file;
};

class TxtFileReader final : public LineFileReader {
public:
    explicit TxtFileReader(FileDataParam* param) : LineFileReader(param) {}

private:
    SdkError takeLine() override;
};

class CsvFileReader final : public LineFileReader {
public:
    explicit CsvFileReader(FileDataParam* param) : LineFileReader(param) {}

private:
    SdkError takeLine() override;
};

class ExcelFileReader final : public FileReader {
public:
    explicit ExcelFileReader(FileDataParam* param) : FileReader(param) {}

    SdkError open() override;
    bool isOpen() const override { return m_reader.isOpen(); }
    bool isEOF() const override;
    SdkError nextLine() override;

private:
    void takeCell(uint64_t row);

    utils::ExcelReader m_reader;
};
