// Spreadsheet cells: .xls through FreeXL; .xlsx unpacked with minizip and parsed with expat
// (workbook, its relations, shared strings and worksheets; inline strings included).
#include "utils/excelReader.h"

#include "utils/regularFile.h"

#include <expat.h>
#include <freexl.h>
#include <minizip/unzip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace utils {

namespace {

// Members of an .xlsx archive and the namespace-free element names read from them.
constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kWorkbookRels = "xl/_rels/workbook.xml.rels";
constexpr const char* kSharedStringsPart = "xl/sharedStrings.xml";
// Zip::read applies this limit to every part it unpacks, shared strings and workbook included. At
// 268435456 bytes it also keeps each size within the int that minizip returns and that parseXml
// hands to expat.
constexpr size_t kMaxPartSize = 256u << 20;  // a worksheet larger than this is refused
// The format's own limits; references beyond them are damaged cells.
constexpr long kMaxRows = 1048576;
constexpr size_t kMaxColumns = 16384;

// Each char goes through unsigned char first, because tolower has undefined behaviour for negative
// values other than EOF, and bytes of a non-ASCII file name can be negative.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Element name without its namespace prefix ("x:row" -> "row").
const char* localName(const char* name) {
    // The last colon counts, so a name without a prefix comes back unchanged. The result points
    // into the caller's string and lives no longer than it.
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Expat passes attributes as a null-terminated array of alternating names and values, hence the
// step of two. Prefixes are dropped before the comparison, so asking for "id" finds "r:id" but not
// "sheetId". Returns null when the attribute is absent, which callers must check before using it.
const char* attr(const char** atts, const char* name) {
    for (size_t i = 0; atts[i]; i += 2)
        if (std::strcmp(localName(atts[i]), name) == 0) return atts[i + 1];
    return nullptr;
}

// Owns one minizip handle for the length of a scope. The constructor cannot report a failed open,
// so callers test ok() before the first read().
class Zip {
public:
    explicit Zip(const std::string& file) : m_zip(unzOpen64(file.c_str())) {}
    ~Zip() {
        if (m_zip) unzClose(m_zip);
    }
    bool ok() const { return m_zip != nullptr; }
    // 0, kNotFound or kParserFailed.
    SdkError read(const std::string& member, std::string& out) {
        // A missing member gets its own code because open() accepts a workbook without shared
        // strings; every later failure means the member is there but unreadable.
        if (unzLocateFile(m_zip, member.c_str(), 0) != UNZ_OK) return err::kNotFound;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return err::kParserFailed;
        if (info.uncompressed_size > kMaxPartSize) return err::kParserFailed;
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) return err::kParserFailed;
        // The buffer takes the size the archive declares, and the read below must fill it exactly.
        // A member that unpacks to fewer bytes is refused, and so is one whose checksum fails on
        // closing.
        out.resize(static_cast<size_t>(info.uncompressed_size));
        // An empty member skips the read, since there is no first byte to point at, and then
        // passes the size test with n equal to 0.
        int n = out.empty() ? 0 : unzReadCurrentFile(m_zip, &out[0], static_cast<unsigned>(out.size()));
        int closeResult = unzCloseCurrentFile(m_zip);  // checks the CRC
        if (n < 0 || size_t(n) != out.size() || closeResult != UNZ_OK) return err::kParserFailed;
        return err::kOk;
    }

private:
    unzFile m_zip;
};

// Runs expat over a text with one handler object; false when the XML is malformed.
template <class Handler>
bool parseXml(const std::string& text, Handler& h) {
    // The handler needs start, end and text methods. Expat calls back through plain C functions,
    // so the captureless lambdas get the handler from the user data pointer and pass on element
    // names without their prefix.
    XML_Parser p = XML_ParserCreate(nullptr);
    if (!p) return false;
    XML_SetUserData(p, &h);
    XML_SetElementHandler(
        p, [](void* u, const char* n, const char** a) { static_cast<Handler*>(u)->start(localName(n), a); },
        [](void* u, const char* n) { static_cast<Handler*>(u)->end(localName(n)); });
    XML_SetCharacterDataHandler(p, [](void* u, const char* s, int len) { static_cast<Handler*>(u)->text(s, size_t(len)); });
    // The last argument marks the text as complete, so a document that breaks off before its root
    // element closes is reported as malformed. By then the handler may already hold partial
    // results, which callers have to drop.
    bool ok = XML_Parse(p, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(p);
    return ok;
}

// Collects the worksheets that open() later joins with RelsHandler::targets to find each one's
// archive member.
struct WorkbookHandler {
    std::vector<std::string> sheetIds;  // relation id of each worksheet, in workbook order
    void start(const char* n, const char** a) {
        if (std::strcmp(n, "sheet") == 0) {
            const char* id = attr(a, "id");
            // A sheet without a relation id still takes a slot, so positions keep matching the
            // workbook order. open() finds no target for it and leaves its part path empty, which
            // makes loadXlsxSheet fail for that index alone.
            sheetIds.push_back(id ? id : "");
        }
    }
    void end(const char*) {}
    void text(const char*, size_t) {}
};

// Maps relation ids to targets as written in the file; partPath turns them into member names. If
// an id occurs twice, the later target replaces the earlier one.
struct RelsHandler {
    std::map<std::string, std::string> targets;
    void start(const char* n, const char** a) {
        if (std::strcmp(n, "Relationship") == 0) {
            const char* id = attr(a, "Id");
            const char* target = attr(a, "Target");
            if (id && target) targets[id] = target;
        }
    }
    void end(const char*) {}
    void text(const char*, size_t) {}
};

// <si> holds either one <t> or rich-text runs <r><t>..</t></r>; phonetic runs (<rPh>) are no text.
struct SharedStringsHandler {
    std::vector<std::string> strings;
    bool inSi = false, inT = false;
    int phonetic = 0;
    void start(const char* n, const char**) {
        if (std::strcmp(n, "si") == 0) {
            inSi = true;
            // The entry is added on the opening tag, before any text is known, because cells refer
            // to strings by position. An <si> with no text must still count, or all later indexes
            // would shift by one.
            strings.emplace_back();
        } else if (std::strcmp(n, "rPh") == 0) {
            ++phonetic;
        } else if (std::strcmp(n, "t") == 0) {
            // Text is taken only inside an <si> and outside phonetic runs. Since <si> has already
            // added its entry, strings.back() in text() has an element to work on.
            inT = inSi && phonetic == 0;
        }
    }
    void end(const char* n) {
        if (std::strcmp(n, "si") == 0) inSi = false;
        else if (std::strcmp(n, "rPh") == 0) --phonetic;
        else if (std::strcmp(n, "t") == 0) inT = false;
    }
    void text(const char* s, size_t len) {
        // Appending joins the runs of a rich string, and also the pieces in which expat may
        // deliver a single text node. Runs "Net " and "weight" give "Net weight".
        if (inT) strings.back().append(s, len);
    }
};

// "BC12" -> column 54, row 11 (from 0); false for anything else.
bool parseCellRef(const char* ref, size_t& col, size_t& row) {
    size_t c = 0, r = 0;
    const char* p = ref;
    for (; std::isalpha(static_cast<unsigned char>(*p)); ++p) {
        // Letters are digits 1 to 26 in base 26, with no zero. For "BC", B gives 2 and C gives 2 *
        // 26 + 3 = 55, which becomes column 54 once counted from 0. Checking the limit after each
        // letter also stops a long run of letters from overflowing.
        c = c * 26 + size_t(std::toupper(static_cast<unsigned char>(*p)) - 'A' + 1);
        if (c > kMaxColumns) return false;
    }
    if (p == ref || !std::isdigit(static_cast<unsigned char>(*p))) return false;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        r = r * 10 + size_t(*p - '0');
        if (r > size_t(kMaxRows)) return false;
    }
    // Rows are numbered from 1 in the file, so "A0" is refused before the subtraction could wrap.
    // The outputs are written only on success, which lets the caller fall back to its own
    // position.
    if (*p != '\0' || r == 0) return false;
    col = c - 1;
    row = r - 1;
    return true;
}

// Turns the events of one worksheet into calls of put, one for each cell with text. The position
// fields carry over from cell to cell, while type, value and inlineText are reset when a <c>
// opens. The shared strings are held by reference and must outlive the handler.
struct SheetHandler {
    using Put = std::function<void(size_t, size_t, std::string)>;
    SheetHandler(const std::vector<std::string>& s, Put p) : shared(s), put(std::move(p)) {}

