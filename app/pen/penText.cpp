#include "penText.h"

#include "canvas/InteractiveObject.h"

#include <cstring>

namespace pentext {

QString name(const PenParam& pen)
{
    return QString::fromUtf8(pen.penName, int(strnlen(pen.penName, PenParam::kNameSize)));
}

QByteArray storedName(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    const int limit = int(PenParam::kNameSize) - 1;
    if (bytes.size() <= limit)
        return bytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character that would be
    // split; everything before it fits whole.
    int cut = limit;
    while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

void setName(PenParam& pen, const QString& text)
{
    const QByteArray bytes = storedName(text);
    std::memset(pen.penName, 0, PenParam::kNameSize);
    std::memcpy(pen.penName, bytes.constData(), size_t(bytes.size()));
}

QColor penColor(int colorIndex) { return penAttriByPenId(colorIndex).color; }

}  // namespace pentext
