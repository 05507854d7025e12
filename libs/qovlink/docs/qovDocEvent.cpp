// Document notifications forwarded to the clients, on the thread that raised them.
#include "qovlink/qovDocEvent.h"

#include "qovlink/qovDoc.h"
#include "qovlink/qovMsgMgr.h"

void QovDocEvent::notifyShapeChanged(std::shared_ptr<DocEntity> doc, ShapeList shapes) {
    if (auto own = std::dynamic_pointer_cast<QovDoc>(doc)) QovMsgMgr::instance()->docShapeChanged(own, shapes);
}

void QovDocEvent::notifySelectedShapeChanged(std::shared_ptr<DocEntity> doc) {
    if (auto own = std::dynamic_pointer_cast<QovDoc>(doc)) QovMsgMgr::instance()->docSelectedShapeChanged(own);
}
