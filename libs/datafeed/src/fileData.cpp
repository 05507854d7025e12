// File source: settings, the job's reader and the repeat count per line.
#include "datafeed/fileData.h"

#include "datafeed/fileReader.h"
#include "utils/codec.h"

#include <cassert>
#include <utility>

template <class Io>
SdkError FileDataParam::fields(Io& io) {
    if (SdkError e = DatafeedParam::fields(io)) return e;
    SERI_KEY(io.value("fileType", fileType));
    SERI_KEY(io.value("filePath", filePath));
    SERI_KEY(io.value("startLine", startLine));
    SERI_KEY(io.value("currentLine", currentLine));
    SERI_KEY(io.value("endLine", endLine));
    SERI_KEY(io.value("lineIncreasement", lineIncreasement));
    SERI_KEY(io.value("sheetNo", sheetNo));
    SERI_KEY(io.value("columnNo", columnNo));
    SERI_KEY(io.value("repeatCount", repeatCount));
    SERI_KEY(io.value("currentRepeatCount", currentRepeatCount));
    SERI_KEY(io.value("loopMarking", loopMarking));
    return 0;
}

SdkError FileDataParam::save(SeriObject& obj) const {
    if (SdkError e = seriSaveFields(*this, obj)) return e;
    SERI_KEY(obj.set("codecType", codecType));
    return 0;
}

SdkError FileDataParam::load(const SeriObject& obj) {
    if (SdkError e = seriLoadFields(*this, obj)) return e;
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
