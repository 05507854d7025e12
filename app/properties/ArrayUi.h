// Direction code of rectangular arrays: bit 0 the path starts at the right edge, bit 1 at the
// bottom edge, bit 2 the main direction is vertical.
#pragma once

class ArrayUi {
public:
    enum RectDirection {
        HorLeftTop = 0,
        HorRightTop = 1,
        HorLeftBottom = 2,
        HorRightBottom = 3,
        VerLeftTop = 4,
        VerRightTop = 5,
        VerLeftBottom = 6,
        VerRightBottom = 7,
    };

    static RectDirection toDirection(bool a, bool b, bool c)
    {
        return RectDirection(int(a) + 2 * int(b) + 4 * int(c));
    }
    static void toVaule(RectDirection d, bool& a, bool& b, bool& c)
    {
        a = (d & 1) != 0;
        b = (d & 2) != 0;
        c = (d & 4) != 0;
    }
};
