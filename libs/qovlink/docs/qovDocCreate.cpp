// Shapes into the document and out of it: copies, new shapes, drawings, imported pictures
// and vector files, pasted copies, deletion, and new data sources. Every addition is one
// undoable step of the document.
#include "qovlink/qovDoc.h"

#include "datafeed/datafeedMgr.h"
#include "doc/actionGroupGuard.h"
#include "qovDocText.h"
#include "qovLog.h"
#include "sdkStartHook.h"
#include "qovlink/qovNameMgr.h"
#include "qovlink/qovParamMgr.h"
#include "shape/fontMgr.h"
#include "shape/imageEntity.h"
#include "shape/shapeMgr.h"
#include "shape/textEntity.h"
#include "utils/image.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kPencilName = "Pencil";
constexpr const char* kDynLoadKey = "DynLoad";
constexpr const char* kFileNameKey = "FileName";

// Moves the shape so that its reference point lands on position. A shape without paths yet (a
// code still without its text) has its own origin put there, so that it appears at the
// position once it has them.
void placeAt(ShapeEntity& shape, const PointF2d& position) {
    const bool made = shape.generateLogicPath() == 0 && !shape.range.isEmpty();
    const PointF2d ref = made ? shape.referencePoint() : PointF2d(0, 0);
    shape.translate(position.x - ref.x, position.y - ref.y);
}

void giveName(ShapeEntity& shape) {
    if (shape.name.empty()) {
        shape.name = QovNameMgr::instance()->create(shape.type);
    } else {
        QovNameMgr::instance()->registers(shape.type, shape.name);
    }
}

void setHalftone(ShapeEntity& shape, uint8_t method) {
    auto* image = dynamic_cast<ImageEntity*>(&shape);
    if (image == nullptr) return;
    SegmentParam segment = image->segmentParam();
    segment.method = method;
    image->setSegmentParam(segment);  // the picture is processed again only for another effect
}

// Scales the shape uniformly about its reference point so that its larger side is limit.
void shrinkTo(ShapeEntity& shape, double limit) {
    const double w = shape.range.width, h = shape.range.height;
    const double factor = limit / (w > h ? w : h);
    const PointF2d ref = shape.referencePoint();
    shape.scale(ref.x, ref.y, factor, factor);
}

// A path from a document ("FileName") may name anything: only an existing regular file goes
// to the importers, which check again on the file they open.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What an import starts from: without a shape to replace, nothing; with one, its settings,
// its place and a copy for the importer to fill.
struct ImportStart {
    DyLoad settings;
    Variant property;
    RectF2d fitting{0, 0, -1, -1};
    std::shared_ptr<ShapeEntity> target;

    explicit ImportStart(const std::shared_ptr<ShapeEntity>& existing) {
        if (!existing) return;
        property = existing->property;
        SeriObject stored(utils::JsonLoad{});
        if (property.contains(kDynLoadKey) && property.getSeriObject(kDynLoadKey, stored) == 0) settings.load(stored);
        fitting = existing->range;
        target = existing->clone(false);
        // The picture importer keeps the pixels of a target that already shows the file: the
        // copy forgets its file, so that a picture changed on disk is read again.
        if (auto picture = std::dynamic_pointer_cast<ImageEntity>(target)) picture->setFilePath(std::string());
    }
};

}  // namespace

SdkError QovDoc::putImported(const std::shared_ptr<ShapeEntity>& shape, const std::shared_ptr<ShapeEntity>& existing,
                             const DyLoad& settings, const RectF2d& fitting) {
    if (!existing) return addShape(ShapeList{shape});
    // The library's edit gives the content only to a shape of the same kind and reports
    // success either way: a picture cannot take a vector file's group.
    if (existing->type != shape->type) return err::kIllegalShapeType;
    ActionGroupGuard step(self());
    doDyload(shape, settings, fitting);
    return editShape(ShapeList{existing}, shape, DatafeedEntityList());
}

