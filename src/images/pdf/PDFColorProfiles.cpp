/*
 * Reads ICC profiles from PDF streams and remembers them by object number while a PDFColorProfiles
 * object is alive. Constructing one makes it the current one of its thread, so the static
 * profileOfStream reaches its cache and log without being handed either. Objects may nest, and
 * must end in reverse order on the thread that made them.
 */
#include "images/pdf/PDFColorProfiles.h"

#include <cstdint>

using platform::ColorProfile;
using platform::PdfObject;
using platform::Ref;

namespace {

thread_local PDFColorProfiles* current = nullptr;

Ref<const ColorProfile> profileOf(const PdfObject& stream, int components, ColorProfile::Refusal* refusal) {
    std::vector<unsigned char> bytes;
    // Data that does not come out decoded (a profile behind an image filter) is none.
    if (!stream.isStream() || !stream.streamData(&bytes)) {
        *refusal = ColorProfile::Refusal::unreadable;
        return nullptr;
    }
    return ColorProfile::withData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), components,
                                  refusal);
}

} // namespace

PDFColorProfiles::PDFColorProfiles(std::vector<std::string>& log) : log(log), previous(current) {
    // The initialiser has already saved the outer object in previous; the destructor puts it back.
    current = this;
}

PDFColorProfiles::~PDFColorProfiles() {
    current = previous;
}

Ref<const ColorProfile> PDFColorProfiles::profileOfStream(const PdfObject& stream, int components) {
    if (current)
        return current->known(stream, components);
    // With no current object the stream is read anew at each call and the reason for a refusal is
    // dropped.
    ColorProfile::Refusal refusal = ColorProfile::Refusal::none;
    return profileOf(stream, components, &refusal);
}

Ref<const ColorProfile> PDFColorProfiles::known(const PdfObject& stream, int components) {
    const std::pair<int, int> id = stream.objectId();
    // Object number 0 marks a stream without an identity of its own, which is neither looked up
    // nor kept. A profile cached with 3 components gives null when asked for with 4.
    if (id.first != 0)
        if (const auto found = read.find(id); found != read.end())
            return found->second && found->second->components() == components ? found->second : nullptr;
    ColorProfile::Refusal refusal = ColorProfile::Refusal::none;
    Ref<const ColorProfile> profile = profileOf(stream, components, &refusal);
    if (!profile)
        log.push_back("ICC profile " + std::to_string(id.first) + " " + std::to_string(id.second) + " R is " +
                      std::string(ColorProfile::describe(refusal)) + ": its colours are read in the device space of " +
                      std::to_string(components) + " components");
    // Refusals are kept as null too, so a numbered stream that fails is read and logged once,
    // however many colour spaces name it.
    if (id.first != 0)
        read.emplace(id, profile);
    return profile;
}
