#include "images/VLDPDFFunction.h"

#include "foundation/VLDNumberStrings.h"

#include <algorithm>
#include <cmath>

using platform::PlistValue;
using platform::Ref;

PlistValue VLDPDFFunction::numberString(double value) {
    return PlistValue::string(decimalStringWithPrecision(kDefaultNumberStringPrecision, value));
}

VLDPDFFunction::VLDPDFFunction(std::size_t inputCount, std::size_t outputCount)
    : inputs(inputCount), outputs(std::min(outputCount, kMaxOutputValues)) {}

void VLDPDFFunction::load(std::span<double> buffer, double) const {
    std::fill_n(buffer.begin(), std::min(outputs, buffer.size()), 0.0);
}

void VLDPDFFunction::registerFunctionClasses() {
    registerFunctionClass("VLDPDFFunction", [] { return platform::make<VLDPDFFunction>(); });
}

Ref<const VLDShadingFunction> VLDPDFFunction::flippedOutputs() const {
    return Ref<const VLDShadingFunction>::retaining(this);
}

bool VLDPDFFunction::targetMatches(const VLDShadingFunction& other) const {
    return this == &other || (inputs == other.numberInputValues() && outputs == other.numberOutputValues());
}

// Written and read by hand rather than from a field table: a list whose counts or domain are unusable is
// refused whole, before any member is read, and the sampled functions extend this form with their own keys.
PlistValue VLDPDFFunction::propertyListRepresentation() const {
    return PlistValue::dictionary({
        {"PDFFunctionClass", PlistValue::string(className())},
        {"NumberInputs", numberString(static_cast<double>(inputs))},
        {"NumberOutputs", numberString(static_cast<double>(outputs))},
        {"Domain", PlistValue::array({numberString(domain[0]), numberString(domain[1])})},
    });
}

bool VLDPDFFunction::loadPropertyListRepresentation(const PlistValue& propertyList) {
    const std::int64_t outputCount = propertyList["NumberOutputs"].integerValue();
    const std::int64_t inputCount = propertyList["NumberInputs"].integerValue();
    const double low = propertyList["Domain"].at(0).doubleValue();
    const double high = propertyList["Domain"].at(1).doubleValue();
    // A domain bound that is no number or infinite is as unusable as a count out of range.
    if (outputCount < 0 || outputCount > static_cast<std::int64_t>(kMaxOutputValues) || inputCount < 0 ||
        inputCount > static_cast<std::int64_t>(kMaxOutputValues) || !std::isfinite(low) ||
        !std::isfinite(high))
        return false;
    outputs = static_cast<std::size_t>(outputCount);
    inputs = static_cast<std::size_t>(inputCount);
    domain[0] = low;
    domain[1] = high;
    return true;
}
