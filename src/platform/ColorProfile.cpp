/*
 * Turns the bytes of an ICC profile into a ready transform to sRGB and runs colours through it one
 * at a time. The header is checked by hand first; then Little CMS, loaded at run time, opens the
 * profile and builds the transform. A failure at either stage gives null and a reason. The
 * finished object owns the transform together with the context it was made in, and conversion
 * clamps what goes in and what comes out.
 */
#include "platform/ColorProfile.h"

#include "platform/SharedLibrary.h"

#include <lcms2.h>

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = 128;

// ICC numbers are stored with the most significant byte first: the bytes 00 00 02 0C give 2 * 256
// + 12 = 524 on any host.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The header's fields, read before the colour management sees the data.
ColorProfile::Refusal checkHeader(const std::uint8_t* data, std::size_t size, int components) {
    using Refusal = ColorProfile::Refusal;
    // The fixed offsets 0, 12 and 16 read below lie inside the data only after this test.
    if (!data || size < kHeaderSize)
        return Refusal::truncated;
    if (size > ColorProfile::kLargestProfile)
        return Refusal::oversized;
    const std::uint32_t declared = bigEndian32(data);
    if (declared > ColorProfile::kLargestProfile)
        return Refusal::oversized;
    // Data longer than its declared size passes: of 600 bytes given, a declared 524 is accepted,
    // while a declared 700 is refused as truncated.
    if (declared > size || declared < kHeaderSize)
        return Refusal::truncated;
    switch (bigEndian32(data + 12)) {
    case cmsSigInputClass:
    case cmsSigDisplayClass:
    case cmsSigOutputClass:
    case cmsSigColorSpaceClass:
        break;
    default:
        return Refusal::unsupportedClass;
    }
    const std::uint32_t space = bigEndian32(data + 16);
    // Any other colour space gives 0, which equals none of the counts withData lets through, so it
    // ends as a mismatch.
    const int expected = space == cmsSigGrayData   ? 1
                         : space == cmsSigRgbData  ? 3
                         : space == cmsSigCmykData ? 4
                                                   : 0;
    return expected == components ? Refusal::none : Refusal::componentMismatch;
}

// Each format is of doubles, as convertToRGB passes them. The default stands for four components,
// since withData admits only 1, 3 and 4.
cmsUInt32Number inputFormat(int components) {
    switch (components) {
    case 1:
        return TYPE_GRAY_DBL;
    case 3:
        return TYPE_RGB_DBL;
    default:
        return TYPE_CMYK_DBL;
    }
}

// Reports of the colour management go nowhere: a profile it refuses is reported by our caller once.
void silence(cmsContext, cmsUInt32Number, const char*) {}

// The colour management's functions, from the library opened with the first profile read: only PDF
// content carries profiles, so other runs do not load it.
struct ColorManagementFunctions {
    decltype(&cmsCreateContext) createContext = nullptr;
    decltype(&cmsDeleteContext) deleteContext = nullptr;
    decltype(&cmsSetLogErrorHandlerTHR) setLogErrorHandler = nullptr;
    decltype(&cmsOpenProfileFromMemTHR) openProfileFromMem = nullptr;
    decltype(&cmsCreate_sRGBProfileTHR) createSRGBProfile = nullptr;
    decltype(&cmsCloseProfile) closeProfile = nullptr;
    decltype(&cmsCreateTransformTHR) createTransform = nullptr;
    decltype(&cmsDeleteTransform) deleteTransform = nullptr;
    decltype(&cmsDoTransform) doTransform = nullptr;

    // Stops at the first function the library lacks, so true means that every pointer above is
    // set.
    bool resolve(const SharedLibrary& library) {
        return library.resolve(createContext, "cmsCreateContext") &&
               library.resolve(deleteContext, "cmsDeleteContext") &&
               library.resolve(setLogErrorHandler, "cmsSetLogErrorHandlerTHR") &&
               library.resolve(openProfileFromMem, "cmsOpenProfileFromMemTHR") &&
               library.resolve(createSRGBProfile, "cmsCreate_sRGBProfileTHR") &&
               library.resolve(closeProfile, "cmsCloseProfile") &&
               library.resolve(createTransform, "cmsCreateTransformTHR") &&
               library.resolve(deleteTransform, "cmsDeleteTransform") &&
               library.resolve(doTransform, "cmsDoTransform");
    }
};

