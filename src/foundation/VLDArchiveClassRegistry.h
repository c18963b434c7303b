#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class VLDImmutablePersistence;

// The closed lists of classes that stored data may name: the immutable value classes the archive store
// builds, and the graphic classes a graphic's "Class" names. A name read from a file is only ever looked
// up here; a name that is not registered builds nothing. Classes register once at start-up, before any
// drawing is read.
class VLDArchiveClassRegistry {
public:
    // Builds a value from its stored property list; null when the list cannot make one.
    using Factory = std::function<platform::Ref<const VLDImmutablePersistence>(const platform::PlistValue&)>;

    // False when the name is empty, already registered or the factory is empty.
    static bool registerImmutableClass(std::string_view className, Factory factory);
    // Whether a class of that exact name is registered.
    static bool isImmutableClass(std::string_view className);
    // The value of the named class made from propertyList; null for an unknown class or a list the
    // class refuses.
    static platform::Ref<const VLDImmutablePersistence>
    objectWithImmutablePropertyList(std::string_view className, const platform::PlistValue& propertyList);

    // Makes a new graphic of the class with the defaults for new graphics. The graphic model, which
    // registers the factories, checks what they make.
    using GraphicFactory = std::function<platform::Ref<platform::Object>()>;
    // False when the name is empty, already registered or the factory is empty.
    static bool registerGraphicClass(std::string_view className, GraphicFactory factory);
    // Puts factory in the place of the named class's and gives back the one it held (empty when none); an
    // empty factory unregisters the name. For stand-ins that must replace a class for a while and then
    // restore it, whatever registered first.
    static GraphicFactory exchangeGraphicClass(std::string_view className, GraphicFactory factory);
    // A new graphic of the named class; null for a name that is not registered.
    static platform::Ref<platform::Object> newObjectOfGraphicClass(std::string_view className);
    // The names of the graphic classes registered so far, in name order.
    static std::vector<std::string> graphicClassNames();
    // Whether a graphic class of that exact name is registered.
    static bool isGraphicClass(std::string_view className);

    // Records that graphics of className are also of kindName, a class they derive from. The graphic model
    // records the kinds its rules ask about when it registers a class, so the kind of a stored name is
    // known without making a graphic of it. False when either name is empty. The kinds stay with the
    // name when its factory is exchanged.
    static bool registerGraphicKind(std::string_view className, std::string_view kindName);
    // Whether graphics of the named class are of kindName: the class itself or a kind recorded for it.
    // False for a name that is not registered, whatever was recorded for it.
    static bool isGraphicClassOfKind(std::string_view className, std::string_view kindName);

    // Registers Graphic under its kClassName, with every kind it lists in kGraphicKinds. False when the
    // name is taken.
    template <typename Graphic> static bool registerGraphicClassOf() {
        if (!registerGraphicClass(Graphic::kClassName, [] { return platform::make<Graphic>(); }))
            return false;
        for (const std::string_view kind : Graphic::kGraphicKinds)
            registerGraphicKind(Graphic::kClassName, kind);
        return true;
    }
};
