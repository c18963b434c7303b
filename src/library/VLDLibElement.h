#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <string>
#include <string_view>

class VLDArchiveStore;

// An element of a library, as far as graphics placed from a library palette need it: its class and name,
// and for an arrange-tool element the arrange palette's button it stands for.
class VLDLibElement : public platform::Object {
public:
    static constexpr std::string_view kClassName = "VLDLibElement";

    // The element a stored dictionary describes, its class chosen by "ClassElement"; null for anything
    // but a dictionary naming one of the element classes.
    static platform::Ref<VLDLibElement>
    elementLibWithPropertyListRepresentation(const platform::PlistValue& list, VLDArchiveStore* store);

    virtual std::string_view className() const { return kClassName; }
    const std::string& nameElement() const { return name; }

protected:
    virtual void loadPropertyListRepresentation(const platform::PlistValue& list);

private:
    std::string name;
};

// An element standing for an arrange tool button.
class VLDLibArrangeToolElement : public VLDLibElement {
public:
    static constexpr std::string_view kClassName = "VLDLibArrangeToolElement";

    std::string_view className() const override { return kClassName; }
    // The button's tag; -1 before one is read.
    std::int64_t arrangeButtonTag() const { return buttonTag; }

protected:
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    std::int64_t buttonTag = -1;
};
