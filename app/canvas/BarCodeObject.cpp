// One-dimensional barcode objects.
#include "BarCodeObject.h"

#include "CodeObjectSupport.h"
#include "foundation/Translate.h"

#include <cstring>

using code_object::Notice;
using code_object::store;
using code_object::storeNear;

BarCodeObject::BarCodeObject(QGraphicsItem* parent) : ReadableObject(parent)
{
    const QString name = Translate::shapeTypeString(kShapeBarcode);
    m_shape = std::make_shared<BarCodeEntity>(name.toStdString(), L"TEXT");
    setObjectName(name);
}

BarCodeObject::~BarCodeObject() = default;

void BarCodeObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto code = std::dynamic_pointer_cast<BarCodeEntity>(shape);
    if (!code)
        return;
    m_shape = code;
    refreshDatafeeds(code);
    appendDirty(4);
    doRedraw(true);
}

int BarCodeObject::checkProp(DS_BarCode record, const wchar_t* text)
{
    // setProp is passed as a function, so the check can fill an entity by the same route as a real
    // edit.
    return code_object::checkRecord<BarCodeEntity>(record, text, &BarCodeObject::setProp);
}

// The record goes into the copy that commitEditedCopy() supplies. The datafeeds go along only if
// the record uses a source list; otherwise an empty list is passed. OnPropertyApply() runs only
// after a successful commit.
void BarCodeObject::setPropertyApplyToDoc(DS_BarCode record, PointF2d* anchor)
{
    const bool applied = commitEditedCopy(
        [&](const std::shared_ptr<ShapeEntity>& copy) {
            setProp(std::dynamic_pointer_cast<BarCodeEntity>(copy), record, anchor);
        },
        record.useSourceList ? m_datafeeds : DatafeedEntityList());
    if (applied)
        OnPropertyApply(&record);
}

// Starts from the full current record, so only the text differs when it is applied; the null
// anchor asks for no new position.
void BarCodeObject::changeText(QString text)
{
    DS_BarCode record = prop();
    record.text = text.toStdWString();
    setPropertyApplyToDoc(record, nullptr);
}

QString BarCodeObject::getText() { return QString::fromStdWString(m_shape->getText()); }

namespace {

// The flags of a default record, as the starting point for readSettings(). Both prop() and
// setProp() use it, so they read an entity's settings in the same way.
code_object::CodeSettings initialSettings()
{
    const DS_BarCode record;
    code_object::CodeSettings s;
    s.flags = record.flags;
    return s;
}

}  // namespace

DS_BarCode BarCodeObject::prop()
{
    m_shape->generateLogicPath();
    const BarcodeProperty& p = m_shape->property();
    const code_object::CodeSettings s = code_object::readSettings(*m_shape, initialSettings());
    DS_BarCode record;
    record.codeType = p.barcodeType;
    // The text and check-digit bits are taken from the barcode property, not from the stored
    // flags. If the flags have kShowText set but showText is false, the record comes out without
    // the bit.
    record.flags = uint8_t(s.flags & ~(DS_BarCode::kShowText | DS_BarCode::kCheckDigit));
    if (p.showText)
        record.flags |= DS_BarCode::kShowText;
    if (p.checkDigit)
        record.flags |= DS_BarCode::kCheckDigit;
    record.baseSize = p.barHeight;
    record.moduleWidth = p.moduleSize;
    // The order top, bottom, left, right must match the array built in setProp().
    record.marginTop = s.margins[0];
    record.marginBottom = s.margins[1];
    record.marginLeft = s.margins[2];
    record.marginRight = s.margins[3];
    record.reverse = s.reverse;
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

// Works on two local copies of the entity's state, p and s. Each new value is compared with the
// old one so that a notice goes out for a real change, and the copies are then written back by
// setProperty() and writeSettings().
void BarCodeObject::setProp(std::shared_ptr<BarCodeEntity> entity, DS_BarCode record, PointF2d* anchor)
{
    if (!entity)
        return;
    ShapeEntity& e = *entity;
    BarcodeProperty p = entity->property();
    code_object::CodeSettings s = code_object::readSettings(e, initialSettings());

    store(e, p.barcodeType, int(record.codeType), Notice::First);
    storeNear(e, p.barHeight, record.baseSize, Notice::First);
    storeNear(e, p.moduleSize, record.moduleWidth, Notice::First);
    store(e, s.reverse, record.reverse, Notice::First);
    // The margins as one block, bit for bit.
    const double margins[4] = {record.marginTop, record.marginBottom, record.marginLeft, record.marginRight};
    // A byte comparison is stricter than ==: going from 0.0 to -0.0 counts as a change here.
    if (std::memcmp(s.margins, margins, sizeof margins) != 0)
        code_object::notify(e, Notice::First);
    std::memcpy(s.margins, margins, sizeof margins);

    store(e, p.checkDigit, bool(record.flags & DS_BarCode::kCheckDigit), Notice::First);
    store(e, p.showText, bool(record.flags & DS_BarCode::kShowText), Notice::Second);
    // Each flag is reduced to a bool, so one differing bit does not set off another's notice. The
    // text and check-digit bits were compared through p above.
    if (bool(s.flags & DS_BarCode::kCustomText) != bool(record.flags & DS_BarCode::kCustomText))
        code_object::notify(e, Notice::Second);
    if (bool(s.flags & DS_BarCode::kFill) != bool(record.flags & DS_BarCode::kFill))
        code_object::notify(e, Notice::Third);
    s.flags = record.flags;

    if (!(record.textParam == p.textParam))
        code_object::notify(e, Notice::First);
    p.textParam = record.textParam;
    if (!record.pathTextParam.isSameEffect(s.pathTextParam))
        code_object::notify(e, Notice::Second);
    s.pathTextParam = record.pathTextParam;
    // The entity's fill setter sends the second notice itself.
    if (!record.fillParam.isSameEffect(e.getFillParam()))
        e.setFillParam(record.fillParam);

    // p was copied at the top, so the pen is read again to make setProperty() carry the number the
    // entity holds now; changeTextPenNo() then brings in the new one.
    p.textPenNo = entity->property().textPenNo;  // the pen goes through the entity's own setter
    entity->setProperty(p);
    entity->changeTextPenNo(record.textPenNo);
    storeNear(e, s.textOffsetX, record.textOffsetX, Notice::Second);
    storeNear(e, s.textOffsetY, record.textOffsetY, Notice::Second);
    store(e, s.customText, record.customText, Notice::First);
    // Must follow the last change to s: a setting altered after this call would stay in the local
    // copy.
    code_object::writeSettings(e, s);

    entity->setText(record.text);
    entity->setDsEnabled(record.useSourceList);
    storeDataRecord(e, record.dataRecord);
    // Comes last, so that the move works on an entity that already has its new text and settings.
    moveOntoAnchor(e, anchor);
}
