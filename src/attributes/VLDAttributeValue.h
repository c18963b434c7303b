#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <mutex>

// The one cached property list of an immutable value. Shared values are read from several places (the
// drawing being saved, the pasteboard, the user defaults), so the cache is filled and refreshed under a
// lock of its own.
class VLDPropertyListCache {
public:
    bool has() const;
    platform::PlistValue get() const;
    void set(platform::PlistValue list);
    // The cached list, first built (or rebuilt when isStale says the cached one no longer fits) with
    // build.
    template <typename Build, typename IsStale>
    platform::PlistValue getOrBuild(const Build& build, const IsStale& isStale) const {
        std::lock_guard guard(lock);
        if (list.isNull() || isStale(list))
            list = build();
        return list;
    }

private:
    mutable std::mutex lock;
    mutable platform::PlistValue list;
};

// Base of the immutable attribute values that graphics share (graphic style, shadow, arrow, dash pattern,
// gradient, pattern …). A value never changes once made: it is shared as Ref<const T> by every graphic,
// panel and undo record that uses it. To change one, the class's mutable twin (a subclass with setters)
// is made from it, changed, and frozen into a new immutable value.
//
// What a class supplies: its fields with their factory values in the default constructor, className,
// propertyListRepresentation, hashIndex and targetMatches; static factories withImmutablePropertyList
// (reading onto the class's reading values, then keepPropertyList) and a copying factory (fields, then
// keepPropertyListOf); sharedDefaultDefault through makeFactoryDefault; registration through
// registerAttributeValueClass (both in VLDAttributeValueTemplates.h). The twin answers isMutableTwin and its
// own class name.
class VLDAttributeValue : public VLDImmutablePersistence {
public:
    // A new dictionary built from the current fields, colours in the form the stored-form setting asks.
    virtual platform::PlistValue propertyListRepresentation() const = 0;

    // The cached list, built on first request. A twin never caches: it answers a fresh list.
    platform::PlistValue immutablePropertyList() const override;
    bool hasImmutablePropertyList() const override;

    // Whether this is a mutable working copy.
    virtual bool isMutableTwin() const { return false; }

protected:
    VLDAttributeValue() = default;

    // Whether a cached list holds colours in the form the stored-form setting no longer asks for; such a
    // list is rebuilt, so that switching the setting changes what later saves write.
    virtual bool cachedPropertyListIsStale(const platform::PlistValue&) const { return false; }

    // Immutable factories keep the dictionary they read, unchanged, as the cache; anything but a
    // dictionary is not kept.
    void keepPropertyList(const platform::PlistValue& list);
    // The copying factory of the immutable class takes over the source's cache when it has one.
    void keepPropertyListOf(const VLDAttributeValue& source);

private:
    VLDPropertyListCache cache;
};
