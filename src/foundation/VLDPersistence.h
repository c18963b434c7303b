#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <string_view>

class VLDArchiveStore;
class VLDMatchDigest;

// The protocols through which values take part in saved drawings, libraries, pasteboard items and the
// user defaults.

// Every class written into a saved drawing or the user defaults.
class VLDPersistence {
public:
    virtual ~VLDPersistence() = default;
    // Sets the receiver's state from a property list that propertyListRepresentation made.
    virtual void loadPropertyListRepresentation(const platform::PlistValue& propertyList) = 0;
    virtual platform::PlistValue propertyListRepresentation() const = 0;
};

// A value the archive store can keep once and find again: an immutable attribute value or a stored
// wrapper.
class VLDArchiveHash : public platform::Object {
public:
    // Number of bins a value is spread over; hashIndex is folded into 0…15 by the store.
    static constexpr unsigned kHashBinCount = 16;

    // The stored class name, exactly as files spell it; mutable twins answer their own name
    // ("VLDMutable…"), which the store folds onto the immutable class.
    virtual std::string_view className() const = 0;
    // Whether other would write the same stored property list. The store asks the stored value, with
    // the new one as the argument.
    virtual bool targetMatches(const VLDArchiveHash& other) const = 0;
    // A cheap digest of the value; values that match must answer the same.
    virtual unsigned hashIndex() const = 0;
    // Adds to digest what the value is matched on, finer than hashIndex, so that a store of many
    // distinct values finds an equal one among few; values that match must add the same. Adding nothing
    // (the default) tests every stored value of the bin.
    virtual void addMatchDigest(VLDMatchDigest& digest) const { (void)digest; }
};

// An immutable value that the store rebuilds from its property list when a drawing is read.
class VLDImmutablePersistence : public VLDArchiveHash {
public:
    // The value's complete property list.
    virtual platform::PlistValue immutablePropertyList() const = 0;
    // Whether the value holds its property list already (used by the values' own copying).
    virtual bool hasImmutablePropertyList() const { return false; }
    // Without a store the full property list; with one the index string of an equal stored value, else
    // of a new entry.
    platform::PlistValue propertyListRepresentationWithArchiveStore(VLDArchiveStore* store) const;
};
