// The process-wide document event handler the SDK installs: shape and selection changes of
// SDK documents go to the clients; every other notification keeps the library's default, so
// closing a changed SDK document neither asks nor saves.
#pragma once

#include "doc/documentEvent.h"

class QovDocEvent : public DocumentEvent {
public:
    void notifyShapeChanged(std::shared_ptr<DocEntity> doc, ShapeList shapes) override;
    void notifySelectedShapeChanged(std::shared_ptr<DocEntity> doc) override;
};
