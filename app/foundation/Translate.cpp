// The catalogue's tables. Source texts are marked for the translation tools in the context
// "Translate" and translated when they are asked for.
#include "Translate.h"

#include "CApp.h"
#include "iniConfig.h"
#include "themeResources.h"

#include <QCoreApplication>

namespace {

// One row of a fixed table: a number and the text that stands for it. The tables are plain arrays
// searched by find(), so rows need no order and gaps between codes are allowed. Both members are
// constants known at compile time, which lets the tables sit in read-only storage and be read
// without any set-up call.
struct CodeText {
    // Compared as a whole int. Callers whose values carry further bits above the low byte reduce
    // them with lowByte() before the search.
    int code;
    // Points at a string literal, so nothing owns or frees it. In the translated tables this is
    // the source text and also the key of the catalogue: editing a spelling here detaches the
    // existing translations until the catalogue carries the new text. The barcode names and icon
    // files use the same field without translation.
    const char* text;
};

// Must stay equal to the context written in each QT_TRANSLATE_NOOP mark. The marks repeat the
// literal because the extraction tool reads the source text and cannot follow a constant. With a
// different value here the lookup would find no entry and the source text would be shown.
constexpr const char* kContext = "Translate";

// Translates a table text at the moment of the call, so a language switched at run time takes
// effect at the next request, while strings handed out earlier keep their old wording.
QString translated(const char* source)
{
    // Returns the source text itself when no installed translator knows it, so a missing
    // translation shows the table's wording and not an empty string.
    return QCoreApplication::translate(kContext, source);
}

// Taking the table by reference to an array lets the compiler deduce its length, so rows can be
// added without touching a count. A plain pointer does not match this parameter, which rules out
// passing a table whose length is lost.
template <size_t N>
const char* find(const CodeText (&table)[N], int code)
{
    // Linear search from the top. The tables are short and serve display texts, so they need not
    // be kept sorted; new rows may go wherever they read best.
    for (const CodeText& entry : table) {
        // The first match wins. If a code were entered twice, the later row would be dead, so
        // check for an existing row before adding one.
        if (entry.code == code)
            return entry.text;
    }
    // A miss is reported as null and not as a text, because the callers treat it differently:
    // lookup() builds a numbered fallback, markStateString() gives an empty string, the port
    // conflict methods use a general message and barcodeTypeNameString() uses the caller's text.
    return nullptr;
}

// The translated entry for code, or the fallback with the code in decimal.
template <size_t N>
QString lookup(const CodeText (&table)[N], int code, const char* fallback)
{
    // Only the found text goes through the translation; it is returned without arg(), so a percent
    // sign in a table text or its translation stays as it is.
    if (const char* text = find(table, code))
        return translated(text);
    // The fallback must contain %1, or the code would be lost from the result. It is not
    // translated and must be Latin-1. For example, laserTypeString(2) finds no row and gives
    // "[Laser]2".
    return QString::fromLatin1(fallback).arg(code);
}

// Enumerations stored in one byte: only the low byte picks the entry.
int lowByte(int code)
{
    // Drops everything above bit 7: 0x0107 becomes 7. The result is always 0 to 255, so a negative
    // code cannot match a negative row: -1 becomes 255. Callers apply this before lookup(), hence
    // a fallback also shows the reduced number and not the original one.
    return code & 0xFF;
}

// ---- small value tables -------------------------------------------------------

const CodeText kLaserTypes[] = {
    {1, QT_TRANSLATE_NOOP("Translate", "YAG Laser")},
    {3, QT_TRANSLATE_NOOP("Translate", "Mopa Laser")},
    {6, QT_TRANSLATE_NOOP("Translate", "QCW Laser")},
};

// Matched on the whole value; 3 or a negative number falls through to "Undefined:%1".
const CodeText kLaserMoTypes[] = {
    {0, QT_TRANSLATE_NOOP("Translate", "None Leak")},
    {1, QT_TRANSLATE_NOOP("Translate", "Laser Leak")},
    {2, QT_TRANSLATE_NOOP("Translate", "Once Leak")},
};

// Codes run from 0 without a gap; the first unknown one, 3, shows as "[WobbleType] 3".
const CodeText kWobbleTypes[] = {
    {0, QT_TRANSLATE_NOOP("Translate", "Wheel line")},
    {1, QT_TRANSLATE_NOOP("Translate", "Sine line")},
    {2, QT_TRANSLATE_NOOP("Translate", "Ellipse")},
};

// Codes 2 to 5 go round the corners clockwise, starting at the left top. Keep the numbers with
// their texts if rows are moved, since the code and not the row position selects the text.
const CodeText kGalvoGotoTypes[] = {
    {0, QT_TRANSLATE_NOOP("Translate", "No move")},
    {1, QT_TRANSLATE_NOOP("Translate", "Center")},
    {2, QT_TRANSLATE_NOOP("Translate", "Left top")},
    {3, QT_TRANSLATE_NOOP("Translate", "Right top")},
    {4, QT_TRANSLATE_NOOP("Translate", "Right bottom")},
    {5, QT_TRANSLATE_NOOP("Translate", "Left bottom")},
    {6, QT_TRANSLATE_NOOP("Translate", "Specify location")},
};

// Searched with the low byte only, so a type carrying flags in higher bits still gets its name:
// 0x0107 gives "Text". Codes 0, 17 to 19 and 21 have no row and show as a number, such as
// "[ShapeType] 17". A new row needs a code of at most 255, otherwise the masked value can never
// equal it.
const CodeText kShapeTypes[] = {
    {1, QT_TRANSLATE_NOOP("Translate", "Circle")},     {2, QT_TRANSLATE_NOOP("Translate", "Bezier")},
    {3, QT_TRANSLATE_NOOP("Translate", "Ellispe")},    {4, QT_TRANSLATE_NOOP("Translate", "Polyline")},
    {5, QT_TRANSLATE_NOOP("Translate", "Rectangle")},  {6, QT_TRANSLATE_NOOP("Translate", "Polygon")},
    {7, QT_TRANSLATE_NOOP("Translate", "Text")},       {8, QT_TRANSLATE_NOOP("Translate", "Barcode")},
    {9, QT_TRANSLATE_NOOP("Translate", "QRcode")},     {10, QT_TRANSLATE_NOOP("Translate", "Lemniscate")},
    {11, QT_TRANSLATE_NOOP("Translate", "Image")},     {12, QT_TRANSLATE_NOOP("Translate", "Input")},
    {13, QT_TRANSLATE_NOOP("Translate", "Output")},    {14, QT_TRANSLATE_NOOP("Translate", "Timer")},
    {15, QT_TRANSLATE_NOOP("Translate", "Axis")},      {16, QT_TRANSLATE_NOOP("Translate", "Spiral")},
    {20, QT_TRANSLATE_NOOP("Translate", "Point")},     {22, QT_TRANSLATE_NOOP("Translate", "Group")},
};

// Also searched with the low byte, so codes here must stay within 0 to 255. Zero is a real entry,
// not a marker for "unset".
const CodeText kFontTypes[] = {
    {0, QT_TRANSLATE_NOOP("Translate", "TrueType Font")},
    {1, QT_TRANSLATE_NOOP("Translate", "SingleType Font")},
    {2, QT_TRANSLATE_NOOP("Translate", "Bitmap Font")},
    {3, QT_TRANSLATE_NOOP("Translate", "Custom Font")},
};

// Low byte again. There is no row for 0, 9 or 10; 9 shows as "Variant-9". Keyboard stands at 11,
// so do not derive a code from the row position.
const CodeText kVariantTypes[] = {
    {1, QT_TRANSLATE_NOOP("Translate", "Fixed Text")}, {2, QT_TRANSLATE_NOOP("Translate", "Sequence")},
    {3, QT_TRANSLATE_NOOP("Translate", "Date")},       {4, QT_TRANSLATE_NOOP("Translate", "Time")},
    {5, QT_TRANSLATE_NOOP("Translate", "Shift")},      {6, QT_TRANSLATE_NOOP("Translate", "Socket")},
    {7, QT_TRANSLATE_NOOP("Translate", "Serial")},     {8, QT_TRANSLATE_NOOP("Translate", "File")},
    {11, QT_TRANSLATE_NOOP("Translate", "Keyboard")},
};

// Each code is a single bit, yet the search compares for equality and does not test bits. A
// combined mask therefore has no name: 0x1 gives "Add" and 0x2 gives "Remove", but 0x3 gives
// "NodeEdit-3". To describe a mask, a caller has to ask for one bit at a time. Bits reach up to
// 0x1000, so this table must not be searched through lowByte().
const CodeText kNodeEditTypes[] = {
    {0x1, QT_TRANSLATE_NOOP("Translate", "Add")},
    {0x2, QT_TRANSLATE_NOOP("Translate", "Remove")},
    {0x4, QT_TRANSLATE_NOOP("Translate", "Fusion")},
    {0x8, QT_TRANSLATE_NOOP("Translate", "Separate")},
    {0x10, QT_TRANSLATE_NOOP("Translate", "Convert to line")},
    {0x20, QT_TRANSLATE_NOOP("Translate", "Convert to arc")},
    {0x40, QT_TRANSLATE_NOOP("Translate", "Convert to bezier")},
    {0x80, QT_TRANSLATE_NOOP("Translate", "Sharp transition")},
    {0x100, QT_TRANSLATE_NOOP("Translate", "Smooth transition")},
    {0x200, QT_TRANSLATE_NOOP("Translate", "Symmetry transition")},
    {0x400, QT_TRANSLATE_NOOP("Translate", "Direction reverse")},
    {0x800, QT_TRANSLATE_NOOP("Translate", "Closed")},
    {0x1000, QT_TRANSLATE_NOOP("Translate", "Align")},
};

// Single bits plus 0, which has a text of its own, "Cancel". As with the node edit flags, a
// combination such as 0x3 matches no row and falls back to its number.
const CodeText kControlPointActs[] = {
    {0, QT_TRANSLATE_NOOP("Translate", "Cancel")},
    {0x1, QT_TRANSLATE_NOOP("Translate", "Remove Node")},
    {0x2, QT_TRANSLATE_NOOP("Translate", "Add Node")},
    {0x4, QT_TRANSLATE_NOOP("Translate", "Move Here")},
    {0x8, QT_TRANSLATE_NOOP("Translate", "Move XY Here")},
    {0x10, QT_TRANSLATE_NOOP("Translate", "Synchronize Position")},
    {0x20, QT_TRANSLATE_NOOP("Translate", "Synchronize Z")},
};

// Single bits, one per tool area, compared for equality; a mask of several areas such as 0x3 gives
// the fallback "View3". The highest bit, 0x100, lies above the low byte, so the whole value has to
// be searched.
const CodeText kMainViews[] = {
    {0x1, QT_TRANSLATE_NOOP("Translate", "File tool")},
    {0x2, QT_TRANSLATE_NOOP("Translate", "View tool")},
    {0x4, QT_TRANSLATE_NOOP("Translate", "Align tool")},
    {0x8, QT_TRANSLATE_NOOP("Translate", "Edit tool")},
    {0x10, QT_TRANSLATE_NOOP("Translate", "Draw tool")},
    {0x20, QT_TRANSLATE_NOOP("Translate", "Object list tool")},
    {0x40, QT_TRANSLATE_NOOP("Translate", "Object property tool")},
    {0x80, QT_TRANSLATE_NOOP("Translate", "Pen tool")},
    {0x100, QT_TRANSLATE_NOOP("Translate", "Control tool")},
};

// Searched with the low byte: 0x0102 is looked up as 2 and gives "Circle". Codes are contiguous
// from 0 to 8, and 9 gives "Mbar mode9".
const CodeText kQrcodeModes[] = {
    {0, QT_TRANSLATE_NOOP("Translate", "Rectangle")},     {1, QT_TRANSLATE_NOOP("Translate", "Dot")},
    {2, QT_TRANSLATE_NOOP("Translate", "Circle")},        {3, QT_TRANSLATE_NOOP("Translate", "Line")},
    {4, QT_TRANSLATE_NOOP("Translate", "Bitmap")},        {5, QT_TRANSLATE_NOOP("Translate", "Arcuate")},
    {6, QT_TRANSLATE_NOOP("Translate", "Retrogression")}, {7, QT_TRANSLATE_NOOP("Translate", "Dashline")},
    {8, QT_TRANSLATE_NOOP("Translate", "Fill")},
};

// The one table here with a negative code. It must be searched with the unmasked value, because
// lowByte(-1) is 255 and would miss the first row. A state outside -1 to 6 has no text at all, see
// markStateString().
const CodeText kMarkStates[] = {
    {-1, QT_TRANSLATE_NOOP("Translate", "Invalid status")},
    {0, QT_TRANSLATE_NOOP("Translate", "Ready status")},
    {1, QT_TRANSLATE_NOOP("Translate", "Prepare to exit")},
    {2, QT_TRANSLATE_NOOP("Translate", "Prepare for marking")},
    {3, QT_TRANSLATE_NOOP("Translate", "Waiting for marking")},
    {4, QT_TRANSLATE_NOOP("Translate", "Marking pause status")},
    {5, QT_TRANSLATE_NOOP("Translate", "Marking in progress...")},
    {6, QT_TRANSLATE_NOOP("Translate", "preview in progress...")},
};

// Zero is success, so the text is a result message and not always an error. The whole code is
// compared: 259 (0x103) is unknown here and is shown as a number, while the FPGA table below would
// read it as 3.
const CodeText kUpgradeAppErrors[] = {
    {0, QT_TRANSLATE_NOOP("Translate", "Operation succeeded")},
    {1, QT_TRANSLATE_NOOP("Translate", "Wrong parameter")},
    {2, QT_TRANSLATE_NOOP("Translate", "Upgrade file not found")},
    {3, QT_TRANSLATE_NOOP("Translate", "The file is not applicable to this platform")},
    {4, QT_TRANSLATE_NOOP("Translate", "Backup failed")},
    {5, QT_TRANSLATE_NOOP("Translate", "Failed to execute script")},
    {6, QT_TRANSLATE_NOOP("Translate", "Upgrade file copy failed")},
    {7, QT_TRANSLATE_NOOP("Translate", "Upgrade file decompression failed")},
};

// Searched with the low byte, so 0x103 is read as 3, "File open failed". Row 0 is success. Code 18
// is itself a listed "Undefined error"; a low byte of 19 or more is not in the table and gives the
// numbered fallback.
const CodeText kUpgradeFpgaErrors[] = {
    {0, QT_TRANSLATE_NOOP("Translate", "Operation succeeded")},
    {1, QT_TRANSLATE_NOOP("Translate", "Uninitialized read write function")},
    {2, QT_TRANSLATE_NOOP("Translate", "Protocol type not initialized")},
    {3, QT_TRANSLATE_NOOP("Translate", "File open failed")},
    {4, QT_TRANSLATE_NOOP("Translate", "File parsing failed")},
    {5, QT_TRANSLATE_NOOP("Translate", "Parameter abnormality")},
    {6, QT_TRANSLATE_NOOP("Translate", "Communication abnormality")},
    {7, QT_TRANSLATE_NOOP("Translate", "FPGA cannot switch to BOOT mode")},
    {8, QT_TRANSLATE_NOOP("Translate", "FPGA cannot switch to APP mode")},
    {9, QT_TRANSLATE_NOOP("Translate", "Waiting for FPGA idle timeout")},
    {10, QT_TRANSLATE_NOOP("Translate", "No FPGA version information available")},
    {11, QT_TRANSLATE_NOOP("Translate", "Binding failed")},
    {12, QT_TRANSLATE_NOOP("Translate", "Failed to query board network information")},
    {13, QT_TRANSLATE_NOOP("Translate", "External configuration reset setting")},
    {14, QT_TRANSLATE_NOOP("Translate", "Application CRC verification error")},
    {15, QT_TRANSLATE_NOOP("Translate", "NSTATUS set by external device due to error")},
    {16, QT_TRANSLATE_NOOP("Translate", "User watchdog timer timeout, application does not include update module")},
    {17, QT_TRANSLATE_NOOP("Translate", "Configuration reset triggered from logical array")},
    {18, QT_TRANSLATE_NOOP("Translate", "Undefined error")},
};

// Names the signal that already uses an input port. Ports outside 0 to 4 get the general message
// below, so a new signal without a row still yields a readable text.
const CodeText kInputPortConflicts[] = {
    {0, QT_TRANSLATE_NOOP("Translate", "Conflicting with door input port")},
    {1, QT_TRANSLATE_NOOP("Translate", "Conflict with marking pause input port")},
    {2, QT_TRANSLATE_NOOP("Translate", "Conflict with laser ready input port")},
    {3, QT_TRANSLATE_NOOP("Translate", "Conflict with red light input port")},
    {4, QT_TRANSLATE_NOOP("Translate", "Conflict with start marking input port")},
};
// The source text itself is Chinese, so this is the key under which a translation has to be
// entered. Without a translation for the current language it appears as written here. It is stored
// as UTF-8, which is how tr() reads source texts.
const char* const kOtherInputConflict = QT_TRANSLATE_NOOP("Translate", "与其他输入信号冲突");

// Counterpart of the input table for output ports, with its own numbering: 1 means laser ready
// here but marking pause there. Codes outside 0 to 8 get the general output message.
const CodeText kOutputPortConflicts[] = {
    {0, QT_TRANSLATE_NOOP("Translate", "Conflict with stop marking output port")},
    {1, QT_TRANSLATE_NOOP("Translate", "Conflict with laser ready output port")},
    {2, QT_TRANSLATE_NOOP("Translate", "Conflict with laser power output port")},
    {3, QT_TRANSLATE_NOOP("Translate", "Conflict with red light output port")},
    {4, QT_TRANSLATE_NOOP("Translate", "Conflict with marking output port")},
    {5, QT_TRANSLATE_NOOP("Translate", "Conflict with marking end output port")},
    {6, QT_TRANSLATE_NOOP("Translate", "Conflict with laser alarm output port")},
    {7, QT_TRANSLATE_NOOP("Translate", "Conflict with laser source output port")},
    {8, QT_TRANSLATE_NOOP("Translate", "Conflict with focus output port")},
};
// Shown as written in every language.
const char* const kOtherOutputConflict = "与其他输出信号冲突";

// ---- main actions and shortcut keys --------------------------------------------

const CodeText kMainActs[] = {
    {1, QT_TRANSLATE_NOOP("Translate", "New file")},
    {2, QT_TRANSLATE_NOOP("Translate", "Open file")},
    {3, QT_TRANSLATE_NOOP("Translate", "Save file")},
    {4, QT_TRANSLATE_NOOP("Translate", "SaveAs file")},
    {5, QT_TRANSLATE_NOOP("Translate", "File manage")},
    {6, QT_TRANSLATE_NOOP("Translate", "Close file")},
    {7, QT_TRANSLATE_NOOP("Translate", "Recently used")},
    {8, QT_TRANSLATE_NOOP("Translate", "Print")},
    {9, QT_TRANSLATE_NOOP("Translate", "Data source")},
    {10, QT_TRANSLATE_NOOP("Translate", "System Reboot")},
    {11, QT_TRANSLATE_NOOP("Translate", "Power off")},
    {12, QT_TRANSLATE_NOOP("Translate", "Cut")},
    {13, QT_TRANSLATE_NOOP("Translate", "Copy")},
    {14, QT_TRANSLATE_NOOP("Translate", "Paste")},
    {15, QT_TRANSLATE_NOOP("Translate", "Redo")},
    {16, QT_TRANSLATE_NOOP("Translate", "Undo")},
    {17, QT_TRANSLATE_NOOP("Translate", "Combine")},
    {18, QT_TRANSLATE_NOOP("Translate", "Split")},
    {19, QT_TRANSLATE_NOOP("Translate", "Group")},
    {20, QT_TRANSLATE_NOOP("Translate", "UnGroup")},
    {21, QT_TRANSLATE_NOOP("Translate", "Fill")},
    {22, QT_TRANSLATE_NOOP("Translate", "Sort")},
    {23, QT_TRANSLATE_NOOP("Translate", "Show")},
    {24, QT_TRANSLATE_NOOP("Translate", "Hide")},
    {25, QT_TRANSLATE_NOOP("Translate", "Conver to beizer")},
    {26, QT_TRANSLATE_NOOP("Translate", "Convert to dotline")},
    {27, QT_TRANSLATE_NOOP("Translate", "Split text")},
    {28, QT_TRANSLATE_NOOP("Translate", "Offset")},
    {29, QT_TRANSLATE_NOOP("Translate", "Array")},
    {31, QT_TRANSLATE_NOOP("Translate", "Transform")},
    {32, QT_TRANSLATE_NOOP("Translate", "Model")},
    {33, QT_TRANSLATE_NOOP("Translate", "Trim")},
    {34, QT_TRANSLATE_NOOP("Translate", "Remove intersecitons")},
    {35, QT_TRANSLATE_NOOP("Translate", "Auto connect")},
    {36, QT_TRANSLATE_NOOP("Translate", "Serial number increase")},
    {37, QT_TRANSLATE_NOOP("Translate", "Serial number decrease")},
    {38, QT_TRANSLATE_NOOP("Translate", "Serial number reset")},
    {39, QT_TRANSLATE_NOOP("Translate", "Sql data reset")},
    {40, QT_TRANSLATE_NOOP("Translate", "Change text")},
    {41, QT_TRANSLATE_NOOP("Translate", "Select all")},
    {42, QT_TRANSLATE_NOOP("Translate", "Reverse selection")},
    {43, QT_TRANSLATE_NOOP("Translate", "Remove selection")},
    {44, QT_TRANSLATE_NOOP("Translate", "Select graphic by pen number")},
    {45, QT_TRANSLATE_NOOP("Translate", "Lock selection")},
    {46, QT_TRANSLATE_NOOP("Translate", "Unlock selection")},
    {47, QT_TRANSLATE_NOOP("Translate", "Unlock all")},
    {48, QT_TRANSLATE_NOOP("Translate", "Move Shape to Origin")},
    {49, QT_TRANSLATE_NOOP("Translate", "Horizontal mirror")},
    {50, QT_TRANSLATE_NOOP("Translate", "Vertical mirror")},
    {51, QT_TRANSLATE_NOOP("Translate", "Show or hide paths")},
    {52, QT_TRANSLATE_NOOP("Translate", "Zoom in")},
    {53, QT_TRANSLATE_NOOP("Translate", "Zoom out")},
    {54, QT_TRANSLATE_NOOP("Translate", "View workspace")},
    {55, QT_TRANSLATE_NOOP("Translate", "View selected objects in maximum view")},
    {56, QT_TRANSLATE_NOOP("Translate", "View all objects in maximum view")},
    {57, QT_TRANSLATE_NOOP("Translate", "Align left")},
    {58, QT_TRANSLATE_NOOP("Translate", "Align right")},
    {59, QT_TRANSLATE_NOOP("Translate", "Align top")},
    {60, QT_TRANSLATE_NOOP("Translate", "Align bottom")},
    {61, QT_TRANSLATE_NOOP("Translate", "Align center")},
    {62, QT_TRANSLATE_NOOP("Translate", "Vertical distribution")},
    {63, QT_TRANSLATE_NOOP("Translate", "Horizontal distribution")},
    {64, QT_TRANSLATE_NOOP("Translate", "Vertical alignment")},
    {65, QT_TRANSLATE_NOOP("Translate", "Horizontal alignment")},
    {66, QT_TRANSLATE_NOOP("Translate", "Arrange from the bottom left corner upwards")},
    {67, QT_TRANSLATE_NOOP("Translate", "Arrange from the top right corner downwards")},
    {68, QT_TRANSLATE_NOOP("Translate", "Arrange from the top right corner to the left")},
    {69, QT_TRANSLATE_NOOP("Translate", "Arrange from the bottom left corner to the right")},
    {70, QT_TRANSLATE_NOOP("Translate", "Rotation and motion test")},
    {71, QT_TRANSLATE_NOOP("Translate", "Rotation angle mark")},
    {72, QT_TRANSLATE_NOOP("Translate", "Rotation divide mark")},
    {73, QT_TRANSLATE_NOOP("Translate", "Rotation text mark")},
    {75, QT_TRANSLATE_NOOP("Translate", "ring mark")},
    {76, QT_TRANSLATE_NOOP("Translate", "super ruler mark")},
    {77, QT_TRANSLATE_NOOP("Translate", "multifile mark")},
    {78, QT_TRANSLATE_NOOP("Translate", "project mark")},
    {79, QT_TRANSLATE_NOOP("Translate", "TCP control mark")},
    {80, QT_TRANSLATE_NOOP("Translate", "Nine point correction")},
    {81, QT_TRANSLATE_NOOP("Translate", "Show grid")},
    {82, QT_TRANSLATE_NOOP("Translate", "Show scale")},
    {83, QT_TRANSLATE_NOOP("Translate", "Grid Snap")},
    {84, QT_TRANSLATE_NOOP("Translate", "IO state")},
};

// Grouped by the id's high part: marking, files, editing, settings.
const CodeText kShortkeys[] = {
    {0x1001, QT_TRANSLATE_NOOP("Translate", "Mark")},
    {0x1002, QT_TRANSLATE_NOOP("Translate", "Preview")},
    {0x2001, QT_TRANSLATE_NOOP("Translate", "New file")},
    {0x2002, QT_TRANSLATE_NOOP("Translate", "Open file")},
    {0x2003, QT_TRANSLATE_NOOP("Translate", "Save file")},
    {0x2004, QT_TRANSLATE_NOOP("Translate", "SaveAs file")},
    {0x3001, QT_TRANSLATE_NOOP("Translate", "Remove intersecitons")},
    {0x3002, QT_TRANSLATE_NOOP("Translate", "Shape Move Up")},
    {0x3003, QT_TRANSLATE_NOOP("Translate", "Shape Move dwon")},
    {0x3004, QT_TRANSLATE_NOOP("Translate", "Shape Move left")},
    {0x3005, QT_TRANSLATE_NOOP("Translate", "Shape Move right")},
    {0x3006, QT_TRANSLATE_NOOP("Translate", "Shape Move Up coarsely")},
    {0x3007, QT_TRANSLATE_NOOP("Translate", "Shape Move dwon coarsely")},
    {0x3008, QT_TRANSLATE_NOOP("Translate", "Shape Move left coarsely")},
    {0x3009, QT_TRANSLATE_NOOP("Translate", "Shape Move right coarsely")},
    {0x300A, QT_TRANSLATE_NOOP("Translate", "Shape Move to center")},
    {0x300B, QT_TRANSLATE_NOOP("Translate", "Shape rotate clockwise")},
    {0x300C, QT_TRANSLATE_NOOP("Translate", "Shape rotate unclockwise")},
    {0x300D, QT_TRANSLATE_NOOP("Translate", "Group")},
    {0x300E, QT_TRANSLATE_NOOP("Translate", "UnGroup")},
    {0x300F, QT_TRANSLATE_NOOP("Translate", "Combine")},
    {0x3010, QT_TRANSLATE_NOOP("Translate", "Split")},
    {0x3011, QT_TRANSLATE_NOOP("Translate", "Fill")},
    {0x3012, QT_TRANSLATE_NOOP("Translate", "Transform")},
    {0x3013, QT_TRANSLATE_NOOP("Translate", "Conver to beizer")},
    {0x3014, QT_TRANSLATE_NOOP("Translate", "Select all")},
    {0x3015, QT_TRANSLATE_NOOP("Translate", "Reverse selection")},
    {0x3016, QT_TRANSLATE_NOOP("Translate", "Copy")},
    {0x3017, QT_TRANSLATE_NOOP("Translate", "Cut")},
    {0x3018, QT_TRANSLATE_NOOP("Translate", "Paste")},
    {0x3019, QT_TRANSLATE_NOOP("Translate", "Undo")},
    {0x301A, QT_TRANSLATE_NOOP("Translate", "Redo")},
    {0x301B, QT_TRANSLATE_NOOP("Translate", "Shape zoom in")},
    {0x301C, QT_TRANSLATE_NOOP("Translate", "Shape zoom out")},
    {0x40001, QT_TRANSLATE_NOOP("Translate", "Config setting")},
};

// ---- barcodes -------------------------------------------------------------------

// Names are the symbologies' own and stay untranslated.
const CodeText kBarcodeNames[] = {
    {1, "Code11"}, {2, "Standard 2/5"}, {3, "Interleaved 2/5"}, {4, "Code 2/5 IATA"},
    {6, "Code 2/5 LOGIC"}, {7, "Code 2/5 IND"}, {8, "Code39"}, {9, "Code39-Extend"},
    {13, "EAN8/15"}, {14, "EAN8/15-Check"}, {16, "EAN128"}, {18, "Codebar"},
    {20, "Code128"}, {21, "Deutshe Post Leitcode"}, {22, "Deutshe Post Identcode"}, {23, "Code16K"},
    {24, "Code49"}, {25, "Code93"}, {28, "Flattermarken"}, {29, "GS1DataBarOmn"},
    {30, "GS1DataBarLtd"}, {31, "GS1DataBarExp"}, {32, "Telepen Alpha"}, {34, "UPCA"},
    {35, "UPCA-Check"}, {37, "UPCE"}, {38, "UPCE-Check"}, {40, "UspsPostnet"},
    {47, "MSI Plessey"}, {49, "FIM"}, {50, "LOGMARS"}, {51, "Pharma"},
    {52, "PZN"}, {53, "PharmaTwo"}, {55, "PDF417"}, {56, "PDF417Comp"},
    {57, "MaxiCode"}, {58, "QR"}, {60, "Code128B"}, {63, "AusPost"},
    {66, "AusReply"}, {67, "AusRoute"}, {68, "AusDirect"}, {69, "ISBNX"},
    {70, "RM4SCC"}, {71, "DataMatrix"}, {72, "EAN14"}, {73, "VIN"},
    {74, "Codablock-F"}, {75, "NVE-18"}, {76, "JapanPost"}, {77, "KoreaPost"},
    {79, "GS1DataBarStk"}, {80, "GS1DataBarOmnstk"}, {81, "GS1DataBarExpstk"}, {82, "Planet"},
    {84, "Micro PDF417"}, {85, "UspsIMail"}, {86, "Plessey"}, {87, "TelepenNumeric"},
    {89, "ITF14"}, {90, "Kix"}, {92, "Aztec"}, {93, "Daft"},
    {96, "Dpd"}, {97, "Micro QR"}, {98, "HIBC128"}, {99, "HIBC39"},
    {102, "HIBC DM"}, {104, "HIBC QR"}, {106, "HIBC PDF"}, {108, "HIBC MicroPDF"},
    {110, "HIBC BlockF"}, {112, "HIBC Aztec"}, {115, "DotCode"}, {116, "HanXin"},
    {121, "RoyalMailMark"}, {128, "AztecRunes"}, {129, "Code32"}, {130, "EAN8/15 CC"},
    {131, "EAN128 CC"}, {132, "GS1DataBarOmn CC"}, {133, "GS1DataBarLtd CC"}, {134, "GS1DataBarExp CC"},
    {135, "UPCA CC"}, {136, "UPCE CC"}, {137, "GS1DataBarStk CC"}, {138, "GS1DataBarOmnstk CC"},
    {139, "GS1DataBarExpstk CC"}, {140, "Channel"}, {141, "CodeOne"}, {142, "GridMatrix"},
    {143, "UpnQR"}, {144, "Ultra"}, {145, "RectMicroQR"}, {150, "Code128A"},
    {151, "Code128C"}, {152, "EAN128A"}, {153, "EAN128B"}, {154, "EAN128C"},
};

// Held apart from the table because four codes share it: 16, 152, 153 and 154. The adjacent
// literals are joined into one string, and that whole string is the catalogue key, so changing any
// piece changes the key.
const char* const kNoteGs1_128 = QT_TRANSLATE_NOOP("Translate",
    "GS1-128 encodes GS1 application identifiers with their data in Code 128 symbols. Encoding method A "
    "covers upper-case letters and control characters, B the printable ASCII characters and C pairs of digits.");
// Shared by the codes 20, 60, 150 and 151. As one constant, the four rows cannot drift apart and
// need a single translation.
const char* const kNoteCode128 = QT_TRANSLATE_NOOP("Translate",
    "Code 128 encodes all 128 ASCII characters in three code sets (A, B and C), switching between them to "
    "keep the symbol short; a modulo 103 check character is mandatory.");

// Longer descriptions by barcode code, using the same codes as kBarcodeNames. Coverage is partial:
// code 1 has a name but no note, and its note comes back empty. Some texts contain a percent sign,
// so pass them on as finished text and not as a pattern for arg().
const CodeText kBarcodeNotes[] = {
    {3, QT_TRANSLATE_NOOP("Translate",
        "Code 2 of 5 IATA encodes digits only, with a shortened start and stop pattern; it is used by the air "
        "transport industry for baggage and cargo labels.")},
    {7, QT_TRANSLATE_NOOP("Translate",
        "Code 2 of 5 Industrial encodes digits only in the bars, five bars per digit of which two are wide; "
        "the spaces carry no information.")},
    {8, QT_TRANSLATE_NOOP("Translate",
        "Code 3 of 9 encodes upper-case letters, digits, the space and the characters - . $ / + %; each "
        "character has nine elements of which three are wide.")},
    {9, QT_TRANSLATE_NOOP("Translate",
        "Extended Code 3 of 9 encodes the full ASCII character set by combining two Code 39 characters for "
        "each character outside the basic set.")},
    {13, QT_TRANSLATE_NOOP("Translate",
        "EAN-8 encodes seven digits and a check digit; it is the short form of EAN-13 for small retail packages.")},
    {16, kNoteGs1_128}, {152, kNoteGs1_128}, {153, kNoteGs1_128}, {154, kNoteGs1_128},
    {18, QT_TRANSLATE_NOOP("Translate",
        "Codabar encodes digits and the characters - $ : / . +, framed by start and stop letters A to D; it "
        "is self-checking and needs no check digit.")},
    {20, kNoteCode128}, {60, kNoteCode128}, {150, kNoteCode128}, {151, kNoteCode128},
    {23, QT_TRANSLATE_NOOP("Translate",
        "Code 16K stacks 2 to 16 rows of Code 128 style characters and encodes the full ASCII character set.")},
    {24, QT_TRANSLATE_NOOP("Translate",
        "Code 49 stacks 2 to 8 rows and encodes the full ASCII character set; each row holds four characters.")},
    {25, QT_TRANSLATE_NOOP("Translate",
        "Code 93 encodes the Code 39 character set more compactly, with two check characters; the full ASCII "
        "set is reached through shift characters.")},
    {34, QT_TRANSLATE_NOOP("Translate",
        "UPC-A encodes eleven digits and a check digit; it is the retail product code of North America.")},
    {37, QT_TRANSLATE_NOOP("Translate",
        "UPC-E encodes a UPC-A number with suppressed zeros in six digits, for small packages.")},
    {55, QT_TRANSLATE_NOOP("Translate",
        "PDF417 is a stacked symbol of 3 to 90 rows that encodes text, digits and binary data with "
        "selectable error correction.")},
    {57, QT_TRANSLATE_NOOP("Translate",
        "MaxiCode is a fixed-size matrix symbol of hexagonal modules around a bull's eye, used for sorting parcels.")},
    {58, QT_TRANSLATE_NOOP("Translate",
        "QR code is a matrix symbol with three finder patterns that encodes digits, letters, binary data and "
        "kanji, with four levels of error correction.")},
    {71, QT_TRANSLATE_NOOP("Translate",
        "Data Matrix is a square or rectangular matrix symbol with an L-shaped finder pattern; it encodes "
        "text and binary data with Reed-Solomon error correction and suits very small marks.")},
    {72, QT_TRANSLATE_NOOP("Translate",
        "EAN-14 encodes a fourteen-digit trade item number (GTIN-14) in a GS1-128 symbol.")},
    {84, QT_TRANSLATE_NOOP("Translate",
        "MicroPDF417 is a smaller form of PDF417 with one to four columns, for small amounts of data.")},
    {89, QT_TRANSLATE_NOOP("Translate",
        "ITF-14 encodes a fourteen-digit trade item number as Interleaved 2 of 5, usually with a bearer bar "
        "around it, for shipping cartons.")},
    {92, QT_TRANSLATE_NOOP("Translate",
        "Aztec code is a matrix symbol built around a central bull's eye; it needs no quiet zone and encodes "
        "text and binary data.")},
    {97, QT_TRANSLATE_NOOP("Translate",
        "Micro QR code has a single finder pattern and encodes up to 35 digits, for very small marks.")},
    {115, QT_TRANSLATE_NOOP("Translate",
        "DotCode is a matrix of separated dots, made for high-speed printing and marking on production lines.")},
    {116, QT_TRANSLATE_NOOP("Translate",
        "Han Xin code is a matrix symbol that encodes Chinese characters efficiently, with four levels of "
        "error correction.")},
    {131, QT_TRANSLATE_NOOP("Translate",
        "GS1-128 composite combines a GS1-128 symbol with a two-dimensional component above it that carries "
        "additional data.")},
    {142, QT_TRANSLATE_NOOP("Translate",
        "Grid Matrix is a square matrix symbol that encodes Chinese characters, text and binary data with "
        "selectable error correction.")},
};

// Picture file by barcode code. The strings are file names, not display texts, so they carry no
// translation mark. Several codes may share one picture, as 34 and 35 do. Coverage differs from
// the notes: 57 has a note but no picture, 35 a picture but no note. barcodeTypeIcon() adds the
// folder.
const CodeText kBarcodeIcons[] = {
    {3, "Code25.bmp"}, {7, "Code25.bmp"}, {8, "Code_39.bmp"}, {9, "cdoe39_extend.png"},
    {13, "EAN 8.png"}, {16, "EAN 128A.bmp"}, {152, "EAN 128A.bmp"}, {153, "EAN 128A.bmp"},
    {154, "EAN 128A.bmp"}, {18, "CodeBar.png"}, {20, "Code128Optimized.bmp"}, {23, "Code16K.png"},
    {24, "Code49.png"}, {25, "Code_93.bmp"}, {34, "UPCA.png"}, {35, "UPCA.png"},
    {37, "UPCE.png"}, {38, "UPCE.png"}, {55, "PDF417.bmp"}, {84, "PDF417.bmp"},
    {58, "QR_Code.bmp"}, {60, "Code128A.bmp"}, {71, "DataMatrix.bmp"}, {72, "EAN-14.png"},
    {89, "ITF14.png"}, {92, "Aztec.bmp"}, {97, "MiroQR.png"}, {115, "Dotcode.png"},
    {116, "HanXin.png"}, {142, "GridMatrix.png"}, {150, "Code128B.bmp"}, {151, "Code128C.bmp"},
};

// ---- SDK error codes ---------------------------------------------------------------

constexpr int kSafetyDoorOpen = 0x10000041;
// Used as the default when the OEM settings are asked for their own wording. It is marked for
// translation because qovErrorString() translates whatever text comes back from there.
const char* const kSafetyDoorDefault = QT_TRANSLATE_NOOP("Translate", "The safety door is opened");

// Searched with the whole code. The codes are written in hexadecimal, the form qovErrorString()
// appends to the message, so a number seen on screen can be searched for here directly. 0x10000041
// is left out on purpose of the method's order: it is handled before this table is consulted, and
// a row for it would never be reached. Codes without a row still show their number.
const CodeText kSdkErrors[] = {
    {0x1, QT_TRANSLATE_NOOP("Translate", "Operation failed, please contact the supplier")},
    {0x3, QT_TRANSLATE_NOOP("Translate", "User cancel")},
    {0x200001, QT_TRANSLATE_NOOP("Translate", "Operation timeout")},
    {0x210000, QT_TRANSLATE_NOOP("Translate", "Illegal content length")},
    {0x210001, QT_TRANSLATE_NOOP("Translate", "Illegal parameter")},
    {0x210002, QT_TRANSLATE_NOOP("Translate", "Content not supported")},
    {0x210003, QT_TRANSLATE_NOOP("Translate", "Illegal checksum")},
    {0x210004, QT_TRANSLATE_NOOP("Translate", "Illegal version")},
    {0x210005, QT_TRANSLATE_NOOP("Translate", "Illegal service")},
    {0x210006, QT_TRANSLATE_NOOP("Translate", "Illegal shape")},
    {0x210007, QT_TRANSLATE_NOOP("Translate", "Illegal path")},
    {0x210008, QT_TRANSLATE_NOOP("Translate", "Illegal shape type")},
    {0x210009, QT_TRANSLATE_NOOP("Translate", "Illegal plugin")},
    {0x220000, QT_TRANSLATE_NOOP("Translate", "Out of range")},
    {0x220001, QT_TRANSLATE_NOOP("Translate", "Memory not enough")},
    {0x220002, QT_TRANSLATE_NOOP("Translate", "Insufficient cache size passed in")},
    {0x220003, QT_TRANSLATE_NOOP("Translate", "Write error")},
    {0x220004, QT_TRANSLATE_NOOP("Translate", "Read error")},
    {0x220005, QT_TRANSLATE_NOOP("Translate", "UUID already exists")},
    {0x220006, QT_TRANSLATE_NOOP("Translate", "UUID not exists")},
    {0x220007, QT_TRANSLATE_NOOP("Translate", "Device busy or resource occupied")},
    {0x220008, QT_TRANSLATE_NOOP("Translate", "Insufficient permissions")},
    {0x230000, QT_TRANSLATE_NOOP("Translate", "Not initialized")},
    {0x230001, QT_TRANSLATE_NOOP("Translate", "Not started")},
    {0x230002, QT_TRANSLATE_NOOP("Translate", "Not supported")},
    {0x230003, QT_TRANSLATE_NOOP("Translate", "Not founded")},
    {0x230004, QT_TRANSLATE_NOOP("Translate", "Not opened")},
    {0x230005, QT_TRANSLATE_NOOP("Translate", "Not loaded")},
    {0x230006, QT_TRANSLATE_NOOP("Translate", "Not enabled")},
    {0x230007, QT_TRANSLATE_NOOP("Translate", "Not subscribed")},
    {0x240000, QT_TRANSLATE_NOOP("Translate", "Aready opened")},
    {0x240001, QT_TRANSLATE_NOOP("Translate", "Aready exist")},
    {0x240002, QT_TRANSLATE_NOOP("Translate", "Aready registered")},
    {0x240003, QT_TRANSLATE_NOOP("Translate", "Aready subscribed")},
    {0x240004, QT_TRANSLATE_NOOP("Translate", "Aready at head")},
    {0x240005, QT_TRANSLATE_NOOP("Translate", "Aready at tail")},
    {0x240006, QT_TRANSLATE_NOOP("Translate", "Aready loaded")},
    {0x240007, QT_TRANSLATE_NOOP("Translate", "Aready enabled")},
    {0x250000, QT_TRANSLATE_NOOP("Translate", "Too less items")},
    {0x250001, QT_TRANSLATE_NOOP("Translate", "Too much items")},
    {0x250002, QT_TRANSLATE_NOOP("Translate", "Mismatch items")},
    {0x260000, QT_TRANSLATE_NOOP("Translate", "Mode mismatch")},
    {0x260001, QT_TRANSLATE_NOOP("Translate", "Type mismatch")},
    {0x270000, QT_TRANSLATE_NOOP("Translate", "Access failed")},
    {0x270001, QT_TRANSLATE_NOOP("Translate", "Parser failed")},
    {0x270002, QT_TRANSLATE_NOOP("Translate", "Generate failed")},
    {0x280000, QT_TRANSLATE_NOOP("Translate", "Callback not set")},
    {0x280001, QT_TRANSLATE_NOOP("Translate", "Reach eof")},
    {0x280002, QT_TRANSLATE_NOOP("Translate", "Retry later")},
    {0x300000, QT_TRANSLATE_NOOP("Translate", "Invalid board")},
    {0x300001, QT_TRANSLATE_NOOP("Translate", "Invalid controller")},
    {0x300002, QT_TRANSLATE_NOOP("Translate", "Invalid executor")},
    {0x300003, QT_TRANSLATE_NOOP("Translate", "Executor failed")},
    {0x300004, QT_TRANSLATE_NOOP("Translate", "Executor not supported")},
    {0x300010, QT_TRANSLATE_NOOP("Translate", "No valid shape")},
    {0x300011, QT_TRANSLATE_NOOP("Translate", "Mark cancelled by user")},
    {0x300012, QT_TRANSLATE_NOOP("Translate", "Can not mark again during the marking process")},
    {0x300015, QT_TRANSLATE_NOOP("Translate", "Marking not started")},
    {0x300016, QT_TRANSLATE_NOOP("Translate", "Repeat mark")},
    {0x300017, QT_TRANSLATE_NOOP("Translate", "Invalid datamarker")},
    {0x300018, QT_TRANSLATE_NOOP("Translate", "No special information")},
    {0x300019, QT_TRANSLATE_NOOP("Translate", "Marker parameter mismatch")},
    {0x300020, QT_TRANSLATE_NOOP("Translate", "Device state abnormal")},
    {0x300021, QT_TRANSLATE_NOOP("Translate", "Abnormal laser status")},
    {0x300050, QT_TRANSLATE_NOOP("Translate", "Waiting for data")},
    {0x300051, QT_TRANSLATE_NOOP("Translate", "All data has been marked")},
    {0x300052, QT_TRANSLATE_NOOP("Translate", "Marking data is empty, unable to continue mark")},
    {0x300053, QT_TRANSLATE_NOOP("Translate", "Failed to fetch data")},
    {0x300060, QT_TRANSLATE_NOOP("Translate", "Invalid pen id of data")},
    {0x300061, QT_TRANSLATE_NOOP("Translate", "Mismatch data")},
    {0x300062, QT_TRANSLATE_NOOP("Translate", "Unknow data")},
    {0x301001, QT_TRANSLATE_NOOP("Translate", "Waiting for signal")},
    {0x10000001, QT_TRANSLATE_NOOP("Translate", "File is not exist")},
    {0x10000002, QT_TRANSLATE_NOOP("Translate", "File is aready exist")},
    {0x10000011, QT_TRANSLATE_NOOP("Translate", "Prohibit to remove default parameter")},
    {0x10000020, QT_TRANSLATE_NOOP("Translate", "Device not found")},
    {0x10000021, QT_TRANSLATE_NOOP("Translate", "Device is invalid")},
    {0x10000022, QT_TRANSLATE_NOOP("Translate", "Device id is mismatched")},
    {0x10000023, QT_TRANSLATE_NOOP("Translate", "Device not associated with data")},
    {0x10000025, QT_TRANSLATE_NOOP("Translate", "Update FPGA failed")},
    {0x10000030, QT_TRANSLATE_NOOP("Translate", "Can not mark without document")},
    {0x10000031, QT_TRANSLATE_NOOP("Translate", "Can not mark without any shape")},
    {0x10000040, QT_TRANSLATE_NOOP("Translate", "Marking is unsupported in the original image preview mode")},
    {0x10000042, QT_TRANSLATE_NOOP("Translate", "Stop marking signal triggered")},
    {0x10000043, QT_TRANSLATE_NOOP("Translate", "Pause marking signal triggered")},
    {0x10000044, QT_TRANSLATE_NOOP("Translate", "Laser alarm signal triggered")},
};

}  // namespace