    const std::vector<std::string>& shared;
    Put put;
    // Position when a cell has no reference: after the previous one.
    size_t row = 0, nextCol = 0;
    bool rowSeen = false;
    // The cell being read.
    bool inCell = false, inV = false, inIsT = false, inIs = false;
    size_t col = 0, cellRow = 0;
    std::string type, value, inlineText;

    void start(const char* n, const char** a) {
        if (std::strcmp(n, "row") == 0) {
            const char* r = attr(a, "r");
            const long n = r ? std::atol(r) : 0;
            // A missing or out-of-range row number falls back to the row after the previous one,
            // or to row 0 when this is the first. After r="5" (row 4) a <row> without a number
            // becomes row 5.
            row = n >= 1 && n <= kMaxRows ? size_t(n - 1) : (rowSeen ? row + 1 : 0);
            rowSeen = true;
            nextCol = 0;
        } else if (std::strcmp(n, "c") == 0) {
            inCell = true;
            const char* r = attr(a, "r");
            // A usable reference decides both column and row, even if it disagrees with the
            // enclosing <row>. Otherwise the cell goes right after the previous one: behind C7
            // (column 2) it lands in column 3 of the current row.
            if (!r || !parseCellRef(r, col, cellRow)) {
                col = nextCol;
                cellRow = row;
            }
            nextCol = col + 1;
            const char* t = attr(a, "t");
            // A cell without a type attribute is a number in this format, so "n" is the default
            // and the stored text is used unchanged.
            type = t ? t : "n";
            value.clear();
            inlineText.clear();
        } else if (inCell && std::strcmp(n, "v") == 0) {
            inV = true;
        } else if (inCell && std::strcmp(n, "is") == 0) {
            inIs = true;
        } else if (inIs && std::strcmp(n, "t") == 0) {
            inIsT = true;
        }
    }
    void end(const char* n) {
        if (std::strcmp(n, "v") == 0) {
            inV = false;
        } else if (std::strcmp(n, "t") == 0) {
            inIsT = false;
        } else if (std::strcmp(n, "is") == 0) {
            inIs = false;
        } else if (std::strcmp(n, "c") == 0 && inCell) {
            // The text is put together here and not in text(), because expat may split a value
            // over several calls and only the closing tag shows that it is complete.
            inCell = false;
            std::string text;
            if (type == "s") {
                char* end = nullptr;
                // The value of an "s" cell is an index into the shared strings. It counts only if
                // it is all number and inside the list; with 10 strings, "3" gives the fourth,
                // while "10" or "3x" leaves the text empty.
                unsigned long idx = std::strtoul(value.c_str(), &end, 10);
                if (!value.empty() && *end == '\0' && idx < shared.size()) text = shared[idx];
            } else if (type == "inlineStr") {
                text = inlineText;
            } else if (type == "b") {
                text = value == "1" ? "TRUE" : "FALSE";
            } else {
                text = value;  // numbers, formula strings and errors as stored
            }
            // Empty cells are not stored. The readers return an empty string for positions that
            // were never filled, so callers see no difference.
            if (!text.empty()) put(col, cellRow, std::move(text));
        }
    }
    void text(const char* s, size_t len) {
        if (inV) value.append(s, len);
        else if (inIsT) inlineText.append(s, len);
    }
};

// A worksheet target is relative to xl/ unless it starts with "/".
std::string partPath(const std::string& target) {
    // Archive members have no leading slash. "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet1.xml" only loses its slash.
    if (!target.empty() && target[0] == '/') return target.substr(1);
    return "xl/" + target;
}

std::string numberText(double v) {
    char buf[64];
    // Fifteen significant digits hide the rounding noise of a double: 0.1 + 0.2 prints as 0.3, and
    // 3.0 prints as 3.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace

// Picks the format by extension, gathers what is needed to find the sheets, then loads the first
// one. Each failure after the descriptor is stored runs close(), so a failed open leaves the
// reader closed and empty. A file that was open before is given up even if the new one is refused.
SdkError ExcelReader::open(const path& file, const std::string&) {
    close();
    const std::string name = file.getPathA();
    const std::string lname = lower(name);
    auto endsWith = [&](const char* ext) {
        size_t n = std::strlen(ext);
        return lname.size() >= n && lname.compare(lname.size() - n, n, ext) == 0;
    };
    Format format = endsWith(".xlsx") ? Format::Xlsx : endsWith(".xls") ? Format::Xls : Format::None;
    if (format == Format::None) return err::kNotSupported;

    // Open once, check it is a regular file, and let the parsers open that very file through
    // its descriptor: a FIFO or a device never reaches them, and no rename can slip in between.
    const int fd = openRegularFile(name.c_str());
    if (fd < 0) return err::kNotOpened;
    m_fd = fd;
    // This path works only while m_fd stays open. Every sheet load opens the file again through
    // it, so the descriptor has to be kept until close().
    m_file = "/proc/self/fd/" + std::to_string(fd);
    m_format = format;

    if (format == Format::Xls) {
        const void* h = nullptr;
        // This open reads only the workbook's properties, enough for the sheet count and the
        // password flag; loadXlsSheet opens the file in full. FreeXL may set the handle even on
        // failure, so it is closed in that case too.
        if (freexl_open_info(m_file.c_str(), &h) != FREEXL_OK) {
            if (h) freexl_close(h);
            close();
            return err::kParserFailed;
        }
        unsigned int count = 0, password = 0;
        freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count);
        freexl_get_info(h, FREEXL_BIFF_PASSWORD, &password);
        freexl_close(h);
        if (password == FREEXL_BIFF_OBFUSCATED) {
            close();
            return err::kNotSupported;
        }
        m_sheetCount = count;
    } else {
        Zip zip(m_file);
        std::string workbook, rels, shared;
        if (!zip.ok() || zip.read(kWorkbookPart, workbook) != 0 || zip.read(kWorkbookRels, rels) != 0) {
            close();
            return err::kParserFailed;
        }
        WorkbookHandler wb;
        RelsHandler rh;
        if (!parseXml(workbook, wb) || !parseXml(rels, rh)) {
            close();
            return err::kParserFailed;
        }
        for (const std::string& id : wb.sheetIds) {
            auto it = rh.targets.find(id);
            // An unresolved relation leaves an empty path and does not fail the open, so the other
            // sheets stay reachable under their own indexes.
            m_sheetParts.push_back(it == rh.targets.end() ? std::string() : partPath(it->second));
        }
        // No shared strings is a workbook with numbers or inline strings only.
        SdkError e = zip.read(kSharedStringsPart, shared);
        if (e == 0) {
            SharedStringsHandler sh;
            if (!parseXml(shared, sh)) {
                close();
                return err::kParserFailed;
            }
            m_sharedStrings = std::move(sh.strings);
        } else if (e != err::kNotFound) {
            close();
            return e;
        }
        m_sheetCount = m_sheetParts.size();
    }
    // Must be set before the call below, since setActiveWorksheet refuses to work on a reader that
    // is not open. A workbook without sheets opens successfully and has no cells.
    m_open = true;
    if (m_sheetCount > 0) {
        if (SdkError e = setActiveWorksheet(0)) {
            close();
            return e;
        }
    }
    return err::kOk;
}

void ExcelReader::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_file.clear();
    m_open = false;
    m_format = Format::None;
    m_sheetCount = 0;
    m_sharedStrings.clear();
    m_sheetParts.clear();
    m_columns.clear();
}

