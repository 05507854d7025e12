// File source (kind 8): one line of a text file, or one column of a comma-separated file or
// a spreadsheet, per mark, moving on by a line step within a line range.
#pragma once

#include "datafeed/datafeedEntity.h"

#include <limits>
#include <string>

class FileReader;

class FileDataParam : public DatafeedParam {
public:
    enum FileType : uint8_t { kText = 1, kCsv = 2, kSpreadsheet = 3 };

    FileDataParam() : DatafeedParam(kDatafeedFile) {}

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);

    uint8_t fileType = kText;
    std::string filePath;  // UTF-8
    uint64_t startLine = 1;
    uint64_t currentLine = 1;
    uint64_t endLine = std::numeric_limits<uint64_t>::max();  // the largest value: to the end
    uint64_t lineIncreasement = 1;
    uint64_t sheetNo = 1;
    uint64_t columnNo = 1;
    uint64_t repeatCount = 1;
    uint64_t currentRepeatCount = 0;
    bool loopMarking = false;
    uint8_t codecType = 1;  // a utils::codec::CodecType; UTF-8 by default
};

class FileDataEntity : public DatafeedEntity {
public:
    FileDataEntity() : DatafeedEntity(kDatafeedFile) {}
    // Copies take no reader; a move takes the other's.
    FileDataEntity(const FileDataEntity& other);
    FileDataEntity(FileDataEntity&& other) noexcept;
    FileDataEntity& operator=(const FileDataEntity& other);
    FileDataEntity& operator=(FileDataEntity&& other);
    using DatafeedEntity::operator=;
    ~FileDataEntity() override;

    SdkError validate() const override;
    SdkError initialize() override;
    bool markStart(const markContext& ctx, SdkError& error) override;
    DataStatus isDataReady(const markContext& ctx, SdkError& error) override;
    void markOnceEnd(const markContext& ctx, SdkError& error) override;
    void markFinished(const markContext& ctx) override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    std::wstring getDescription() const override;
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam& param) override;

private:
    void releaseReader();

    FileDataParam m_param;
    FileReader* m_reader = nullptr;  // open only while a job runs
};