// ---- plain words ------------------------------------------------------------------

QString Translate::cancelString() { return tr("Cancel"); }
// These word methods translate on each call and keep nothing, so a window has to ask again after a
// language change to pick up the new wording.
QString Translate::confirmString() { return tr("Confirm"); }
QString Translate::yesString() { return tr("Yes"); }
QString Translate::noString() { return tr("No"); }
QString Translate::hintString() { return tr("Hint"); }
QString Translate::tipString() { return tr("Tip"); }
QString Translate::questionString() { return tr("Question"); }
QString Translate::askString() { return tr("Ask"); }
QString Translate::warnString() { return tr("Warning"); }
// The same source text as row 0 of both upgrade tables. Equal texts in one context share one
// catalogue entry, so a changed translation shows in all of these places.
QString Translate::successString() { return tr("Operation succeeded"); }
QString Translate::failString() { return tr("Operation failed"); }
QString Translate::continueString() { return tr("Continue"); }
QString Translate::previousString() { return tr("Previous"); }
QString Translate::nextString() { return tr("Next"); }
QString Translate::invalidString() { return tr("Invalid"); }
// Also the source text gpoIndexString() and gpiIndexString() use for a negative index. One
// translation therefore has to suit both the command and the unassigned port.
QString Translate::closeString() { return tr("Close"); }
QString Translate::openString() { return tr("Open"); }
// Shares its source text with the node edit flag 0x2, and so its translation as well.
QString Translate::removeString() { return tr("Remove"); }
// The whole sentence is the key, punctuation included; rewording it needs a new entry in the
// catalogue.
QString Translate::pauseMarkString() { return tr("Processing is suspended, Do you want to continue processing?"); }
// The 30M is part of the fixed text and is not computed from a limit. If the size changes, this
// text and its translations have to be changed too.
QString Translate::vectorSizeString() { return tr("The vector image file is larger than 30M and does not support import"); }

