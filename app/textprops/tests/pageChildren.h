// What the page tests read of a page: the record behind it and its named children.
#pragma once

#include "textprops/VariantBaseWidget.h"

#include <QWidget>

namespace textprops_test {

template <class Param>
const Param& paramOf(VariantBaseWidget& page)
{
    return static_cast<const Param&>(page.getEntity()->getParam());
}

// The page's child of that object name; a missing child ends the test program.
template <class T = QWidget>
T* child(QWidget& page, const char* name)
{
    T* w = page.findChild<T*>(name);
    if (w == nullptr)
        qFatal("no child %s", name);
    return w;
}

}  // namespace textprops_test
