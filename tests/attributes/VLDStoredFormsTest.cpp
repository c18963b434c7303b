// Every attribute value's stored forms, byte for byte against the forms kept under
// fixtures/attributes/stored-forms: the factory value, values read from an empty list, from every stored
// form the class writes, from those lists with their numbers moved far up or down and their flags turned,
// and from lists whose every key holds a value of the wrong type; each written in the full and in the
// compact stored form. Rewriting how a class reads or writes its keys must leave all of them as they are.
//
// After a deliberate change of a stored form, VELONMAR_WRITE_STORED_FORMS=1 rewrites the kept forms.

#include "attributes/StoredFormScope.h"
#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDFillet.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTablet.h"
#include "attributes/VLDTabs.h"
#include "attributes/VLDTransfer.h"
#include "attributes/VLDWallSpec.h"

#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

namespace fs = std::filesystem;

// How one class is made, read and written.
struct ValueClass {
    const char* name;
    std::function<PlistValue()> factory;
    // The list read the way the class's owners read it, then written again.
    std::function<PlistValue(const PlistValue&)> readAndWrite;
    // Lists that reach what the factory list, moved, does not.
    std::vector<std::pair<std::string, PlistValue>> extraInputs = {};
};

template <typename Value> ValueClass attributeValue(const char* name) {
    return {name, [] { return platform::make<Value>()->propertyListRepresentation(); },
            [](const PlistValue& list) {
                const Ref<const Value> read = Value::withImmutablePropertyList(list);
                return read ? read->propertyListRepresentation() : PlistValue();
            }};
}

// Stored settings and the other loaded values are read onto their factory values.
template <typename Value> ValueClass loadedValue(const char* name, std::function<Ref<Value>()> make) {
    return {name, [make] { return make()->propertyListRepresentation(); },
            [make](const PlistValue& list) {
                const Ref<Value> value = make();
                value->loadPropertyListRepresentation(list);
                return value->propertyListRepresentation();
            }};
}

PlistValue dictionary(std::initializer_list<PlistDictionary::Entry> entries) {
    return PlistValue::dictionary(PlistDictionary(entries));
}

PlistValue str(std::string_view text) {
    return PlistValue::string(text);
}

ValueClass withExtras(ValueClass valueClass, std::vector<std::pair<std::string, PlistValue>> inputs) {
    valueClass.extraInputs = std::move(inputs);
    return valueClass;
}