// ---- values ----------------------------------------------------------------------

QString Translate::directString(bool forward)
{
    // Each branch holds its own literal inside tr(), because the extraction tool finds literals
    // and not a variable chosen beforehand.
    return forward ? tr("Forward") : tr("Reverse");
}

// Gives the letter for an axis index, or the index in decimal when it has no letter. Axis letters
// are not translated.
QString Translate::axisString(int axis)
{
    // The position in the string is the axis index: 0 is X, 3 is A and 7 is V. Append new letters
    // at the end, since inserting one would rename the axes behind it.
    static const char kAxes[] = "XYZABCUV";
    // sizeof counts the terminating zero as well: 9 bytes minus 1 leaves 8 letters, so valid
    // indexes are 0 to 7. Without the subtraction, index 8 would return the terminator as a
    // character.
    if (axis >= 0 && axis < int(sizeof kAxes) - 1)
        return QString(QChar::fromLatin1(kAxes[axis]));
    // Reached for -1 or 8, for example, which give "-1" and "8", so an unexpected axis remains
    // recognisable.
    return QString::number(axis);
}

// No row exists for 0, 2, 4 or 5; those values show as "[Laser]" followed by the number, without a
// blank.
QString Translate::laserTypeString(int type) { return lookup(kLaserTypes, type, "[Laser]%1"); }
// The whole value is searched, so bits above the low byte lead to the "Undefined:" text with the
// full number.
QString Translate::laserMoTypeString(int type) { return lookup(kLaserMoTypes, type, "Undefined:%1"); }

