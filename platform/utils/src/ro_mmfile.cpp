// Read-only file mapping over mmap(2).
#include "utils/ro_mmfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace utils {

SdkError ro_mmfile::open(const path& file, size_t length, size_t offset) {
    close();
    int fd = ::open(file.getPathA().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return err::kNotOpened;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return err::kNotOpened;
    }
    const size_t fileSize = static_cast<size_t>(st.st_size);
    if (offset > fileSize) {
        ::close(fd);
        return err::kOutOfRange;
    }
    const size_t available = fileSize - offset;
    const size_t wanted = length < available ? length : available;
    if (wanted == 0) {
        // mmap refuses a zero length; an empty view needs no mapping.
        ::close(fd);
        m_open = true;
        return err::kOk;
    }
    // mmap wants a page-aligned offset; map from the page start and skip the head.
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t aligned = offset - offset % page;
    const size_t head = offset - aligned;
    void* map = ::mmap(nullptr, wanted + head, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(aligned));
    ::close(fd);  // the mapping keeps the file
    if (map == MAP_FAILED) return err::kNotOpened;
    m_map = map;
    m_mapLength = wanted + head;
    m_data = static_cast<const uint8_t*>(map) + head;
    m_size = wanted;
    m_open = true;
    return err::kOk;
}

void ro_mmfile::close() {
    if (m_map) ::munmap(m_map, m_mapLength);
    m_map = nullptr;
    m_mapLength = 0;
    m_data = nullptr;
    m_size = 0;
    m_open = false;
}

}  // namespace utils