std::vector<ValueClass> valueClasses() {
    const PlistValue arrowShape = platform::make<VLDArrowShape>()->propertyListRepresentation();
    const PlistValue alongShape = platform::make<VLDAlongArrowShape>()->propertyListRepresentation();
    const PlistValue style = platform::make<VLDGraphicStyle>()->propertyListRepresentation();
    return {
        withExtras(attributeValue<VLDShadow>("VLDShadow"),
                   {{"vector-matrix", dictionary({{"ShadowMethod", str("Vector")},
                                                  {"ShadowOn", str("YES")},
                                                  {"ShadowAffineMatrixOn", str("YES")},
                                                  {"ShadowTransform", str("matrix 1 0.5 0 1 3 4")},
                                                  {"ShadowColorString", str("rgb 0.1 0.2 0.3 0.5")}})},
                    {"use-image", dictionary({{"ShadowUseImage", str("YES")}, {"ShadowOn", str("YES")}})}}),
        withExtras(attributeValue<VLDArrow>("VLDArrow"),
                   {{"shapes", dictionary({{"StartArrowShape", arrowShape},
                                           {"EndArrowShape", arrowShape},
                                           {"AlongArrowShape", alongShape},
                                           {"ArrowForm", str("open dot")},
                                           {"UseCurveFillAndStroke", str("NO")},
                                           {"ArrowGraphicStyle", style},
                                           {"ArrowFrontEnd", str("YES")}})}}),
        attributeValue<VLDArrowShape>("VLDArrowShape"),
        attributeValue<VLDAlongArrowShape>("VLDAlongArrowShape"),
        attributeValue<VLDDashPattern>("VLDDashPattern"),
        attributeValue<VLDGraphicStyle>("VLDGraphicStyle"),
        attributeValue<VLDHatch>("VLDHatch"),
        attributeValue<VLDHatchPath>("VLDHatchPath"),
        attributeValue<VLDGradientFill>("VLDGradientFill"),
        attributeValue<VLDGridRef>("VLDGridRef"),
        attributeValue<VLDLock>("VLDLock"),
        attributeValue<VLDPattern>("VLDPattern"),
        attributeValue<VLDFillet>("VLDFillet"),
        loadedValue<VLDTablet>("VLDTablet", [] { return platform::make<VLDTablet>(); }),
        loadedValue<VLDTransfer>("VLDTransfer", [] { return platform::make<VLDTransfer>(); }),
        loadedValue<VLDWallSpec>("VLDWallSpec", [] { return VLDWallSpec::initDefaultDefault(); }),
        loadedValue<VLDConnectorSpec>("VLDConnectorSpec",
                                      [] { return VLDConnectorSpec::initDefaultDefault(); }),
        loadedValue<VLDParagraph>("VLDParagraph", [] { return VLDParagraph::initDefaultDefault(); }),
        loadedValue<VLDTabs>("VLDTabs", [] { return VLDTabs::initDefaultDefault(); }),
        loadedValue<VLDTabStop>("VLDTabStop", [] { return VLDTabStop::initDefaultDefault(); }),
    };
}

bool isNumberText(std::string_view text) {
    if (text.empty())
        return false;
    const std::string copy(text);
    char* end = nullptr;
    std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

// The list with every number replaced by number, every flag turned, nested lists alike.
PlistValue moved(const PlistValue& value, std::string_view number) {
    if (const PlistDictionary* entries = value.asDictionary()) {
        PlistDictionary out;
        for (const auto& [key, entry] : *entries)
            out.set(key, moved(entry, number));
        return PlistValue::dictionary(std::move(out));
    }
    if (const PlistArray* items = value.asArray()) {
        PlistArray out;
        for (const PlistValue& item : *items)
            out.push_back(moved(item, number));
        return PlistValue::array(std::move(out));
    }
    if (value.isString()) {
        if (value.stringValue() == "YES")
            return PlistValue::string("NO");
        if (value.stringValue() == "NO")
            return PlistValue::string("YES");
        if (isNumberText(value.stringValue()))
            return PlistValue::string(number);
        return value;
    }
    if (value.type() == PlistValue::Type::integer || value.type() == PlistValue::Type::real)
        return PlistValue::real(std::strtod(std::string(number).c_str(), nullptr));
    return value;
}

// Every top-level text that is neither a number nor a flag (the names of codes) replaced by one that
// names nothing.
PlistValue unnamed(const PlistValue& value) {
    PlistDictionary out;
    if (const PlistDictionary* entries = value.asDictionary())
        for (const auto& [key, entry] : *entries) {
            const bool name = entry.isString() && entry.stringValue() != "YES" &&
                              entry.stringValue() != "NO" && !isNumberText(entry.stringValue());
            out.set(key, name ? PlistValue::string("No Such Name") : entry);
        }
    return PlistValue::dictionary(std::move(out));
}

// Every top-level key holding a value no reader takes: a date.
PlistValue wrongTypes(const PlistValue& value) {
    PlistDictionary out;
    if (const PlistDictionary* entries = value.asDictionary())
        for (const auto& [key, entry] : *entries)
            out.set(key, PlistValue::date({}));
    return PlistValue::dictionary(std::move(out));
}

PlistValue writtenIn(std::int32_t form, const std::function<PlistValue()>& write) {
    const StoredFormScope scope(form);
    return write();
}

// Every case of one class, by name, in a fixed order.
PlistValue storedForms(const ValueClass& valueClass) {
    constexpr std::int32_t kForms[] = {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly};
    const char* const kFormNames[] = {"full", "compact"};
    PlistDictionary out;
    std::vector<std::pair<std::string, PlistValue>> inputs{{"empty", PlistValue::dictionary()}};
    for (std::size_t f = 0; f < std::size(kForms); ++f) {
        const PlistValue factory = writtenIn(kForms[f], valueClass.factory);
        out.set(std::string("factory/") + kFormNames[f], factory);
        inputs.emplace_back(std::string("factory-") + kFormNames[f], factory);
        inputs.emplace_back(std::string("up-") + kFormNames[f], moved(factory, "1234.5"));
        inputs.emplace_back(std::string("down-") + kFormNames[f], moved(factory, "-7.25"));
        inputs.emplace_back(std::string("wrong-types-") + kFormNames[f], wrongTypes(factory));
        inputs.emplace_back(std::string("unnamed-") + kFormNames[f], unnamed(factory));
    }
    inputs.insert(inputs.end(), valueClass.extraInputs.begin(), valueClass.extraInputs.end());
    for (const auto& [name, input] : inputs)
        for (std::size_t f = 0; f < std::size(kForms); ++f)
            out.set("read " + name + "/" + kFormNames[f],
                    writtenIn(kForms[f], [&] { return valueClass.readAndWrite(input); }));
    return PlistValue::dictionary(std::move(out));
}

std::string xmlText(const PlistValue& value) {
    platform::PlistData data;
    EXPECT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        value, platform::PropertyListFormat::xml, &data, nullptr));
    return {data.begin(), data.end()};
}