// Label of an output port. Port numbers count from 0 and are shown unchanged; a negative number
// means that no port is chosen.
QString Translate::gpoIndexString(int index)
{
    // So -1 gives the translated "Close", 0 gives "OUT0" and 12 gives "OUT12". The prefix is not
    // translated, and there is no upper limit on the index.
    return index < 0 ? tr("Close") : QStringLiteral("OUT%1").arg(index);
}

// Input counterpart of gpoIndexString(), with the same rule for negative numbers.
QString Translate::gpiIndexString(int index)
{
    // Index 0 is a real port and gives "IN0"; the comparison has to stay "less than zero" for it
    // not to be shown as closed.
    return index < 0 ? tr("Close") : QStringLiteral("IN%1").arg(index);
}

// Unlike the shape, font and variant types further down, the value is not masked here. A value
// with higher bits set is unknown and appears in full in the fallback.
QString Translate::wobbleTypeString(int type) { return lookup(kWobbleTypes, type, "[WobbleType] %1"); }
// Whole value again: 6 gives "Specify location", 7 gives "[Galvo goto] 7".
QString Translate::galvoGotoTypeString(int type) { return lookup(kGalvoGotoTypes, type, "[Galvo goto] %1"); }
// The mask is applied to the argument, so the fallback shows the low byte too: 0x0115 is searched
// as 21, has no row and gives "[ShapeType] 21", not 277.
QString Translate::shapeTypeString(int type) { return lookup(kShapeTypes, lowByte(type), "[ShapeType] %1"); }
// The low byte picks the font kind: 0x0102 gives "Bitmap Font" and 0x0104 gives "Font-4".
QString Translate::fontTypeString(int type) { return lookup(kFontTypes, lowByte(type), "Font-%1"); }
// The low byte picks the text source; a value whose low byte is 0 has no row and gives
// "Variant-0".
QString Translate::variantTypeString(int type) { return lookup(kVariantTypes, lowByte(type), "Variant-%1"); }
// Expects exactly one flag. The fallback prints decimal although the table is written in
// hexadecimal, so 0x300 appears as "NodeEdit-768".
QString Translate::nodeEditTypeString(int flag) { return lookup(kNodeEditTypes, flag, "NodeEdit-%1"); }
// Expects one flag or 0, which is "Cancel". No masking, so any extra bit leads to the fallback.
QString Translate::controlPointActString(int flag) { return lookup(kControlPointActs, flag, "[Ctrl Act] %1"); }
// Expects one flag. Masking to a byte would turn 0x100, the control tool, into 0 and lose its
// name.
QString Translate::mainViewString(int flag) { return lookup(kMainViews, flag, "View%1"); }
// Low byte only, as for the shape types; the higher bits influence neither the name nor the
// fallback.
QString Translate::qrcodeModeString(int mode) { return lookup(kQrcodeModes, lowByte(mode), "Mbar mode%1"); }

