/*
 * Checks that a PDF function survives being stored as a property list and read back through its
 * base class. The stored dictionary names its class, and functionWithPropertyList finds that class
 * among the registered ones, so registration has to come before reading. Damaged dictionaries must
 * give no function at all.
 */
#include "images/VLDPDFFunction.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

// The counts are stored as strings, and outputs is passed on unchecked so that a case can supply a
// bad one.
PlistValue storedFunction(const char* className, const char* outputs) {
    return PlistValue::dictionary({{"PDFFunctionClass", PlistValue::string(className)},
                                   {"NumberInputs", PlistValue::string("1")},
                                   {"NumberOutputs", PlistValue::string(outputs)}});
}

// Sound apart from the bounds, so a refusal can be traced to them.
PlistValue withDomain(double low, double high) {
    PlistValue stored = storedFunction("VLDPDFFunction", "3");
    stored.set("Domain", PlistValue::array({PlistValue::real(low), PlistValue::real(high)}));
    return stored;
}

} // namespace

TEST(VLDPDFFunction, ReadBackThroughTheRegisteredClass) {
    const PlistValue stored = platform::make<VLDPDFFunction>(1, 4)->propertyListRepresentation();
    VLDPDFFunction::registerFunctionClasses();
    // A second registration must leave the lookup working.
    VLDPDFFunction::registerFunctionClasses();

    const Ref<const VLDShadingFunction> read = VLDShadingFunction::functionWithPropertyList(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->numberOutputValues(), 4u);
    EXPECT_EQ(read->propertyListRepresentation(), stored);
    EXPECT_TRUE(read->targetMatches(*platform::make<VLDPDFFunction>(1, 4)));
    EXPECT_FALSE(read->targetMatches(*platform::make<VLDPDFFunction>(1, 3)));
    // The very same object comes back, not an equal copy.
    EXPECT_EQ(read->flippedOutputs().get(), read.get());
    // Two places longer than the four outputs and filled with sevens, so a write past the outputs
    // would show.
    std::vector<double> buffer(6, 7.0);
    read->load(buffer, 0.5);
    EXPECT_EQ(buffer, (std::vector<double>{0, 0, 0, 0, 7, 7})) << "zeros for the outputs only";

    struct Case {
        const char* name;
        PlistValue stored;
    };
    const Case refused[] = {
        {"an unknown class", storedFunction("NSObject", "3")},
        {"too many outputs", storedFunction("VLDPDFFunction", "100000000")},
        {"negative outputs", storedFunction("VLDPDFFunction", "-1")},
        {"not a dictionary", PlistValue::string("VLDPDFFunction")},
        {"a domain bound that is no number", withDomain(std::numeric_limits<double>::quiet_NaN(), 1)},
        {"an infinite domain bound", withDomain(0, std::numeric_limits<double>::infinity())},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(VLDShadingFunction::functionWithPropertyList(c.stored)) << c.name;
}
