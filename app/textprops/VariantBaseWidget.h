// Base of every data-source settings page: the whole contract between the element dialog and a
// page. A page owns one working element of its kind; the dialog reads and writes it only here.
#pragma once

#include "widgets/CWidget.h"

#include "datafeed/datafeedEntity.h"

#include <memory>

class VariantBaseWidget : public CWidget {
    Q_OBJECT
public:
    explicit VariantBaseWidget(QWidget* parent = nullptr);

    // Shows the working element in the widgets.
    virtual void present() {}
    // Writes the widgets into the working element (changeParam); validates nothing.
    virtual void fetch() {}
    // The same element on every call; null for a page without one.
    virtual std::shared_ptr<DatafeedEntity> getEntity() = 0;
};

// The shared body of getEntity for pages that hold m_entity of a concrete kind.
template <class Entity>
class VariantEntityPage : public VariantBaseWidget {
public:
    using VariantBaseWidget::VariantBaseWidget;
    std::shared_ptr<DatafeedEntity> getEntity() override { return m_entity; }

protected:
    std::shared_ptr<Entity> m_entity;
};