// Text for a marking state. It does not use lookup(), because an unknown state is meant to give no
// text and not a numbered one.
QString Translate::markStateString(int state)
{
    // The state is passed unmasked so that -1 reaches its row.
    const char* text = find(kMarkStates, state);
    // tr() is given a variable here, which works because the texts were marked for extraction in
    // the table. State 7, for example, returns an empty string, so a caller has to be ready to
    // show nothing.
    return text ? tr(text) : QString();
}

// Compares the whole code; 8 gives "[upgrade app err] 8".
QString Translate::upgradeAppError(int code) { return lookup(kUpgradeAppErrors, code, "[upgrade app err] %1"); }
// Only the low byte decides, and higher bits do not appear in the text. A caller that needs them
// has to report the original code itself.
QString Translate::upgradeFpgaError(int code) { return lookup(kUpgradeFpgaErrors, lowByte(code), "[upgrade fpga err] %1"); }

// Message for an input port that is already in use. It has a text for every number, so the result
// is usable without a check for a missing row.
QString Translate::inPutPortConflictString(int port)
{
    // Null for any port outside 0 to 4, negative numbers included.
    const char* text = find(kInputPortConflicts, port);
    // Both the specific and the general text go through the translation, in contrast to the output
    // method, whose general text does not.
    return tr(text ? text : kOtherInputConflict);
}