std::shared_ptr<ShapeEntity> QovDoc::createShape(const ShapeEntity& shape) {
    std::shared_ptr<ShapeEntity> copy = shape.clone(false);
    if (!copy) return nullptr;
    giveName(*copy);
    if (const SdkError e = addShape(ShapeList{copy})) {
        QOV_LOG(utils::kLogError).printf("addShape failed,error=0x%08x", e);
        return nullptr;
    }
    return copy;
}

std::shared_ptr<ShapeEntity> QovDoc::createShape(ShapeType type, const std::string& name, PointF2d position) {
    qovlink::startSdkOnFirstUse();  // the fonts a text takes are installed by start-up
    std::shared_ptr<ShapeEntity> shape = ShapeMgr::instance()->createShape(type, name);
    if (!shape) return nullptr;
    if (auto text = std::dynamic_pointer_cast<TextEntity>(shape)) {
        const auto fonts = FontMgr::instance()->installedFontList(kFontTrueType);
        if (!fonts.empty() && text->font() != fonts.front()) {
            text->setFont(fonts.front());
            text->markChanged(true);
        }
    }
    placeAt(*shape, position);
    giveName(*shape);
    if (const SdkError e = addShape(ShapeList{shape})) {
        QOV_LOG(utils::kLogError).printf("addShape failed,error=0x%08x, shape type=%d", e, static_cast<int>(type));
        return nullptr;
    }
    return shape;
}

std::shared_ptr<ShapeEntity> QovDoc::createShapeFromImage(std::shared_ptr<utils::Image>& drawing, PointF2d position) {
    SdkError e = err::kIllegalParam;
    std::shared_ptr<ShapeEntity> shape;
    if (drawing) shape = ShapeMgr::instance()->createShapeFromImage(*drawing, e);
    if (!shape || e != 0) return nullptr;
    setHalftone(*shape, kSegmentGray);
    placeAt(*shape, position);
    shape->name = kPencilName;
    if (shape->range.width > kMaxDrawingSize || shape->range.height > kMaxDrawingSize) {
        shrinkTo(*shape, kMaxDrawingSize);
    }
    writePenValues(shape->property);
    e = addShape(ShapeList{shape});
    if (e != 0) {
        QOV_LOG(utils::kLogError).printf("createImage failed,error=0x%08x", e);
        return nullptr;
    }
    return shape;
}

std::shared_ptr<ShapeEntity> QovDoc::createImage(const wchar_t* path, std::shared_ptr<ShapeEntity> existing,
                                                 PointF2d position) {
    qovlink::startSdkOnFirstUse();  // the importers are plug-ins that start-up loads
    const std::string file = qovlink::toUtf8(path);
    ImportStart start(existing);
    SdkError e = err::kNotFound;
    std::shared_ptr<ShapeEntity> shape;
    if (isRegularFile(file)) shape = ShapeMgr::instance()->importBitmapFile(file, std::string(), start.target, e);
    if (!shape || e != 0) {
        QOV_LOG(utils::kLogError).printf("createImage failed,error=0x%08x, filePath:%s", e, file.c_str());
        return nullptr;
    }
    setHalftone(*shape, kSegmentErrorDiffusion);
    placeAt(*shape, position);
    shape->name = utils::path(file).getFileNameA();
    if (oversizePrompt != nullptr) {
        const QovParam set = QovParamMgr::instance()->getQovParam(0);
        const int limit = static_cast<int>(set.tolmPars.getParam(QovTolmParamArray::kDefaultName).galvoParam.galvoSize);
        const double w = shape->range.width, h = shape->range.height;
        if (w > limit || h > limit) {
            const int answer = oversizePrompt(nullptr, static_cast<int>(w), static_cast<int>(h));
            QOV_LOG(utils::kLogDebug).printf("galvoSize %d", limit);
            if (answer == 1) shrinkTo(*shape, limit);
        }
    }
    if (existing) {
        shape->markChanged(true);
        shape->generateLogicPath();
    }
    writePenValues(shape->property);
    e = putImported(shape, existing, start.settings, start.fitting);
    if (e != 0) {
        QOV_LOG(utils::kLogError).printf("createImage failed,error=0x%08x, filePath:%s", e, file.c_str());
        return nullptr;
    }
    return shape;
}

