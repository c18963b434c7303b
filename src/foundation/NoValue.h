#pragma once

#include <memory>

// The empty value of a type, for getters of values held apart that answer a reference whether or not
// anything is held.
template <typename Value> const Value& noValue() {
    static const Value none{};
    return none;
}

// The member of a block held apart, or the member's empty value while no block is held.
template <typename Held, typename Value>
const Value& heldApart(const std::unique_ptr<Held>& held, Value Held::*member) {
    return held ? (*held).*member : noValue<Value>();
}
