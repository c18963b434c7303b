#pragma once

#include <memory>
#include <type_traits>
#include <utility>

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

// Sets the member of a block held apart; the block is made only for a value that holds something, so that
// clearing a value never held costs nothing.
template <typename Held, typename Value>
void setHeldApart(std::unique_ptr<Held>& held, Value Held::*member, std::type_identity_t<Value>&& value) {
    if (!held) {
        if (!value)
            return;
        held = std::make_unique<Held>();
    }
    (*held).*member = std::move(value);
}
