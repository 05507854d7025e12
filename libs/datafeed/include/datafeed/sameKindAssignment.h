// The copy and move assignment that sources of one kind share: through a DatafeedEntity
// reference, a source of the same class takes the other's name, value and the state its class
// lists; a source of another class leaves it unchanged.
#pragma once

#include "datafeed/datafeedEntity.h"

#include <tuple>
#include <utility>

// Derived lists what an assignment carries besides name and value (its settings, and a hook or
// generator where it has one), for this base only:
//     friend SameKindAssignment;
//     template <class Self> static auto state(Self& s) { return std::tie(s.m_param, ...); }
template <class Derived>
class SameKindAssignment : public DatafeedEntity {
public:
    using DatafeedEntity::operator=;
    DatafeedEntity& operator=(const DatafeedEntity& other) override {
        if (auto* o = dynamic_cast<const Derived*>(&other); o && o != this) {
            DatafeedEntity::operator=(other);
            Derived::state(self()) = Derived::state(*o);
        }
        return *this;
    }
    DatafeedEntity& operator=(DatafeedEntity&& other) override {
        if (auto* o = dynamic_cast<Derived*>(&other); o && o != this) {
            DatafeedEntity::operator=(std::move(other));
            Derived::state(self()) =
                std::apply([](auto&... m) { return std::forward_as_tuple(std::move(m)...); }, Derived::state(*o));
        }
        return *this;
    }

protected:
    explicit SameKindAssignment(DatafeedType type) : DatafeedEntity(type) {}

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};
