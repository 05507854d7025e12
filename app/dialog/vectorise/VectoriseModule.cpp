// The vectorise module: the program's picture conversions (PDF pages through MuPDF, bitmaps
// through the tracer) behind its PictureConversions interface. The program loads this file at
// its first conversion and never links it.
#include "VectoriseConversions.h"

extern "C" __attribute__((visibility("default"))) PictureConversions* ternvale_vectorise()
{
    static VectoriseConversions conversions;
    return &conversions;
}
