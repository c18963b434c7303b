#pragma once

#include "attributes/VLDShadingFunction.h"

#include <cstddef>
#include <span>
#include <string_view>

// The function of a PDF shading: maps its inputs to numberOutputValues components. The base function
// writes zeros; the sampled function of the PDF import interpolates a table.
class VLDPDFFunction : public VLDShadingFunction {
public:
    // Counts read from files beyond this are refused: no colour space has more components.
    static constexpr std::size_t kMaxOutputValues = 32;

    VLDPDFFunction() = default;
    VLDPDFFunction(std::size_t inputs, std::size_t outputs);

    // Adds the stored forms of the PDF functions to the gradients' list of function classes; the
    // application shell calls it at start-up. Later calls change nothing.
    static void registerFunctionClasses();

    virtual std::string_view className() const { return "VLDPDFFunction"; }
    std::size_t numberInputValues() const override { return inputs; }
    std::size_t numberOutputValues() const override { return outputs; }
    void load(std::span<double> buffer, double input) const override;
    // The base function is its own reverse.
    platform::Ref<const VLDShadingFunction> flippedOutputs() const override;
    // Equal by identity or by input and output counts.
    bool targetMatches(const VLDShadingFunction& other) const override;

    // "PDFFunctionClass", the counts, domain and range.
    platform::PlistValue propertyListRepresentation() const override;
    // False when the list is unusable (too many inputs or outputs).
    bool loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

protected:
    // A number as the stored forms of the PDF functions write it.
    static platform::PlistValue numberString(double value);

    std::size_t inputs = 1;
    std::size_t outputs = 0;
    double domain[2] = {0, 1};
};
