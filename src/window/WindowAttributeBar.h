#pragma once

#include "platform/Object.h"

// The attribute bar along the top of a drawing window, one per window, made by its part.
class WindowAttributeBar : public platform::Object {
public:
    virtual double heightAttributesBar() const = 0;
    virtual bool attributesBarVisible() const = 0;
    virtual void setAttributesBarVisible(bool visible) = 0;
    virtual void resizeAttributeView() = 0;
    // Re-reads the selection's attributes.
    virtual void syncAttributesBar() = 0;
    virtual void setWindowIsMain(bool isMain) = 0;
};
