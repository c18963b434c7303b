#pragma once

#include "images/VLDPDFFunction.h"

#include "platform/PdfObjects.h"

#include <cstdint>
#include <vector>

// A PDF sampled function of one input: a table of samples already mapped into the range, interpolated
// linearly between sample positions.
class VLDPDFSampledFunction : public VLDPDFFunction {
public:
    static constexpr std::uint64_t kNotGiven = 9223372036854775807ULL;
    // Tables larger than this are refused when read from a file.
    static constexpr std::size_t kMaxSamples = std::size_t(1) << 20;

    VLDPDFSampledFunction() = default;
    // Reads the function stream; validPDFFunction tells whether it can be evaluated.
    VLDPDFSampledFunction(platform::PdfObject stream, platform::PdfObject dict);

    std::string_view className() const override { return "VLDPDFSampledFunction"; }
    bool validPDFFunction() const { return valid; }
    std::uint64_t bitsPerSample() const { return bits; }
    std::uint64_t order() const { return orderValue; }
    const std::vector<std::uint64_t>& sizeData() const { return sizes; }
    const std::vector<double>& dataTable() const { return table; }
    const std::vector<double>& rangeData() const { return range; }

    void load(std::span<double> buffer, double input) const override;
    // Row i of the reversed table is row S − 1 − i of this one.
    platform::Ref<const VLDShadingFunction> flippedOutputs() const override;
    bool targetMatches(const VLDShadingFunction& other) const override;
    platform::PlistValue propertyListRepresentation() const override;
    bool loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

    static void registerFunctionClass();

private:
    bool readStream(platform::PdfObject stream, platform::PdfObject dict);

    bool valid = false;
    std::vector<double> range;
    std::vector<std::uint64_t> sizes;
    std::uint64_t bits = kNotGiven;
    std::uint64_t orderValue = kNotGiven;
    std::vector<double> table;
};

// The sampled function of a shading's "Function" entry; null for any other kind of function.
platform::Ref<VLDPDFSampledFunction> pdfFunctionFromObject(platform::PdfObject object);
