#pragma once

// The empty value of a type, for getters of values held apart that answer a reference whether or not
// anything is held.
template <typename Value> const Value& noValue() {
    static const Value none{};
    return none;
}
