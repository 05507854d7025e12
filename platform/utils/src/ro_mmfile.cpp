// Read-only file mapping over mmap(2).
#include "utils/ro_mmfile.h"

#include "utils/regularFile.h"

#include <cstring>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace utils {

// Maps a range of a file read-only and hands out its lines as pointers into the mapping, without
// copying. open puts the cursor on the first line, readLine moves it on, and setLineUnit and
// setReadAtBegin put it back. Counting and reading find line ends through the same scanLine, so
// they agree, and counting leaves the cursor alone. A line pointer holds only until close or the
// next open, which closes first.
SdkError ro_mmfile::open(const path& file, size_t length, size_t offset) {
    close();
    struct stat st;
    const int fd = openRegularFile(file.getPathA().c_str(), &st);
    if (fd < 0) return err::kNotOpened;
    const size_t fileSize = static_cast<size_t>(st.st_size);
    if (offset > fileSize) {
        ::close(fd);
        return err::kOutOfRange;
    }
    const size_t available = fileSize - offset;
    // Comparing with what is left, instead of adding offset and length, cannot overflow, so a huge
    // length simply means up to the end of the file.
    const size_t wanted = length < available ? length : available;
    if (wanted == 0) {
        // mmap refuses a zero length; an empty view needs no mapping.
        ::close(fd);
        m_open = true;
        return err::kOk;
    }
    // mmap wants a page-aligned offset; map from the page start and skip the head.
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, offset 5000 and 100 bytes wanted, aligned is 4096, head is 904 and
    // 1004 bytes are mapped.
    const size_t aligned = offset - offset % page;
    const size_t head = offset - aligned;
    void* map = ::mmap(nullptr, wanted + head, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(aligned));
    ::close(fd);  // the mapping keeps the file
    if (map == MAP_FAILED) return err::kNotOpened;
    m_map = map;
    // munmap needs the length from the page start, which differs from m_size when there is a head.
    m_mapLength = wanted + head;
    m_data = static_cast<const uint8_t*>(map) + head;
    m_size = wanted;
    m_open = true;
    m_cursor = lineStart();
    return err::kOk;
}

// The line unit is the one setting kept here, so a unit chosen before open still applies after it.
void ro_mmfile::close() {
    if (m_map) ::munmap(m_map, m_mapLength);
    m_map = nullptr;
    m_mapLength = 0;
    m_data = nullptr;
    m_size = 0;
    m_open = false;
    m_cursor = 0;
    m_lines = 0;
    m_linesCounted = false;
}

void ro_mmfile::setLineUnit(LineUnit unit) {
    m_unit = unit;
    m_linesCounted = false;
    m_cursor = lineStart();
}

// A byte order mark is skipped only when it fits the current unit; otherwise it counts as part of
// the first line.
size_t ro_mmfile::lineStart() const {
    static const uint8_t kUtf8Bom[] = {0xEF, 0xBB, 0xBF};
    if (m_unit == LineUnit::Byte) {
        return m_size >= 3 && std::memcmp(m_data, kUtf8Bom, 3) == 0 ? 3 : 0;
    }
    if (m_size < 2) return 0;
    const bool le = m_data[0] == 0xFF && m_data[1] == 0xFE;
    const bool be = m_data[0] == 0xFE && m_data[1] == 0xFF;
    return (m_unit == LineUnit::Utf16LE && le) || (m_unit == LineUnit::Utf16BE && be) ? 2 : 0;
}

namespace {

// Where the line starting at pos ends (the terminator not included) and where the next starts.
void scanLine(const uint8_t* d, size_t size, size_t pos, ro_mmfile::LineUnit unit, size_t& end, size_t& next) {
    if (unit == ro_mmfile::LineUnit::Byte) {
        // Callers pass pos below size, so the remaining length cannot wrap around.
        const void* lf = std::memchr(d + pos, '\n', size - pos);
        if (!lf) {
            end = next = size;
        } else {
            end = static_cast<size_t>(static_cast<const uint8_t*>(lf) - d);
            next = end + 1;
        }
        // For "ab\r\n" the line feed is at 3, so end becomes 2 and next 4.
        if (end > pos && d[end - 1] == '\r') --end;
        return;
    }
    const bool le = unit == ro_mmfile::LineUnit::Utf16LE;
    auto unitAt = [&](size_t i) -> unsigned { return le ? d[i] | (d[i + 1] << 8) : (d[i] << 8) | d[i + 1]; };
    // Steps of two compare whole units, so a 0x0A that is just half of another character does not
    // end a line.
    size_t i = pos;
    while (i + 1 < size && unitAt(i) != 0x0A) i += 2;
    if (i + 1 >= size) {
        end = next = size;
    } else {
        end = i;
        next = i + 2;
    }
    if (end >= pos + 2 && unitAt(end - 2) == 0x0D) end -= 2;
}

}  // namespace

size_t ro_mmfile::lineCount() {
    if (m_linesCounted) return m_lines;
    size_t lines = 0;
    // A final line feed opens no further line: "a\nb\n" counts as two.
    for (size_t pos = lineStart(), end, next; pos < m_size; pos = next) {
        scanLine(m_data, m_size, pos, m_unit, end, next);
        ++lines;
    }
    m_lines = lines;
    m_linesCounted = true;
    return lines;
}

SdkError ro_mmfile::readLine(const uint8_t*& line, size_t& length) {
    if (!m_open) return err::kNotOpened;
    // An empty view ends up here at once, as cursor and size are both 0.
    if (m_cursor >= m_size) return err::kEndOfData;
    size_t end, next;
    scanLine(m_data, m_size, m_cursor, m_unit, end, next);
    line = m_data + m_cursor;
    length = end - m_cursor;
    m_cursor = next;
    return err::kOk;
}

void ro_mmfile::setReadAtBegin() { m_cursor = lineStart(); }

}  // namespace utils
