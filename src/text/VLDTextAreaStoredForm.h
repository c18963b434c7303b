#pragma once

#include <span>
#include <string_view>

class VLDTextArea;
template <typename Owner> struct VLDStoredField;
namespace platform {
class PlistDictionary;
class PlistValue;
} // namespace platform

// The text area's stored fields: the text in its three stored forms, the switches, numbers, dash pattern,
// tab sets, stretch transform, range lists and containing graphic, in a compact and a keyed variant. The
// text area writes and reads itself through this table.
class VLDTextAreaStoredForm {
public:
    static std::span<const VLDStoredField<VLDTextArea>> storedFields();

private:
    // Whether the text area is written in the compact form.
    static bool writtenCompact(const VLDTextArea& area);
    static void writeTabSets(const VLDTextArea& area, platform::PlistDictionary& list, std::string_view key);
    static void readTabSets(VLDTextArea& area, const platform::PlistValue& stored);
    static void readStretch(VLDTextArea& area, const platform::PlistValue& stored);
};
