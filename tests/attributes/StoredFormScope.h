#pragma once

#include "foundation/ReverseCompatibleSetting.h"

#include <cstdint>

// Sets the stored-form setting for one test and puts the previous one back.
class StoredFormScope {
public:
    explicit StoredFormScope(int32_t setting) : previous(reverseCompatible()) {
        setReverseCompatible(setting);
    }
    ~StoredFormScope() { setReverseCompatible(previous); }
    StoredFormScope(const StoredFormScope&) = delete;
    StoredFormScope& operator=(const StoredFormScope&) = delete;

private:
    int32_t previous;
};