// Null when the library cannot be loaded.
const ColorManagementFunctions* colorManagement() {
    return SharedLibrary::functionTable<ColorManagementFunctions>(VELONMAR_LCMS2_LIBRARY);
}

} // namespace

struct ColorProfile::Transform {
    cmsContext context = nullptr;
    cmsHTRANSFORM transform = nullptr;
    // Set whenever context is: the library a transform was made by.
    const ColorManagementFunctions* library = nullptr;
    // The transform goes before the context it was made in. Either may be null when withData gives
    // up halfway.
    ~Transform() {
        if (transform)
            library->deleteTransform(transform);
        if (context)
            library->deleteContext(context);
    }
};

Ref<const ColorProfile> ColorProfile::withData(const std::uint8_t* data, std::size_t size, int components,
                                               Refusal* refusal) {
    const auto refuse = [refusal](Refusal why) {
        if (refusal)
            *refusal = why;
        return Ref<const ColorProfile>();
    };
    if (components != 1 && components != 3 && components != 4)
        return refuse(Refusal::componentMismatch);
    if (const Refusal why = checkHeader(data, size, components); why != Refusal::none)
        return refuse(why);
    const ColorManagementFunctions* const cms = colorManagement();
    if (!cms)
        return refuse(Refusal::unreadable);
    auto held = std::make_unique<Transform>();
    held->library = cms;
    // A context of its own: its error handler and state touch no other profile's, on any thread.
    held->context = cms->createContext(nullptr, nullptr);
    if (held->context)
        cms->setLogErrorHandler(held->context, silence);
    // The declared size is passed rather than the buffer's, which leaves trailing bytes out;
    // checkHeader has already found it no larger than the buffer.
    cmsHPROFILE input =
        held->context
            ? cms->openProfileFromMem(held->context, data, static_cast<cmsUInt32Number>(bigEndian32(data)))
            : nullptr;
    cmsHPROFILE output = held->context ? cms->createSRGBProfile(held->context) : nullptr;
    if (input && output)
        held->transform = cms->createTransform(held->context, input, inputFormat(components), output,
                                               TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    // A finished transform no longer needs the profiles it was built from, so both are closed
    // whether or not it was made.
    if (input)
        cms->closeProfile(input);
    if (output)
        cms->closeProfile(output);
    if (!held->transform)
        return refuse(Refusal::unreadable);
    if (refusal)
        *refusal = Refusal::none;
    return Ref<const ColorProfile>::adopt(new ColorProfile(components, std::move(held)));
}

ColorProfile::ColorProfile(int components, std::unique_ptr<Transform> made)
    : count(components), transform(std::move(made)) {}

// Defined here, where Transform is a complete type, because the unique_ptr member needs that to
// delete it.
ColorProfile::~ColorProfile() = default;

std::string_view ColorProfile::describe(Refusal refusal) {
    switch (refusal) {
    case Refusal::none:
        return "usable";
    case Refusal::truncated:
        return "cut short";
    case Refusal::oversized:
        return "too large";
    case Refusal::unsupportedClass:
        return "of a class that converts no colours";
    case Refusal::componentMismatch:
        return "for another number of components";
    case Refusal::unreadable:
        return "unreadable";
    }
    return "unreadable";
}

void ColorProfile::convertToRGB(const double* components, double rgb[3]) const {
    std::array<double, 4> in{};
    // Only the profile's own components are read. A CMYK value of 0.25 goes in as 25 and a grey or
    // RGB one as 0.25; a value of 1.2 is first clamped to 1.
    for (int i = 0; i < count; ++i) {
        const double value = std::clamp(components[i], 0.0, 1.0);
        // The colour management takes grey and RGB from 0 to 1, but ink in percent.
        in[static_cast<std::size_t>(i)] = count == 4 ? value * 100 : value;
    }
    std::array<double, 3> out{};
    transform->library->doTransform(transform->transform, in.data(), out.data(), 1);
    // A floating-point transform may give parts outside the range for colours that sRGB cannot
    // show.
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(out[static_cast<std::size_t>(i)], 0.0, 1.0);
}

} // namespace platform
