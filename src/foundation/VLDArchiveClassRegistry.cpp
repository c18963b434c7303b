/*
 * Keeps process-wide tables, keyed by class name, of factories for immutable values and for
 * graphics, and of the kinds recorded for graphic class names. The tables live in one shared
 * registry behind a single mutex. The two building calls copy a factory out under the lock and run
 * it after release, so a factory may itself use the registry. Lookups of immutable classes first
 * trigger their registration, while graphic lookups see only what has been registered by then.
 */
#include "foundation/VLDArchiveClassRegistry.h"

#include "foundation/VLDPersistence.h"

#include "attributes/VLDAttributeValueClasses.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace {

// The transparent comparator std::less<> lets the maps be searched with a string_view, so a lookup
// builds no temporary std::string.
struct Registry {
    std::mutex lock;
    std::map<std::string, VLDArchiveClassRegistry::Factory, std::less<>> factories;
    std::map<std::string, VLDArchiveClassRegistry::GraphicFactory, std::less<>> graphicFactories;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> graphicKinds;
};

// Reading runs on the document's operation queues, so lookups lock against a late registration.
Registry& registry() {
    // Constructed on first use, so a registration made during static initialisation works whatever
    // order the source files initialise in.
    static Registry shared;
    return shared;
}

} // namespace

bool VLDArchiveClassRegistry::registerImmutableClass(std::string_view className, Factory factory) {
    if (className.empty() || !factory)
        return false;
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    // emplace leaves an existing entry alone, so the first registration of a name wins and a
    // second one returns false.
    return r.factories.emplace(std::string(className), std::move(factory)).second;
}

bool VLDArchiveClassRegistry::isImmutableClass(std::string_view className) {
    // Must come before the lock is taken: std::mutex is not recursive, and registerImmutableClass
    // locks the same one.
    registerAttributeValueClasses();
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    return r.factories.find(className) != r.factories.end();
}

platform::Ref<const VLDImmutablePersistence>
VLDArchiveClassRegistry::objectWithImmutablePropertyList(std::string_view className,
                                                         const platform::PlistValue& propertyList) {
    registerAttributeValueClasses();
    Factory factory;
    {
        Registry& r = registry();
        std::lock_guard guard(r.lock);
        auto found = r.factories.find(className);
        if (found == r.factories.end())
            return nullptr;
        factory = found->second;
    }
    return factory(propertyList);
}

bool VLDArchiveClassRegistry::registerGraphicClass(std::string_view className, GraphicFactory factory) {
    if (className.empty() || !factory)
        return false;
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    return r.graphicFactories.emplace(std::string(className), std::move(factory)).second;
}

VLDArchiveClassRegistry::GraphicFactory
VLDArchiveClassRegistry::exchangeGraphicClass(std::string_view className, GraphicFactory factory) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    GraphicFactory previous;
    auto found = r.graphicFactories.find(className);
    if (found != r.graphicFactories.end()) {
        // Moved out before the erase, which destroys the stored function. Handing the returned
        // value back in a second call restores the earlier state, even when it is empty, because
        // an empty factory leaves the name unregistered.
        previous = std::move(found->second);
        r.graphicFactories.erase(found);
    }
    if (factory && !className.empty())
        r.graphicFactories.emplace(std::string(className), std::move(factory));
    return previous;
}

platform::Ref<platform::Object> VLDArchiveClassRegistry::newObjectOfGraphicClass(std::string_view className) {
    GraphicFactory factory;
    {
        Registry& r = registry();
        std::lock_guard guard(r.lock);
        auto found = r.graphicFactories.find(className);
        if (found == r.graphicFactories.end())
            return nullptr;
        factory = found->second;
    }
    return factory();
}

std::vector<std::string> VLDArchiveClassRegistry::graphicClassNames() {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    std::vector<std::string> names;
    names.reserve(r.graphicFactories.size());
    for (const auto& [name, factory] : r.graphicFactories)
        names.push_back(name);
    return names;
}

bool VLDArchiveClassRegistry::isGraphicClass(std::string_view className) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    return r.graphicFactories.find(className) != r.graphicFactories.end();
}

bool VLDArchiveClassRegistry::registerGraphicKind(std::string_view className, std::string_view kindName) {
    if (className.empty() || kindName.empty())
        return false;
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    auto found = r.graphicKinds.find(className);
    if (found == r.graphicKinds.end())
        found = r.graphicKinds.emplace(std::string(className), std::set<std::string, std::less<>>()).first;
    // A set, so recording the same kind twice changes nothing and still returns true. No factory
    // is needed for the class yet.
    found->second.emplace(kindName);
    return true;
}

bool VLDArchiveClassRegistry::isGraphicClassOfKind(std::string_view className, std::string_view kindName) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    // The factory table is asked first because kinds outlive an unregistered factory; such a name
    // answers false until a factory is back.
    if (r.graphicFactories.find(className) == r.graphicFactories.end() || kindName.empty())
        return false;
    if (className == kindName)
        return true;
    const auto found = r.graphicKinds.find(className);
    return found != r.graphicKinds.end() && found->second.find(kindName) != found->second.end();
}
