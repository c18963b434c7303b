#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

// The colour function of a PDF shading: maps one input to numberOutputValues components. The base
// function writes zeros; the sampled function of the PDF import interpolates a table. Functions are
// shared by the gradients made from them and never change after they are made.
class VLDPDFFunction : public platform::Object {
public:
    // Counts read from files beyond this are refused: no colour space has more components.
    static constexpr std::size_t kMaxOutputValues = 32;

    VLDPDFFunction() = default;
    VLDPDFFunction(std::size_t inputs, std::size_t outputs);

    virtual std::string_view className() const { return "VLDPDFFunction"; }
    std::size_t numberInputValues() const { return inputs; }
    std::size_t numberOutputValues() const { return outputs; }
    // Writes the outputs for input into the first numberOutputValues slots of buffer (no more than it
    // holds).
    virtual void load(std::span<double> buffer, double input) const;
    // The function reversed along its input; the base function is its own reverse.
    virtual platform::Ref<const VLDPDFFunction> flippedOutputs() const;
    // Equal by identity or by input and output counts.
    virtual bool targetMatches(const VLDPDFFunction& other) const;

    // "PDFFunctionClass", the counts, domain and range.
    virtual platform::PlistValue propertyListRepresentation() const;
    // False when the list is unusable (too many outputs).
    virtual bool loadPropertyListRepresentation(const platform::PlistValue& propertyList);

    // Builds the function named under "PDFFunctionClass" from the closed list of function classes;
    // null for an unknown name or an unusable list.
    static platform::Ref<const VLDPDFFunction> functionWithPropertyList(const platform::PlistValue& list);
    using Factory = std::function<platform::Ref<VLDPDFFunction>()>;
    // False for an empty or taken name.
    static bool registerFunctionClass(std::string_view className, Factory factory);

protected:
    std::size_t inputs = 1;
    std::size_t outputs = 0;
    double domain[2] = {0, 1};
};
