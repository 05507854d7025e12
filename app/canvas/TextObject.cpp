// Text objects.
#include "TextObject.h"

#include "CanvasSceneLink.h"
#include "foundation/Translate.h"

#include <QGraphicsView>

// Holds one text entity and exchanges it, with the object's data sources, as a DS_Text record. An
// edit starts from a record, often the one prop() returns, and goes to setPropertyApplyToDoc(),
// which has setProp() write it into a copy that commitEditedCopy() commits. Repainting and the
// apply notice follow only a successful commit.
TextObject::TextObject(QGraphicsItem* parent) : ReadableObject(parent)
{
    const QString name = Translate::shapeTypeString(kShapeText);
    m_shape = std::make_shared<TextEntity>(name.toStdString(), L"TEXT");
    setObjectName(name);
}

TextObject::~TextObject() = default;

void TextObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto text = std::dynamic_pointer_cast<TextEntity>(shape);
    if (!text)
        return;
    m_shape = text;
    refreshDatafeeds(text);
    appendDirty(4);
    doRedraw(true);
}

DS_Text TextObject::prop()
{
    DS_Text record;
    record.textParam = m_shape->textParam();
    record.pathTextParam = m_shape->pathTextParam();
    record.text = m_shape->getText();
    record.useSourceList = m_shape->dsEnabled();
    record.dataRecord = m_shape->getDataRecordParam();
    // Unlike the other fields this comes from the object's own list, so sources replaced through
    // setDatafeeds() show up here before they are committed.
    record.datafeeds = m_datafeeds;
    return record;
}

void TextObject::setProp(std::shared_ptr<TextEntity> entity, DS_Text record, PointF2d* anchor)
{
    if (!entity)
        return;
    // The comparison has to come before the setter; afterwards both sides would be equal and the
    // change would go unmarked.
    if (!(record.textParam == entity->textParam()))
        entity->markChanged(true);
    entity->setTextParam(record.textParam);
    // Path settings that differ without a different effect are still stored, but do not mark the
    // entity as changed.
    if (!record.pathTextParam.isSameEffect(entity->pathTextParam()))
        entity->markChanged(true);
    entity->setPathTextParam(record.pathTextParam);
    storeDataRecord(*entity, record.dataRecord);
    entity->setDsEnabled(record.useSourceList);
    entity->setText(record.text);
    // Last, because the reference point depends on the text and parameters set above.
    moveOntoAnchor(*entity, anchor);
}

void TextObject::setPropertyApplyToDoc(DS_Text record, PointF2d* anchor)
{
    setPropertyApplyToDoc(std::move(record), anchor, nullptr);
}

void TextObject::setPropertyApplyToDoc(DS_Text record, PointF2d* anchor, const std::function<void(TextEntity&)>& finish)
{
    const bool applied = commitEditedCopy(
        [&](const std::shared_ptr<ShapeEntity>& copy) {
            auto text = std::dynamic_pointer_cast<TextEntity>(copy);
            setProp(text, record, anchor);
            // The copy gets the ids, while the list itself goes to the commit. finish runs after
            // both, so it sees the final text and position.
            text->setDsIdList(record.datafeeds.getDsIdList());
            if (finish)
                finish(*text);
        },
        record.datafeeds);
    if (!applied)
        return;
    appendDirty(4);
    CanvasSceneLink* link = CanvasSceneLink::of(scene());
    if (link != nullptr && link->linkedView() != nullptr)
        link->linkedView()->viewport()->update();
    OnPropertyApply(&record);
}

void TextObject::changeText(QString text)
{
    DS_Text record = prop();
    record.text = text.toStdWString();
    // Every other field is the current one from prop(), and the null anchor asks for no
    // repositioning.
    setPropertyApplyToDoc(record, nullptr);
}

QString TextObject::getText() { return QString::fromStdWString(m_shape->getText()); }
