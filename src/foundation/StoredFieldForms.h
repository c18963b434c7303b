#pragma once

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDStoredFields.h"

#include "platform/Color.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vld_stored {

// Field forms that several settings tables share.

// A colour field (a Ref<const Color> member) of settings whose readers know only the colour dictionary:
// written in that form whatever the stored-form setting asks, and only when there is a colour; read from
// either form, and a colour that cannot be read leaves the member. When ArchivedKey names one, a colour
// that older files kept as archived data there wins over the dictionary.
template <typename Owner, auto Member, const std::string_view* ArchivedKey = nullptr>
constexpr VLDStoredField<Owner> dictionaryColor(std::string_view key) {
    return VLDStoredField<Owner>::custom(
        key,
        [](const Owner& owner, platform::PlistDictionary& list, std::string_view name) {
            if (platform::PlistValue value = colorToPropertyList((owner.*Member).get()); !value.isNull())
                list.set(std::string(name), std::move(value));
        },
        [](Owner& owner, const platform::PlistValue& list, std::string_view name) {
            if constexpr (ArchivedKey != nullptr) {
                if (platform::Ref<const platform::Color> archived = readArchivedColor(list, *ArchivedKey)) {
                    owner.*Member = std::move(archived);
                    return;
                }
            }
            readColorInto(list, name, &(owner.*Member));
        });
}

// A count of decimals (an integral member) written as its decimal digits; read from a number or from the
// leading digits of a text, within kFewestShownDecimals…kMostShownDecimals.
template <typename Owner, auto Member> constexpr VLDStoredField<Owner> shownDecimals(std::string_view key) {
    return VLDStoredField<Owner>::custom(
        key,
        [](const Owner& owner, platform::PlistDictionary& list, std::string_view name) {
            list.set(std::string(name), platform::PlistValue::string(std::to_string(owner.*Member)));
        },
        [](Owner& owner, const platform::PlistValue& list, std::string_view name) {
            if (const platform::PlistValue stored = list[name]; !stored.isNull())
                owner.*Member = heldShownDecimals(stored.integerValue());
        });
}

// A code (an integral member) by its English name in Table; a code outside the table is written as the
// name of the code it would read back as anyway, the table's fallback. Read as the table reads names.
template <typename Owner, auto Member, const VLDCodeNameTable* Table>
constexpr VLDStoredField<Owner> codeOrFallbackName(std::string_view key) {
    return VLDStoredField<Owner>::custom(
        key,
        [](const Owner& owner, platform::PlistDictionary& list, std::string_view name) {
            const std::optional<std::string> stored = Table->name(owner.*Member, false);
            list.set(std::string(name),
                     platform::PlistValue::string(stored ? *stored : *Table->name(Table->fallback(), false)));
        },
        [](Owner& owner, const platform::PlistValue& list, std::string_view name) {
            if (const platform::PlistValue stored = list[name]; !stored.isNull())
                owner.*Member = static_cast<std::remove_cvref_t<decltype(owner.*Member)>>(
                    Table->fromString(stored.stringValue(), false));
        });
}

} // namespace vld_stored
