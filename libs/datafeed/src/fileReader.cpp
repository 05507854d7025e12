// File readers: text and comma-separated files through the mapped file's line cursor,
// spreadsheets through utils::ExcelReader.
#include "datafeed/fileReader.h"

#include "utils/codec.h"
#include "utils/logger.h"
#include "utils/textCodec.h"

#include <algorithm>
#include <new>

namespace {

constexpr const char* kModule = "datafeed";
constexpr unsigned kCsvSeparator = 44;  // ','

bool isUtf16(uint8_t codec) { return codec == utils::codec::kCodecUnicode || codec == utils::codec::kCodecUnicodeBE; }

// True when another step of `step` lines from `current` stays within `limit`.
bool stepFits(uint64_t current, uint64_t step, uint64_t limit) { return current <= limit && step <= limit - current; }

}  // namespace

FileReader* FileReader::createReader(FileDataParam* param, SdkError& error) {
    error = 0;
    FileReader* reader = nullptr;
    switch (param->fileType) {
    case FileDataParam::kText: reader = new (std::nothrow) TxtFileReader(param); break;
    case FileDataParam::kCsv: reader = new (std::nothrow) CsvFileReader(param); break;
    case FileDataParam::kSpreadsheet: reader = new (std::nothrow) ExcelFileReader(param); break;
    default:
        utils::Logger(utils::kLogError, kModule).printf("invalid param: fileType with value %hhu", param->fileType);
        error = err::kIllegalParam;
        return nullptr;
    }
    if (!reader) {
        utils::Logger(utils::kLogError, kModule).printf("%s", "not enough memory to initialize fileReader");
        error = err::kNoMemory;
        return nullptr;
    }
    if (reader->open() != 0) {
        error = err::kNotOpened;
        utils::Logger(utils::kLogError, kModule).printf("can not open file: 0x%08x", error);
        destoryReader(reader);
        return nullptr;
    }
    return reader;
}

void FileReader::destoryReader(FileReader* reader) {
    if (!reader) return;
    reader->close();
    delete reader;
}

// ---- text and comma-separated files ----------------------------------------------------

SdkError LineFileReader::open() {
    // Only a regular file is mapped: a FIFO or a device named by a document is refused
    // instead of holding the marking thread.
    if (SdkError e = m_file.open(utils::path(m_param->filePath), utils::ro_mmfile::kWholeFile, 0)) return e;
    using Unit = utils::ro_mmfile::LineUnit;
    m_file.setLineUnit(m_param->codecType == utils::codec::kCodecUnicode     ? Unit::Utf16LE
                       : m_param->codecType == utils::codec::kCodecUnicodeBE ? Unit::Utf16BE
                                                                             : Unit::Byte);
    m_limit = std::min<uint64_t>(m_param->endLine, m_file.lineCount());
    if (m_limit == 0 || m_limit < m_param->startLine) return err::kOutOfRange;
    if (m_param->currentLine == 0) return decode(nullptr, 0);
    if (SdkError e = skipLines(m_param->currentLine - 1)) return e;
    return takeLine();
}

bool LineFileReader::isEOF() const {
    // The range ends at the end line as well as at the end of the file.
    return m_file.isEOF() || !stepFits(m_param->currentLine, m_param->lineIncreasement, m_limit);
}

SdkError LineFileReader::skipLines(uint64_t n) {
    const uint8_t* bytes;
    size_t len;
    for (uint64_t i = 0; i < n; ++i) {
        if (SdkError e = m_file.readLine(bytes, len)) return e;
    }
    return 0;
}

SdkError LineFileReader::decode(const uint8_t* bytes, size_t n) {
    if (n == 0) {
        m_line.clear();
        return 0;
    }
    std::wstring text;
    SdkError e = utils::codec::toUnicode(reinterpret_cast<const char*>(bytes), n,
                                         static_cast<utils::codec::CodecType>(m_param->codecType), text);
    if (e == 0) m_line.swap(text);
    return e;
}

SdkError LineFileReader::nextLine() {
    uint64_t next;
    if (m_file.isEOF() || !stepFits(m_param->currentLine, m_param->lineIncreasement, m_limit)) {
        if (!m_param->loopMarking) return datafeed::kNoFurtherValue;
        m_file.setReadAtBegin();
        if (SdkError e = skipLines(m_param->startLine - 1)) return e;
        next = m_param->startLine;
    } else {
        next = m_param->currentLine + m_param->lineIncreasement;
        if (SdkError e = skipLines(m_param->lineIncreasement - 1)) return e;
    }
    if (SdkError e = takeLine()) return e;
    m_param->currentLine = next;
    return 0;
}

SdkError TxtFileReader::takeLine() {
    const uint8_t* bytes;
    size_t len;
    if (SdkError e = m_file.readLine(bytes, len)) return e;
    return decode(bytes, len);
}

SdkError CsvFileReader::takeLine() {
    const uint8_t* bytes;
    size_t len;
    if (SdkError e = m_file.readLine(bytes, len)) return e;
    // Fields are split on the separator's code unit, so UTF-16 files split correctly too.
    const size_t unit = isUtf16(m_param->codecType) ? 2 : 1;
    const bool be = m_param->codecType == utils::codec::kCodecUnicodeBE;
    auto isSeparator = [&](size_t i) {
        if (unit == 1) return bytes[i] == kCsvSeparator;
        const unsigned u = be ? (bytes[i] << 8) | bytes[i + 1] : bytes[i] | (bytes[i + 1] << 8);
        return u == kCsvSeparator;
    };
    const size_t units = len / unit;
    size_t start = 0;
    const uint64_t column = m_param->columnNo;
    if (column >= 2) {
        if (units == 0) return err::kOutOfRange;
        uint64_t commas = 0;
        size_t i = 0;
        for (; i < units && commas < column - 1; ++i) {
            if (isSeparator(i * unit)) ++commas;
        }
        if (commas < column - 1) return err::kOutOfRange;
        start = i;
    }
    size_t end = start;
    while (end < units && !isSeparator(end * unit)) ++end;
    return decode(bytes + start * unit, (end - start) * unit);
}

// ---- spreadsheets ------------------------------------------------------------------------

SdkError ExcelFileReader::open() {
    if (SdkError e = m_reader.open(utils::path(m_param->filePath), std::string())) return e;
    if (m_param->sheetNo == 0 || m_param->columnNo == 0) return err::kOutOfRange;
    if (SdkError e = m_reader.setActiveWorksheet(m_param->sheetNo - 1)) return e;
    m_limit = std::min<uint64_t>(m_param->endLine, m_reader.colRowCount(m_param->columnNo - 1));
    if (m_limit == 0 || m_limit < m_param->startLine) return err::kOutOfRange;
    takeCell(m_param->currentLine);
    return 0;
}

bool ExcelFileReader::isEOF() const { return !stepFits(m_param->currentLine, m_param->lineIncreasement, m_limit); }

void ExcelFileReader::takeCell(uint64_t row) {
    std::wstring text;
    if (row == 0 || utils::codec::utf82Unicode(m_reader.cellContent(m_param->columnNo - 1, row - 1), text) != 0) {
        text.clear();
    }
    m_line.swap(text);
}

SdkError ExcelFileReader::nextLine() {
    uint64_t next;
    if (!stepFits(m_param->currentLine, m_param->lineIncreasement, m_limit)) {
        if (!m_param->loopMarking) return datafeed::kNoFurtherValue;
        next = m_param->startLine;
    } else {
        next = m_param->currentLine + m_param->lineIncreasement;
    }
    takeCell(next);
    m_param->currentLine = next;
    return 0;
}
