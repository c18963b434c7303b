#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

// The colour function of a gradient made from a PDF shading: maps one input to numberOutputValues colour
// components. The function classes of the PDF import implement it and register their stored forms at
// start-up. Functions are shared by the gradients made from them and never change after they are made.
class VLDShadingFunction : public platform::Object {
public:
    virtual std::size_t numberInputValues() const = 0;
    virtual std::size_t numberOutputValues() const = 0;
    // Writes the outputs for input into the first numberOutputValues slots of buffer (no more than it
    // holds).
    virtual void load(std::span<double> buffer, double input) const = 0;
    // The function reversed along its input.
    virtual platform::Ref<const VLDShadingFunction> flippedOutputs() const = 0;
    virtual bool targetMatches(const VLDShadingFunction& other) const = 0;

    // Names the function's class under "PDFFunctionClass", beside what the class keeps.
    virtual platform::PlistValue propertyListRepresentation() const = 0;
    // False when the list is unusable.
    virtual bool loadPropertyListRepresentation(const platform::PlistValue& propertyList) = 0;

    // Builds the function named under "PDFFunctionClass" from the closed list of registered classes;
    // null for an unknown name or an unusable list. Gradients are read on background threads, so the
    // list is locked.
    static platform::Ref<const VLDShadingFunction> functionWithPropertyList(const platform::PlistValue& list);
    using Factory = std::function<platform::Ref<VLDShadingFunction>()>;
    // False for an empty or taken name.
    static bool registerFunctionClass(std::string_view className, Factory factory);
};