// Message for an output port that is already in use; like the input method it has an answer for
// every number.
QString Translate::outPutPortConflictString(int port)
{
    // Port numbers follow the output table, so a number must not be carried over from the input
    // method.
    const char* text = find(kOutputPortConflicts, port);
    // The general text is decoded directly, without a catalogue lookup. It holds non-ASCII
    // characters, so fromUtf8() is needed: reading it as Latin-1 would turn each byte into a
    // character of its own.
    return text ? tr(text) : QString::fromUtf8(kOtherOutputConflict);
}

// ---- strings ---------------------------------------------------------------------

QString Translate::userString(const QString& user)
{
    // The stored account name is compared, not the shown one. The comparison is exact and
    // case-sensitive, so "admin" is taken as an ordinary user name.
    if (user == QLatin1String("Admin"))
        return tr("Administrator");
    // Name and source text are equal here, but the test is still needed: without it the name would
    // be returned untranslated.
    if (user == QLatin1String("Operator"))
        return tr("Operator");
    // This name stands for the state in which nobody has logged in, so a description is shown in
    // its place.
    if (user == QLatin1String("Default"))
        return tr("Not Logged In");
    // Any other name is the user's own and is returned untouched, an empty one included. Do not
    // compare the method's result with account names, since the built-in ones come back
    // translated.
    return user;
}

