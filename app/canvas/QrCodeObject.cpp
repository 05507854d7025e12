// Two-dimensional code objects.
#include "QrCodeObject.h"

#include "CodeObjectSupport.h"
#include "foundation/Translate.h"

#include <cstring>

using code_object::Notice;
using code_object::store;
using code_object::storeNear;

// Connects a two-dimensional code shape with the record that holds its settings. prop gathers a
// record from the shape's property structure, its additional settings and its own getters; setProp
// takes the same route back, comparing old and new values so that the shape is notified of what
// differs. Edits from the property side and from changeText meet in setPropertyApplyToDoc, which
// has commitEditedCopy run setProp on a clone and give it to the document.
QrCodeObject::QrCodeObject(QGraphicsItem* parent) : ReadableObject(parent)
{
    const QString name = Translate::shapeTypeString(kShapeQRcode);
    m_shape = std::make_shared<QRcodeEntity>(name.toStdString(), L"TEXT");
    setObjectName(name);
}

QrCodeObject::~QrCodeObject() = default;

void QrCodeObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto code = std::dynamic_pointer_cast<QRcodeEntity>(shape);
    if (!code)
        return;
    m_shape = code;
    // Fetches the data sources of the new shape, since a later setPropertyApplyToDoc passes
    // m_datafeeds along with the edit.
    refreshDatafeeds(code);
    appendDirty(4);
    doRedraw(true);
}

int QrCodeObject::checkProp(DS_QrCode record, const wchar_t* text)
{
    // Passes setProp on as the writer, so a check fills its entity by the same rules as a real
    // edit.
    return code_object::checkRecord<QRcodeEntity>(record, text, &QrCodeObject::setProp);
}

void QrCodeObject::setPropertyApplyToDoc(DS_QrCode record, PointF2d* anchor)
{
    // The edit function is called before commitEditedCopy returns, so capturing the record and
    // anchor by reference holds. An empty source list goes along when the text is the record's
    // own.
    const bool applied = commitEditedCopy(
        [&](const std::shared_ptr<ShapeEntity>& copy) {
            setProp(std::dynamic_pointer_cast<QRcodeEntity>(copy), record, anchor);
        },
        record.useSourceList ? m_datafeeds : DatafeedEntityList());
    // Listeners hear of the record only after the document was given the edit, not when it was
    // refused.
    if (applied)
        OnPropertyApply(&record);
}

void QrCodeObject::changeText(QString text)
{
    // Starts from the full current record, so everything but the text keeps its value.
    DS_QrCode record = prop();
    record.text = text.toStdWString();
    setPropertyApplyToDoc(record, nullptr);
}

QString QrCodeObject::getText() { return QString::fromStdWString(m_shape->getText()); }

namespace {

code_object::CodeSettings initialSettings()
{
    // The defaults of a new record serve as the starting settings for readSettings. prop and
    // setProp both use them, so they read a shape's settings from the same basis.
    const DS_QrCode record;
    code_object::CodeSettings s;
    s.flags = record.flags;
    s.mode = record.mode;
    s.proportion = record.proportion;
    s.blankPoints = record.blankPoints;
    s.extraSize = record.extraSize;
    s.auxFlag = record.auxFlag;
    s.dual = record.dual;
    s.scaleX = record.scaleX;
    s.scaleY = record.scaleY;
    return s;
}

}  // namespace

DS_QrCode QrCodeObject::prop()
{
    const BarcodeProperty& p = m_shape->property();
    const code_object::CodeSettings s = code_object::readSettings(*m_shape, initialSettings());
    DS_QrCode record;
    record.codeType = p.barcodeType;
    record.mode = uint8_t(s.mode);
    record.baseSize = p.barHeight;
    record.moduleWidth = p.moduleSize;
    record.proportion = uint8_t(s.proportion);
    record.blankPoints = uint8_t(s.blankPoints);
    record.extraSize = s.extraSize;
    record.reverse = s.reverse;
    record.auxFlag = s.auxFlag;
    record.dual = s.dual;
    record.scaleX = uint8_t(s.scaleX);
    record.scaleY = uint8_t(s.scaleY);
    record.flags = uint16_t(s.flags);
    record.gs1 = p.gs1;
    record.gs1Separator = s.gs1Separator;
    record.bracket = s.bracket;
    record.extraCode = uint16_t(s.extraCode);
    record.version = uint16_t(p.size);
    record.level = uint8_t(p.eccLevel);
    record.row = uint8_t(p.rows);
    record.mask = uint16_t(p.mask);
    record.text = m_shape->getText();
    record.dataRecord = m_shape->getDataRecordParam();
    record.useSourceList = m_shape->dsEnabled();
    record.textParam = p.textParam;
    record.pathTextParam = s.pathTextParam;
    record.fillParam = m_shape->getFillParam();
    record.textPenNo = p.textPenNo;
    record.textOffsetX = s.textOffsetX;
    record.textOffsetY = s.textOffsetY;
    record.customText = s.customText;
    return record;
}

