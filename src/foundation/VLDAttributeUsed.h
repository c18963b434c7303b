#pragma once

#include "platform/Object.h"

// Base of settings objects that a document keeps only once the user changed them: the flag says whether
// the owner should write the object into the saved drawing.
class VLDAttributeUsed : public platform::Object {
public:
    bool attributeUsed() const { return used; }
    void setAttributeUsed(bool on) { used = on; }

private:
    bool used = false;
};

// Gives destination the flag of source.
inline void copyAttributeUsedFlag(VLDAttributeUsed& destination, const VLDAttributeUsed& source) {
    destination.setAttributeUsed(source.attributeUsed());
}
