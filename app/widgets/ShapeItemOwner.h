// What a row of the object list hands its toggle clicks to: the object list, which changes
// the objects and writes the new state back into the row. The list sits floors above the
// widget library, so it registers itself here instead of being called by name.
#pragma once

class ShapeItemWidget;

class ShapeItemOwner {
public:
    virtual ~ShapeItemOwner() = default;

    // The operator toggled the row's visibility (hidden true) or lock.
    virtual void HiddenShapeItem(ShapeItemWidget* row, bool hidden) = 0;
    virtual void LockShapeItem(ShapeItemWidget* row, bool lock) = 0;

    // The one object list of the application; null while there is none.
    static ShapeItemOwner* instance() { return s_owner; }
    static void setInstance(ShapeItemOwner* owner) { s_owner = owner; }

private:
    static inline ShapeItemOwner* s_owner = nullptr;
};