// Drops the cells of the previous sheet before loading, so only one sheet is in memory at a time.
// If the load fails, the old cells are gone while the reader stays open for another index.
SdkError ExcelReader::setActiveWorksheet(size_t index) {
    if (!m_open) return err::kNotOpened;
    if (index >= m_sheetCount) return err::kOutOfRange;
    m_columns.clear();
    return m_format == Format::Xls ? loadXlsSheet(index) : loadXlsxSheet(index);
}

// Cells are stored by column, and each column is only as long as its last filled row. Writing
// column 2, row 4 into an empty table makes three columns, the first two empty and the third with
// five entries. A second write to a position replaces the first.
void ExcelReader::putCell(size_t col, size_t row, std::string text) {
    if (col >= m_columns.size()) m_columns.resize(col + 1);
    auto& column = m_columns[col];
    if (row >= column.size()) column.resize(row + 1);
    column[row] = std::move(text);
}

SdkError ExcelReader::loadXlsSheet(size_t index) {
    const void* h = nullptr;
    if (freexl_open(m_file.c_str(), &h) != FREEXL_OK) {
        if (h) freexl_close(h);
        return err::kParserFailed;
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    SdkError result = err::kOk;
    if (freexl_select_active_worksheet(h, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) {
        result = err::kParserFailed;
    }
    // A failed selection or dimension query skips the loop through the result test, so the handle
    // is still closed at the single exit below.
    for (unsigned int r = 0; result == 0 && r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
            switch (v.type) {
            case FREEXL_CELL_INT: putCell(c, r, std::to_string(v.value.int_value)); break;
            case FREEXL_CELL_DOUBLE: putCell(c, r, numberText(v.value.double_value)); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                // FreeXL gives these kinds as text, dates and times included. The text belongs to
                // the handle, so putCell has to receive its own std::string copy before
                // freexl_close.
                if (v.value.text_value && *v.value.text_value) putCell(c, r, v.value.text_value);
                break;
            default: break;
            }
        }
    }
    freexl_close(h);
    return result;
}

SdkError ExcelReader::loadXlsxSheet(size_t index) {
    if (m_sheetParts[index].empty()) return err::kParserFailed;
    Zip zip(m_file);
    std::string xml;
    if (!zip.ok()) return err::kParserFailed;
    // A part named by the relations but absent from the archive means a damaged workbook, so "not
    // found" is reported as a parser failure.
    if (SdkError e = zip.read(m_sheetParts[index], xml)) return e == err::kNotFound ? err::kParserFailed : e;
    SheetHandler h(m_sharedStrings, [this](size_t c, size_t r, std::string t) { putCell(c, r, std::move(t)); });
    if (!parseXml(xml, h)) {
        // Cells stored before the XML error are dropped, so a damaged sheet shows as empty and not
        // as half read.
        m_columns.clear();
        return err::kParserFailed;
    }
    return err::kOk;
}

// Counts up to the last cell with text; empty cells between filled ones are included. A column
// holding "a", "", "b", "" gives 3, and a column beyond the table gives 0.
size_t ExcelReader::colRowCount(size_t col) const {
    if (col >= m_columns.size()) return 0;
    const auto& column = m_columns[col];
    size_t n = column.size();
    while (n > 0 && column[n - 1].empty()) --n;
    return n;
}

std::string ExcelReader::cellContent(size_t col, size_t row) const {
    if (col >= m_columns.size() || row >= m_columns[col].size()) return std::string();
    return m_columns[col][row];
}

}  // namespace utils