QString Translate::langString(const QString& id)
{
    // The id is returned unchanged, without a check against known languages; an empty id stays
    // empty.
    return id;
}

// Builds a filter in the form Qt's file dialogs take: a description followed by the pattern in
// parentheses. The dialog reads the pattern from the parentheses, so they and the "*." must
// survive any rewording.
QString Translate::docTypeFilterString()
{
    // Both values go into a single arg() call, which replaces the two markers in one pass. With
    // chained calls, a marker-like sequence in the translated word could be taken for the place of
    // the suffix.
    return QStringLiteral("%1(*.%2)").arg(tr("File"), DOC_SUFFIX);
}

// ---- pen names -------------------------------------------------------------------

namespace {

// One row per pen position. The English names are the catalogue's source texts.
const Translate::PresetMaterial kPresetMaterials[] = {
    {"环保纸", QT_TRANSLATE_NOOP("Translate", "Eco-Friendly Paper")},
    {"皮草", QT_TRANSLATE_NOOP("Translate", "Fur")},
    {"竹质", QT_TRANSLATE_NOOP("Translate", "Bamboo")},
    {"木质", QT_TRANSLATE_NOOP("Translate", "Wooden")},
    {"软木", QT_TRANSLATE_NOOP("Translate", "Cork")},
    {"塑料", QT_TRANSLATE_NOOP("Translate", "Plastic")},
    {"布料", QT_TRANSLATE_NOOP("Translate", "Cloth")},
    {"不透明亚克力", QT_TRANSLATE_NOOP("Translate", "Opaque Acrylic")},
    {"光敏印章", QT_TRANSLATE_NOOP("Translate", "Photosensitive Seal")},
    {"果皮", QT_TRANSLATE_NOOP("Translate", "Peel")},
    {"可乐罐", QT_TRANSLATE_NOOP("Translate", "Coke Can")},
    {"石头", QT_TRANSLATE_NOOP("Translate", "Stone")},
    {"氧化金属", QT_TRANSLATE_NOOP("Translate", "Oxidized Metal")},
    {"陶制品", QT_TRANSLATE_NOOP("Translate", "Pottery")},
    {"漆涂层", QT_TRANSLATE_NOOP("Translate", "Paint Coating")},
    {"不锈钢", QT_TRANSLATE_NOOP("Translate", "Stainless Steel")},
};

}  // namespace

