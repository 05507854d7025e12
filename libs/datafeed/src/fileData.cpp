// File source: settings, the job's reader and the repeat count per line.
#include "datafeed/fileData.h"

#include "datafeed/fileReader.h"
#include "utils/codec.h"

#include <cassert>
#include <utility>

SdkError FileDataParam::save(SeriObject& obj) const {
    if (SdkError e = DatafeedParam::save(obj)) return e;
    SERI_KEY(obj.set("fileType", fileType));
    SERI_KEY(obj.set("filePath", filePath));
    SERI_KEY(obj.set("startLine", startLine));
    SERI_KEY(obj.set("currentLine", currentLine));
    SERI_KEY(obj.set("endLine", endLine));
    SERI_KEY(obj.set("lineIncreasement", lineIncreasement));
    SERI_KEY(obj.set("sheetNo", sheetNo));
    SERI_KEY(obj.set("columnNo", columnNo));
    SERI_KEY(obj.set("repeatCount", repeatCount));
    SERI_KEY(obj.set("currentRepeatCount", currentRepeatCount));
    SERI_KEY(obj.set("loopMarking", loopMarking));
    SERI_KEY(obj.set("codecType", codecType));
    return 0;
}

SdkError FileDataParam::load(const SeriObject& obj) {
    if (SdkError e = DatafeedParam::load(obj)) return e;
    SERI_KEY(obj.get("fileType", fileType));
    SERI_KEY(obj.get("filePath", filePath));
    SERI_KEY(obj.get("startLine", startLine));
    SERI_KEY(obj.get("currentLine", currentLine));
    SERI_KEY(obj.get("endLine", endLine));
    SERI_KEY(obj.get("lineIncreasement", lineIncreasement));
    SERI_KEY(obj.get("sheetNo", sheetNo));
    SERI_KEY(obj.get("columnNo", columnNo));
    SERI_KEY(obj.get("repeatCount", repeatCount));
    SERI_KEY(obj.get("currentRepeatCount", currentRepeatCount));
    SERI_KEY(obj.get("loopMarking", loopMarking));
    codecType = obj.load("codecType", uint8_t(1));  // optional: older files have none
    return 0;
}

FileDataEntity::FileDataEntity(const FileDataEntity& other) : DatafeedEntity(other), m_param(other.m_param) {}

FileDataEntity::FileDataEntity(FileDataEntity&& other) noexcept
    : DatafeedEntity(std::move(other)), m_param(other.m_param), m_reader(std::exchange(other.m_reader, nullptr)) {
    if (m_reader) m_reader->rebind(&m_param);
}

FileDataEntity& FileDataEntity::operator=(const FileDataEntity& other) {
    if (this != &other) {
        DatafeedEntity::operator=(static_cast<const DatafeedEntity&>(other));
        m_param = other.m_param;
    }
    return *this;
}

FileDataEntity& FileDataEntity::operator=(FileDataEntity&& other) {
    if (this != &other) {
        DatafeedEntity::operator=(static_cast<DatafeedEntity&&>(other));
        m_param = other.m_param;
        releaseReader();
        m_reader = std::exchange(other.m_reader, nullptr);
        if (m_reader) m_reader->rebind(&m_param);
    }
    return *this;
}

FileDataEntity::~FileDataEntity() { releaseReader(); }

void FileDataEntity::releaseReader() {
    FileReader::destoryReader(m_reader);
    m_reader = nullptr;
}

SdkError FileDataEntity::validate() const { return m_param.filePath.empty() ? err::kIllegalParam : 0; }

SdkError FileDataEntity::initialize() {
    releaseReader();
    if (m_param.lineIncreasement == 0) return err::kIllegalParam;
    if (m_param.endLine < m_param.startLine) std::swap(m_param.startLine, m_param.endLine);
    if (m_param.currentLine > m_param.endLine) m_param.currentLine = m_param.endLine;
    if (m_param.currentLine < m_param.startLine) m_param.currentLine = m_param.startLine;
    SdkError e = 0;
    FileReader* reader = FileReader::createReader(&m_param, e);
    if (!reader) return e;
    setData(reader->readLine());
    FileReader::destoryReader(reader);
    return 0;
}

bool FileDataEntity::markStart(const markContext&, SdkError& error) {
    error = 0;
    releaseReader();
    if (m_param.lineIncreasement == 0) {
        // A step of 0 would show one line for ever; initialize refuses it as well.
        error = err::kIllegalParam;
        return false;
    }
    m_reader = FileReader::createReader(&m_param, error);
    if (!m_reader) return false;
    setData(m_reader->readLine());
    return true;
}

DataStatus FileDataEntity::isDataReady(const markContext&, SdkError& error) {
    error = 0;
    if (!m_param.loopMarking && m_param.currentRepeatCount >= m_param.repeatCount && m_reader && m_reader->isEOF()) {
        return DataStatus::Exhausted;
    }
    return DataStatus::Ready;
}

void FileDataEntity::markOnceEnd(const markContext&, SdkError& error) {
    m_param.currentRepeatCount += 1;
    if (m_param.currentRepeatCount < m_param.repeatCount) return;
    if (!m_reader) {
        error = err::kNotOpened;
        return;
    }
    error = m_reader->nextLine();
    if (error) return;
    setData(m_reader->readLine());
    m_param.currentRepeatCount = 0;
}

void FileDataEntity::markFinished(const markContext&) { releaseReader(); }

SdkError FileDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError FileDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    return finishLoad();
}

std::wstring FileDataEntity::getDescription() const {
    std::wstring text;
    if (utils::codec::utf82Unicode(m_param.filePath, text) != 0) text.clear();
    return text;
}

void FileDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}
