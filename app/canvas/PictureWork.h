// The pixel work behind the picture effects (the canvas's dot and sketch effects, the picture
// editor's filters and magic wand). It is done with OpenCV's core and image processing, which only
// this work needs: it lives in a module of its own (appPictureWork.so in the SDK's plug-in folder)
// that the first effect loads, so a start that applies none never loads OpenCV. Without the module
// an effect gives what it gives for a picture it cannot read (the reason in the log) and the next
// effect tries to load it again.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

// What the program asks of the picture module.
class PictureWorkModule {
public:
    // The module's only export: `extern "C" PictureWorkModule* <kEntryName>()`, its one object.
    static constexpr const char* kEntryName = "ternvale_picture_work";
    // Without the "lib" prefix: the SDK's importer host takes every lib*.so of the folder.
    static constexpr const char* kModuleFileName = "appPictureWork.so";

    virtual ~PictureWorkModule() = default;

    // One level down the Gaussian pyramid (half the size, softened) as an RGB888 picture; a null
    // image for a layout that does not read as three colour channels.
    virtual QImage dotEffect(const QImage& picture) = 0;
    // The dot effect of the picture's grey: a null image unless the picture reads as grey or as
    // three colour channels.
    virtual QImage greyDotEffect(const QImage& picture) = 0;
    // The sketch's pixels as a Grayscale8 picture holding only 0 and 255 (see Utils::getSketchImg);
    // a null image when the picture has none.
    virtual QImage sketch(const QImage& picture, bool invert) = 0;
    // The picture editor's filtered pictures in the order of its list (grey, two pencil drawings,
    // comic, black and white, engraving, relief), ARGB32 with the picture's fully transparent
    // pixels put back; none for a null picture.
    virtual std::vector<QImage> filters(const QImage& picture) = 0;
    // Clears (to 0) the pixels of an ARGB32 picture reached from seed through 4-connected
    // neighbours whose colour channels lie within tolerance of the seed's.
    virtual void clearFilled(QImage& picture, QPoint seed, int tolerance) = 0;

    // The module, loaded on the first call from "<folder>/appPictureWork.so" (the SDK's plug-in
    // folder unless setModuleFolder named another); null, with "picture effects unavailable:
    // <reason>" in the log, when it cannot be loaded (a later call tries again). GUI thread.
    static PictureWorkModule* instance();
    // The module when an earlier call loaded it, else null: nothing is loaded.
    static PictureWorkModule* loaded();
    static void setModuleFolder(const QString& folder);
    static QString modulePath();
};
