/*
 * Keeps one table of factories by class name for the whole process, and rebuilds a stored function
 * by finding its factory, making an object and letting it load the list.
 */
#include "attributes/VLDShadingFunction.h"

#include <map>
#include <mutex>
#include <string>

using platform::PlistValue;
using platform::Ref;

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, VLDShadingFunction::Factory, std::less<>> factories;
};

Registry& registry() {
    // Made on first use, so registration works from static initialisers in any order.
    static Registry shared;
    return shared;
}

} // namespace

Ref<const VLDShadingFunction> VLDShadingFunction::functionWithPropertyList(const PlistValue& list) {
    if (!list.isDictionary())
        return nullptr;
    Factory factory;
    {
        Registry& r = registry();
        std::lock_guard guard(r.lock);
        const auto found = r.factories.find(list["PDFFunctionClass"].stringValue());
        if (found == r.factories.end())
            return nullptr;
        // Copied so that the factory and the loading run after the lock is released; a nested
        // lookup there would otherwise deadlock.
        factory = found->second;
    }
    Ref<VLDShadingFunction> function = factory();
    if (!function || !function->loadPropertyListRepresentation(list))
        return nullptr;
    return function;
}

bool VLDShadingFunction::registerFunctionClass(std::string_view className, Factory factory) {
    if (className.empty() || !factory)
        return false;
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    // emplace keeps an existing entry, so the first registration of a name wins.
    return r.factories.emplace(std::string(className), std::move(factory)).second;
}
