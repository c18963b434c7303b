#include "document/VLDDocumentLayerNames.h"

#include "document/VLDDocument.h"

#include "document/DocumentReading.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNameChecks.h"

#include "platform/Alert.h"

#include <algorithm>
#include <limits>

using platform::Ref;

namespace {

// Joins a base name and the number of a layer made distinct; a name holding it is refused from users.
constexpr std::string_view kDistinctSeparator = "--";

// The leading whole number of text: white space and a sign, then digits; 0 when there are none, and
// nothing when it is too large to count on.
std::optional<std::int64_t> leadingDistinctNumber(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t\n");
    if (i == std::string_view::npos)
        return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10 - 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > limit)
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

bool isReservedLayerName(const std::string& name) {
    return name == VLDLayer::kGuidesLayerName || name == localizedAppString(VLDLayer::kGuidesLayerName) ||
           name == VLDLayer::kPaperLayerName || name == localizedAppString(VLDLayer::kPaperLayerName);
}

} // namespace

// The next name to try after name was found taken: "Detail" gives "Detail--1", "Detail--1" "Detail--2".
// Every next name of a base carries a larger number, or is longer, so trying goes on only while
// layers hold the names tried.
std::string nextDistinctLayerName(const std::string& name) {
    const std::size_t separator = name.find(kDistinctSeparator);
    const std::string separatorText(kDistinctSeparator);
    if (separator == std::string::npos)
        return name + separatorText + "1";
    const std::string_view rest = std::string_view(name).substr(separator + kDistinctSeparator.size());
    // The number is the part between the first separator and the next one.
    const std::optional<std::int64_t> number =
        leadingDistinctNumber(rest.substr(0, rest.find(kDistinctSeparator)));
    if (!number)
        return name + separatorText + "1";
    return name.substr(0, separator) + separatorText + std::to_string(*number + 1);
}

// Names

bool VLDDocumentLayerNames::isAcceptableLayerName(const std::optional<std::string>& name,
                                                  SheetWindow* postWindow) const {
    std::optional<std::string_view> refusal;
    if (!name) {
        informInvalidName(name, {}, postWindow);
        return false;
    }
    if (name->empty())
        refusal = kNameRefusedEmpty;
    else if (nameBeginsWithWhiteSpace(*name))
        refusal = kNameRefusedWhiteSpace;
    else if (nameBeginsWithDecimalDigit(*name))
        refusal = "names cannot begin with numbers.";
    else if (nameHasIllegalCharacter(*name))
        refusal = kNameRefusedIllegalCharacter;
    else if (name->find(kDistinctSeparator) != std::string::npos)
        refusal = "-- is a unique identifier used when the application when duplicating layers.";
    else if (nameHasControlCharacter(*name))
        refusal = kNameRefusedControlCharacter;
    else if (document.indexOfLayerWithName(name) != platform::kNotFound)
        refusal = "that name is already used.";
    else if (isReservedLayerName(*name))
        refusal = "it is a reserved layer name.";
    if (!refusal)
        return true;
    informInvalidName(name, localizedAppString(*refusal), postWindow);
    return false;
}

void VLDDocumentLayerNames::informInvalidName(const std::optional<std::string>& name,
                                              const std::string& reason, SheetWindow* postWindow) {
    if (!postWindow)
        return;
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Invalid Layer Name"));
    alert->setInformativeText(
        formatWithObjects(localizedAppString("The file name ---%@--- is invalid because %@ "),
                          {name.value_or(std::string()), reason}));
    alert->addButtonWithTitle(localizedAppString("OK"));
    postWindow->beginSheetWithAlert(alert);
}

void VLDDocumentLayerNames::informRenamedLayers(const std::vector<std::string>& names) {
    if (names.empty())
        return;
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Layers Renamed"));
    alert->setInformativeText(formatWithObjects(
        localizedAppString("Layers of this drawing shared a name. Each later one was renamed so that none "
                           "of its graphics is lost: %@"),
        {list}));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->runModal();
}

void VLDDocumentLayerNames::insureDistinctNameForLayer(VLDLayer& layer) const {
    while (layer.layerName() && document.indexOfLayerWithName(layer.layerName()) != platform::kNotFound)
        layer.setLayerName(nextDistinctLayerName(*layer.layerName()));
}