// Row of the preset table for a pen position, counted from 0, or null when the position has no
// preset. The pointer refers to constant data that lasts as long as the program; the caller must
// not free it but has to check it for null.
const Translate::PresetMaterial* Translate::presetMaterial(int position)
{
    // The number of rows is derived from the array, so adding a row extends the range by itself.
    // With the present 16 rows, 0 to 15 are valid; 15 is stainless steel, and 16 or -1 give null.
    if (position < 0 || position >= int(sizeof(kPresetMaterials) / sizeof(kPresetMaterials[0])))
        return nullptr;
    // The row order is the pen numbering. Inserting or moving a row would give later positions
    // another material, and names already stored for them would no longer be recognised by
    // penNameString().
    return &kPresetMaterials[position];
}

// Decides between a preset name, which follows the display language, and a name the user chose,
// which must stay as typed. The stored text is the sole evidence: it counts as a preset when it
// equals the English or the Chinese name of that very position.
QString Translate::penNameString(int position, const QString& stored)
{
    // Null for positions beyond the presets; their stored name is returned as it is.
    const PresetMaterial* preset = presetMaterial(position);
    // The null test has to come first, as the comparisons read the row. For position 2, "Bamboo"
    // and "竹质" both pass as the preset; "Bamboo" stored at position 3 differs from "Wooden" and is
    // kept unchanged, as is an empty name. The Chinese name is decoded as UTF-8, since a Latin-1
    // comparison could not match it.
    if (!preset || (stored != QLatin1String(preset->english) && stored != QString::fromUtf8(preset->chinese)))
        return stored;
    // The English name is the catalogue key, so it is used even when the Chinese one was stored.
    // The result is for display; writing a translation in a third language back as the stored name
    // would make it look like the user's own from then on.
    return tr(preset->english);
}

// The ids have gaps: 30 and 74 have no row and give "Act30" and "Act74". An id from the shortcut
// table is not valid here, although some texts are the same.
QString Translate::mainActString(int id) { return lookup(kMainActs, id, "Act%1"); }
// The ids are hexadecimal in the table but decimal in the fallback: 0x3020 has no row and gives
// "Shortkey12320". The whole id is needed, because the low byte repeats between groups: 0x1001 and
// 0x2001 both end in 1.
QString Translate::shortkeyString(int id) { return lookup(kShortkeys, id, "Shortkey%1"); }

// ---- barcodes --------------------------------------------------------------------

QString Translate::barcodeTypeNameString(int code, const QString& fallback)
{
    // Searches the names by exact code; 20 gives "Code128", while 5 has no row.
    const char* name = find(kBarcodeNames, code);
    // For an unknown code the caller's text is returned unchanged, so the caller decides what is
    // shown. Known names are plain Latin-1 and bypass the translation.
    return name ? QString::fromLatin1(name) : fallback;
}

// Description of a barcode kind for display, or an empty string when there is none. An empty
// result does not mean that the code is unknown, as many named kinds have no note.
QString Translate::barcodeTypeNoteString(int code)
{
    // Rows that share a note point to the same string, so codes 16 and 152 give an identical text.
    const char* note = find(kBarcodeNotes, code);
    // The note is translated as one block. The check for null has to stay in front, because a
    // missing row has no text to hand to tr().
    return note ? tr(note) : QString();
}

// Path of the picture for a barcode kind, or an empty string when the table has none. Callers
// should test for empty before loading it.
QString Translate::barcodeTypeIcon(int code)
{
    // A code can have a name and a note without a picture, as 57 does, so this search is
    // independent of the other two tables.
    const char* file = find(kBarcodeIcons, code);
    // The file name is placed under "bars/" and the theme function turns it into a path. For code
    // 92 the name handed over is "bars/Aztec.bmp". That function is not called at all when the
    // table has no row.
    return file ? ternvale::Theme_ImageFilePath(QStringLiteral("bars/") + QString::fromLatin1(file)) : QString();
}

// ---- SDK errors ------------------------------------------------------------------

QString Translate::qovErrorString(int code)
{
    // Stays empty for a code without a text, in which case the result consists of the number
    // alone: 0x5 gives "[Error 0x5]".
    QString text;
    if (code == kSafetyDoorOpen) {
        // The OEM may word the safety-door message itself; a wording with a translation entry
        // shows translated, any other as written.
        const QByteArray source = ternvale::OEMIni_Get("UI", "EDoorPortWarn", kSafetyDoorDefault).toUtf8();
        // The UTF-8 bytes are kept in a named variable because constData() points into them; they
        // must outlive this call. When nobody has translated an OEM wording, tr() hands it back as
        // it was configured.
        text = tr(source.constData());
    } else if (const char* source = find(kSdkErrors, code)) {
        // The table texts were marked for extraction where they are defined, so passing a variable
        // is enough here. The pointer from the search is valid only in this branch, where it is
        // known not to be null.
        text = tr(source);
    }
    // A negative code keeps its sign in front of the digits.
    const QString digits = QString::number(qAbs(qint64(code)), 16);
    // The number follows the text directly, in lower-case hexadecimal: 0x3 gives "User
    // cancel[Error 0x3]" and -1 gives "[Error 0x-1]". The code is widened to 64 bits before its
    // absolute value is taken, since the smallest int has no positive counterpart in 32 bits; it
    // comes out as "[Error 0x-80000000]". The message itself stays outside arg(), so percent signs
    // in an OEM wording are left alone.
    return text + QStringLiteral("[Error 0x%1%2]").arg(code < 0 ? QStringLiteral("-") : QString(), digits);
}
