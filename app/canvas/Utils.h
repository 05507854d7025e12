// Picture effects shared by the canvas and the picture editor.
#pragma once

#include <QImage>

class Utils {
public:
    // A pencil drawing of the picture: black lines on white (white on black with invert). The
    // result covers the top-left part whose sides are rounded down to multiples of 4 and is an
    // 8-bit picture holding only 0 and 255. Pictures of any format are read as colour; a picture
    // narrower or lower than 4 pixels has no sketch (a null image).
    static QImage getSketchImg(QImage image, bool invert);
};
