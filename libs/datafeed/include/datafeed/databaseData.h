// Database sources: the database-callback source (kind 12) asks the application's hook
// for the text of one row of a query at every mark; the plain database source (kind 9)
// gives a stored content text.
#pragma once

#include "datafeed/sameKindAssignment.h"

#include <array>
#include <functional>
#include <string>

class DatabaseCBDataParam : public DatafeedParam {
public:
    DatabaseCBDataParam() : DatafeedParam(kDatafeedDatabaseCB) {}

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);

    uint8_t iType = 1;  // kind of connection, for the hook
    std::string strSqlDriver = "SQL Server";
    std::string strServer = "localhost";
    uint16_t iPort = 3306;
    std::string strDatabase;
    std::string strDateSoure;  // data source name
    std::string strUserID;
    // Kept in the document like every other setting (the file format has it so); it is
    // never written to the log.
    std::string strUserPwd;
    std::string strSqlCmd;
    uint32_t nLineNo = 1;     // row the hook gives next
    int32_t nIncrement = 1;   // added to nLineNo after each answer
};

// The query hook. Contract for every implementation: open the connection read-only; treat
// strSqlCmd as a query that only reads (refuse anything else); bind nLineNo and any other
// value as a parameter, never paste a value into the SQL text; never log or show
// strUserPwd. It fills text with the row's text and returns 0, or returns a code.
class DatabaseCallBackParam {
public:
    using Callback = std::function<SdkError(const DatabaseCBDataParam& settings, std::wstring& text)>;
    // Copied into every holder made afterwards; the application installs its query here
    // before it creates database-callback sources.
    static Callback g_defaultRequestNewCallback;

    DatabaseCallBackParam() : requestNewCallback(g_defaultRequestNewCallback) {}
    Callback requestNewCallback;
};

class DatabaseCBDataEntity : public SameKindAssignment<DatabaseCBDataEntity> {
public:
    DatabaseCBDataEntity();

    using SameKindAssignment::operator=;

    // Asks the hook for row nLineNo and advances the row on success; without a hook:
    // false with 0x280000.
    bool markOnceBegin(const markContext& ctx, SdkError& error) override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    const DatafeedParam& getParam() const override { return m_param; }
    // Copies every setting; the hook stays.
    void changeParam(const DatafeedParam& param) override;

    void setCallback(DatabaseCallBackParam callback) { m_callback = std::move(callback); }

private:
    // What an assignment between two of these sources carries besides name and value.
    friend SameKindAssignment;
    template <class Self>
    static auto state(Self& s) { return std::tie(s.m_param, s.m_callback); }

    DatabaseCBDataParam m_param;
    DatabaseCallBackParam m_callback;
};

class DatabaseDataParam : public DatafeedParam {
public:
    DatabaseDataParam() : DatafeedParam(kDatafeedDatabase) {}

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);

    std::wstring content = L"TEXT";
    // Carried along for the application; not stored and not read by the library.
    std::array<std::string, 5> extraTexts;
};

class DatabaseDataEntity : public SameKindAssignment<DatabaseDataEntity> {
public:
    DatabaseDataEntity();

    using SameKindAssignment::operator=;

    // The value becomes content.
    SdkError initialize() override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam& param) override;

private:
    // What an assignment between two of these sources carries besides name and value.
    friend SameKindAssignment;
    template <class Self>
    static auto state(Self& s) { return std::tie(s.m_param); }

    DatabaseDataParam m_param;
};