std::shared_ptr<ShapeEntity> QovDoc::createVectorGraph(const wchar_t* path, std::shared_ptr<ShapeEntity> existing,
                                                       const wchar_t* parameter, const PointF2d* position) {
    qovlink::startSdkOnFirstUse();  // the importers are plug-ins that start-up loads
    const std::string file = qovlink::toUtf8(path);
    const std::string importParam = qovlink::toUtf8(parameter);
    ImportStart start(existing);
    SdkError e = err::kNotFound;
    std::shared_ptr<ShapeEntity> shape;
    if (isRegularFile(file)) shape = ShapeMgr::instance()->importVectorFile(file, importParam, start.target, e);
    if (!shape || e != 0) {
        QOV_LOG(utils::kLogError).printf("createVectorGraph failed,error=0x%08x, filePath:%s", e, file.c_str());
        return nullptr;
    }
    // Paths and bounds made now, so that the shape enters the document with its box.
    if (position != nullptr) placeAt(*shape, *position);
    else shape->generateLogicPath();
    shape->name = utils::path(file).getFileNameA();
    start.property.set(kFileNameKey, std::wstring(path));
    writePenValues(start.property);
    shape->property = start.property;
    e = putImported(shape, existing, start.settings, start.fitting);
    if (e != 0) {
        QOV_LOG(utils::kLogError).printf("createVectorGraph failed,error=0x%08x, filePath:%s", e, file.c_str());
        return nullptr;
    }
    return shape;
}

ShapeList QovDoc::copyShape(const ShapeList& shapes, std::shared_ptr<QovDoc> source, PointF2d centre) {
    if (shapes.empty()) return ShapeList();
    if (!source) source = self();
    ShapeList copies;
    for (const auto& shape : shapes) {
        if (auto copy = copyShape(shape, source)) copies.push_back(std::move(copy));
    }
    if (copies.empty()) return copies;
    copies.generateLogicPath();
    const RectF2d box = copies.getRange();
    const double dx = centre.x - (box.x + box.width / 2), dy = centre.y - (box.y + box.height / 2);
    for (const auto& copy : copies) copy->translate(dx, dy);
    if (const SdkError e = addShape(copies)) {
        QOV_LOG(utils::kLogError).printf("addShape failed,error=0x%08x", e);
        return ShapeList();
    }
    return copies;
}

std::shared_ptr<ShapeEntity> QovDoc::copyShape(const std::shared_ptr<ShapeEntity>& shape,
                                               std::shared_ptr<QovDoc> source) {
    if (!shape) return nullptr;
    if (!source) source = self();
    std::shared_ptr<ShapeEntity> copy = shape->clone(false);
    if (!copy) return nullptr;
    // The copy's texts keep their data sources: the same source objects, now also this
    // document's.
    for (const auto& carrier : getSupportDsShapes(ShapeList{copy})) {
        const DatafeedEntityList sources = source->getDsEntityList(carrier);
        if (!sources.empty()) updateDatafeed(carrier, sources);
    }
    copy->name = "copy(" + copy->name + ")";
    return copy;
}

SdkError QovDoc::delShape(int index) {
    const ShapeList shapes = getShapeList();
    if (index < 0 || static_cast<size_t>(index) >= shapes.size()) return err::kOutOfRange;
    return DocEntity::delShape(ShapeList{shapes[static_cast<size_t>(index)]});
}

SdkError QovDoc::delShape(const std::string& name) {
    for (const auto& shape : getShapeList()) {
        if (shape && shape->name == name) return DocEntity::delShape(ShapeList{shape});
    }
    return 0;
}

std::shared_ptr<DatafeedEntity> QovDoc::createDatafeed(DatafeedType type, SdkError& error) {
    qovlink::startSdkOnFirstUse();  // the SDK's data-source creator is installed by start-up
    std::shared_ptr<DatafeedEntity> source = DatafeedMgr::create(type, error);
    if (source) source->changeName(QovNameMgr::instance()->create(type));
    return source;
}