TEST(VLDStoredForms, EveryClassWritesTheKeptForms) {
    const fs::path folder = fs::path(VELONMAR_FIXTURES_DIR) / "attributes" / "stored-forms";
    const bool rewrite = std::getenv("VELONMAR_WRITE_STORED_FORMS") != nullptr;
    for (const ValueClass& valueClass : valueClasses()) {
        SCOPED_TRACE(valueClass.name);
        const std::string made = xmlText(storedForms(valueClass));
        const fs::path kept = folder / (std::string(valueClass.name) + ".plist");
        if (rewrite) {
            fs::create_directories(folder);
            std::ofstream(kept, std::ios::binary) << made;
            continue;
        }
        std::ifstream file(kept, std::ios::binary);
        ASSERT_TRUE(file) << kept;
        const std::string stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (made == stored)
            continue;
        const fs::path left = fs::temp_directory_path() / ("made-" + std::string(valueClass.name) + ".plist");
        std::ofstream(left, std::ios::binary) << made;
        ADD_FAILURE() << valueClass.name << " writes other forms than the kept ones; what was made is at "
                      << left;
    }
}

// The kept forms are themselves stored lists: each read back and written in its own form is unchanged,
// so a reader that lost a key would show here even where the cases above agree.
TEST(VLDStoredForms, KeptFormsReadBackUnchanged) {
    const fs::path folder = fs::path(VELONMAR_FIXTURES_DIR) / "attributes" / "stored-forms";
    for (const ValueClass& valueClass : valueClasses()) {
        SCOPED_TRACE(valueClass.name);
        PlistValue kept;
        ASSERT_TRUE(platform::PropertyListSerialization::readFile(
            (folder / (std::string(valueClass.name) + ".plist")).string(), &kept, nullptr, nullptr));
        for (const char* form : {"full", "compact"}) {
            const PlistValue factory = kept[std::string("factory/") + form];
            ASSERT_TRUE(factory.isDictionary()) << form;
            const std::int32_t setting = std::string_view(form) == "full" ? kReverseCompatibleDefault
                                                                          : kReverseCompatibleMobileFriendly;
            EXPECT_EQ(writtenIn(setting, [&] { return valueClass.readAndWrite(factory); }), factory) << form;
        }
    }
}

} // namespace
