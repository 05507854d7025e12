// A read-only memory-mapped view of a regular file (the whole file, or a window of it),
// with a line cursor for files read line by line.
#pragma once

#include "utils/nonCopyable.h"
#include "utils/path.h"
#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>

namespace utils {

class ro_mmfile : NonCopyable {
public:
    // Passed as the length to map everything from the offset to the end of the file.
    static constexpr size_t kWholeFile = static_cast<size_t>(-1);

    ro_mmfile() = default;
    ~ro_mmfile() { close(); }

    // Maps length bytes from offset (clamped to the end of the file). An empty file, or an
    // offset at its end, opens with size 0 and no data. kNotOpened when the file cannot be
    // opened or is no regular file; kOutOfRange when the offset lies beyond its end.
    SdkError open(const path& file, size_t length = kWholeFile, size_t offset = 0);
    void close();

    bool isOpen() const { return m_open; }
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

    // Line cursor. A line ends at a line feed (a CR before it is dropped); a last line without
    // one still counts. The code unit decides what a line feed is: one byte, or a 16-bit unit
    // of UTF-16 text. A byte-order mark at the start of the view is skipped.
    enum class LineUnit : uint8_t { Byte, Utf16LE, Utf16BE };
    void setLineUnit(LineUnit unit);
    // Lines of the whole view; counted once and kept.
    size_t lineCount();
    // The next line's bytes (valid while the file is open); kEndOfData at the end.
    SdkError readLine(const uint8_t*& line, size_t& length);
    bool isEOF() const { return m_cursor >= m_size; }
    void setReadAtBegin();

private:
    size_t lineStart() const;
    size_t m_cursor = 0;
    size_t m_lines = 0;
    bool m_linesCounted = false;
    LineUnit m_unit = LineUnit::Byte;

    void* m_map = nullptr;    // start of the mapping (page aligned)
    size_t m_mapLength = 0;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    bool m_open = false;
};

}  // namespace utils
