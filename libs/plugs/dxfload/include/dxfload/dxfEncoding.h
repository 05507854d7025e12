// Which character set a drawing's text is in, and its conversion to the UTF-8 that the
// importer reads. UTF-8 bytes are read as they are (drawings of release 2007 on always are);
// other files by the code page their header names ($DWGCODEPAGE), then by what the bytes look
// like: a double-byte guess of the detector, else GBK when the bytes read as GBK, else the
// detector's single-byte guess.
#pragma once

#include <cstddef>
#include <string>

// The iconv name of a $DWGCODEPAGE value ("ANSI_1252" -> "CP1252", "ANSI_936" -> "GBK");
// empty for a name this table does not know.
std::string dxfCodePageCharset(const std::string& codePage);

// The value of $DWGCODEPAGE in the header section of the drawing at text (which ends the
// search at the header's end); empty when there is none.
std::string dxfHeaderCodePage(const char* text, size_t length);

struct DxfDecoded {
    std::string charset;  // what the bytes were read as ("UTF-8" when left as they are)
    std::string text;     // the converted text; empty when the bytes are read unconverted
    bool converted = false;
};

// Decides and converts. A file whose bytes no candidate converts is read unconverted.
DxfDecoded dxfDecode(const char* data, size_t length);
