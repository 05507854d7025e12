// The SDK document itself: construction, files, copies, pen table and axis values, and the
// input requests of the data sources.
#include "qovlink/qovDoc.h"

#include "datafeed/databaseData.h"
#include "datafeed/keyboardData.h"
#include "qovDocText.h"
#include "qovlink/qovMsgMgr.h"
#include "qovlink/qovNameMgr.h"

#include <new>

namespace {

constexpr const char* kCopySuffix = " copy";

// The input requests init installs: the clients answer, a refusal is a cancel (keyboard)
// or a failure (database).
const KeyboardCallBackParam::Callback keyboardUI = [](const KeyboardDataParam& param, std::wstring& text) {
    return QovMsgMgr::instance()->getUserInput(param, text) ? SdkError(0) : err::kUserCancel;
};
const DatabaseCallBackParam::Callback databaseUI = [](const DatabaseCBDataParam& param, std::wstring& text) {
    return QovMsgMgr::instance()->getDatabaseInput(param, text) ? SdkError(0) : err::kFailed;
};

}  // namespace

QovDoc::QovDoc() : DocEntity(new QovDocContent, true) {}

QovDoc::~QovDoc() = default;

SdkError QovDoc::open(const wchar_t* path) {
    const SdkError result = DocEntity::open(utils::path(qovlink::toUtf8(path)));
    // A file that was only partly read also ends here with its code, so names are registered only
    // after a complete load.
    if (result != 0) return result;
    QovNameMgr* names = QovNameMgr::instance();
    for (const auto& shape : getShapeList()) {
        if (shape) names->registers(shape->type, shape->name);
    }
    return 0;
}

SdkError QovDoc::close() { return DocEntity::close(); }

SdkError QovDoc::save(SeriOption option) { return DocEntity::save(option); }

SdkError QovDoc::saveAs(const wchar_t* path, SeriOption option) {
    return DocEntity::saveAs(utils::path(qovlink::toUtf8(path)), option);
}

std::wstring QovDoc::getFilePathW() const {
    // The lock covers the read of the path; the caller gets a string of its own and needs no lock
    // for it.
    utils::SharedLock lock(content().locks[DocContent::kDocLock]);
    return qovlink::toWide(content().filePath.getPathA());
}

// Null comes back only when the document cannot be allocated. If copying the content fails, the
// document is still returned with the code in error, so callers have to check error as well as the
// pointer. A source titled Plate gives a copy titled "Plate copy".
std::shared_ptr<QovDoc> QovDoc::clone(const wchar_t* path, SdkError& error) {
    std::shared_ptr<QovDoc> copy(new (std::nothrow) QovDoc);
    if (!copy) {
        error = err::kNoMemory;
        return nullptr;
    }
    // Held until the function returns, so that title, pen table and path come from one state of
    // the source. The copy needs no lock, since nothing else can reach it yet.
    utils::SharedLocks<DocContent::kLockCount> locks(content().locks);
    error = copy->qovContent().clone(content().title + kCopySuffix, qovContent());
    copy->content().filePath = path != nullptr ? utils::path(qovlink::toUtf8(path)) : content().filePath;
    copy->content().setContentChanged_s(true);
    return copy;
}

// Hands out a copy: changes to it reach the document only through setQovPenArray.
QovPenArray QovDoc::getQovPenArray() const { return qovContent().penArray; }

void QovDoc::setQovPenArray(const QovPenArray& pens) {
    if (&pens != &qovContent().penArray) qovContent().penArray = pens;
}

int QovDoc::getDefaultPenId() const { return qovContent().defaultPenId; }

void QovDoc::setDefaultPenId(int id) { qovContent().defaultPenId = id; }

void QovDoc::getAxisType(int& type, float& value) const {
    type = qovContent().axisType;
    value = qovContent().axisValue;
}

void QovDoc::setAxisType(int type, float value) {
    qovContent().axisType = type;
    qovContent().axisValue = value;
}

void QovDoc::init() {
    // Both defaults are static members, so one call serves the whole process and not a single
    // document.
    KeyboardCallBackParam::g_defaultRequestNewCallback = keyboardUI;
    DatabaseCallBackParam::g_defaultRequestNewCallback = databaseUI;
}

void QovDoc::writePenValues(Variant& property) const {
    const QovDocContent& c = qovContent();
    const int id = c.defaultPenId;
    // An id outside the pen table falls through to the fixed values below: with 8 pens, 0 to 7 use
    // the table, while -1 and 8 do not. Both branches write the same five keys, so a key added to
    // one belongs in the other too.
    if (id >= 0 && static_cast<size_t>(id) < c.penArray.size()) {
        const QovPenParam& pen = c.penArray[static_cast<size_t>(id)];
        property.set("Power", pen.laserPower);
        property.set("Times", pen.markCount);
        property.set("Speed", pen.runSpeed);
        property.set("LightId", pen.penExt.LightId);
        property.set("SpeedPer", pen.penExt.SpeedPer);
        return;
    }
    property.set("Power", 10);
    property.set("Times", 1);
    property.set("Speed", 1000);
    property.set("LightId", 1);
    property.set("SpeedPer", 30);
}

// Compares pointers and their order: A, B against B, A counts as a change, while a shape edited in
// place does not.
bool checkShapesChanged(const ShapeList& a, const ShapeList& b) {
    if (a.size() != b.size()) return true;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return true;
    }
    return false;
}