void QrCodeObject::setProp(std::shared_ptr<QRcodeEntity> entity, DS_QrCode record, PointF2d* anchor)
{
    if (!entity)
        return;
    // The GS1 options are dropped for every other code type. The record is passed by value, so the
    // caller's own keeps them.
    if (record.codeType != DS_QrCode::kGs1Type) {
        record.gs1 = false;
        record.gs1Separator = false;
    }
    ShapeEntity& e = *entity;
    // p and s are working copies: the values stored into them reach the entity with setProperty
    // and writeSettings further down, so a new field must be stored before the call that writes
    // its copy.
    BarcodeProperty p = entity->property();
    code_object::CodeSettings s = code_object::readSettings(e, initialSettings());

    // storeNear takes the measured sizes, store the values that must match exactly.
    storeNear(e, p.moduleSize, record.moduleWidth, Notice::First);
    store(e, p.barcodeType, int(record.codeType), Notice::First);
    store(e, s.mode, uint32_t(record.mode), Notice::First);
    storeNear(e, p.barHeight, record.baseSize, Notice::First);
    storeNear(e, s.extraSize, record.extraSize, Notice::First);
    store(e, s.proportion, uint32_t(record.proportion), Notice::First);
    store(e, s.blankPoints, uint32_t(record.blankPoints), Notice::First);
    store(e, s.scaleX, uint32_t(record.scaleX), Notice::First);
    store(e, s.scaleY, uint32_t(record.scaleY), Notice::First);
    store(e, s.reverse, record.reverse, Notice::First);
    store(e, s.auxFlag, record.auxFlag, Notice::First);
    store(e, s.dual, record.dual, Notice::First);
    store(e, p.gs1, record.gs1, Notice::First);
    store(e, s.gs1Separator, record.gs1Separator, Notice::First);
    store(e, s.bracket, record.bracket, Notice::First);
    store(e, s.extraCode, uint32_t(record.extraCode), Notice::First);
    store(e, p.size, int(record.version), Notice::First);
    store(e, p.rows, int(record.row), Notice::First);
    store(e, p.eccLevel, int(record.level), Notice::First);
    store(e, p.mask, int(record.mask), Notice::First);

    // The old flags are still needed for these three comparisons, so s.flags is replaced after
    // them. Switching the shown or custom text gives the second notice, switching the fill the
    // third.
    if (bool(s.flags & DS_QrCode::kShowText) != bool(record.flags & DS_QrCode::kShowText))
        code_object::notify(e, Notice::Second);
    if (bool(s.flags & DS_QrCode::kCustomText) != bool(record.flags & DS_QrCode::kCustomText))
        code_object::notify(e, Notice::Second);
    if (bool(s.flags & DS_QrCode::kFill) != bool(record.flags & DS_QrCode::kFill))
        code_object::notify(e, Notice::Third);
    s.flags = record.flags;

    // Compared before p takes the new value; afterwards the two would be equal and the notice
    // would be lost.
    if (!(record.textParam == p.textParam))
        code_object::notify(e, Notice::First);
    p.textParam = record.textParam;
    if (!record.pathTextParam.isSameEffect(s.pathTextParam))
        code_object::notify(e, Notice::Second);
    s.pathTextParam = record.pathTextParam;
    // The fill goes directly to the entity, not through p or s, and is left alone when the effect
    // is the same.
    if (!record.fillParam.isSameEffect(e.getFillParam()))
        e.setFillParam(record.fillParam);

    // p gets the entity's present text pen, so setProperty leaves the pen unchanged and the new
    // number arrives through changeTextPenNo alone.
    p.textPenNo = entity->property().textPenNo;
    entity->setProperty(p);
    entity->changeTextPenNo(record.textPenNo);
    // The text offsets and custom text belong to s, so they must be stored before writeSettings.
    storeNear(e, s.textOffsetX, record.textOffsetX, Notice::Second);
    storeNear(e, s.textOffsetY, record.textOffsetY, Notice::Second);
    store(e, s.customText, record.customText, Notice::Second);
    code_object::writeSettings(e, s);

    entity->setText(record.text);
    entity->setDsEnabled(record.useSourceList);
    storeDataRecord(e, record.dataRecord);
    // Comes last because the move regenerates the code to find its reference point, which needs
    // the new sizes and text in place.
    moveOntoAnchor(e, anchor);
}
