#include "exchange/VLDXMLElement.h"

std::optional<std::string> VLDXMLElement::attributeValueWithName(std::string_view attributeName) const {
    if (names.size() != values.size())
        return std::nullopt;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == attributeName)
            return values[i];
    return std::nullopt;
}
