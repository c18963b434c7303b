#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class SheetWindow;
class VLDDocument;
class VLDGraphic;
class VLDLayer;
namespace platform {
class GraphicsContext;
}

// One row of the graphic inspector's outline: it wraps a document, a layer or a graphic (its target),
// caches the texts its columns showed, and makes the records of its children only when the outline asks
// for them. A record without a target stands for no drawing. Records own their children; a child knows
// its parent record without owning it. Main thread only.
class VLDGRecord : public platform::Object {
public:
    using Target = std::variant<std::monostate, platform::Ref<VLDDocument>, platform::Ref<VLDLayer>,
                                platform::Ref<VLDGraphic>>;

    // A collapsed record; a target's children get placeholders at once.
    explicit VLDGRecord(Target target = {}, VLDGRecord* parent = nullptr);
    ~VLDGRecord() override;

    // Rebuilds the child placeholders for the current target.
    void installGRecordTarget();
    void setGRecordTarget(Target target);
    const Target& gRecordTarget() const { return target; }
    // The target as an object; null without one.
    platform::Object* targetObject() const;
    VLDDocument* targetDocument() const;
    VLDLayer* targetLayer() const;
    VLDGraphic* targetGraphic() const;
    VLDGRecord* parentRecord() const { return parent; }

    bool isExpanded() const { return expanded; }
    void setIsExpanded(bool value) { expanded = value; }

    // The target's value of key, cached once fetched; without a target the name and type read "Nothing"
    // and the tag is a fresh tag string (kept from then on). Nothing is cached for a missing value.
    std::optional<std::string> gPropertyForKey(std::string_view key);
    std::size_t gPropertyChildrenCount() const;
    bool gPropertyIsExpandable() const;
    // The child record at index, bound to its target on first request; null out of range.
    VLDGRecord* gPropertyChildAtIndex(std::size_t index);
    // The row of the child record at index among the shown ones, or null when it is a placeholder.
    VLDGRecord* loadedChildAtIndex(std::size_t index) const;
    std::size_t childRecordCount() const { return children.size(); }
    // The index of child among this record's children; none when it is not one.
    std::optional<std::size_t> indexOfChild(const VLDGRecord* child) const;
    void drawGRecordInRect(platform::GraphicsContext& context, const platform::Rect& rect) const;

    // Drops cache, target and children.
    void makeRcordNull();
    // Empties the cache and rebuilds the placeholders, so every descendant is made again when shown.
    void clearGRecord();
    // Empties this record's cache and clears the first child record whose target is target.
    void clearChild(const platform::Object* target);
    // Removes key from the caches of this record and all its descendants.
    void regressClearAllProperty(std::string_view key);
    void removeCachedProperty(std::string_view key) { cache.erase(std::string(key)); }
    // Clears the record showing target (this one when target is null): only property when given, else
    // the whole record. With nested, the containers on the way lose property too. The record cleared, or
    // null when no shown record holds target.
    VLDGRecord* regressClearRecordWithTarget(const platform::Object* target, std::string_view property,
                                             bool nested);
    // The same below the layer row whose tag is tag; nested when property is the drawing key.
    VLDGRecord* clearChildWithTag(const std::string& tag, const platform::Object* target,
                                  std::string_view property);
    void clearExpandedStates();

    bool property2ChangeAllowed() const;
    bool changeProperty2(const std::optional<std::string>& value, SheetWindow* errorWindow);
    bool nameChangeAllowed() const;
    // The target takes the name (none for an empty text); the record fetches the name again.
    bool changeName(const std::optional<std::string>& name, SheetWindow* errorWindow);
    std::size_t cachedPropertyCount() const { return cache.size(); }
    std::string description() const;

private:
    void dropChildren();

    Target target;
    VLDGRecord* parent;
    std::map<std::string, std::string, std::less<>> cache;
    std::vector<platform::Ref<VLDGRecord>> children;
    // This record's index among its parent's children, so the outline finds a row's place without a
    // search through a layer of many graphics.
    std::size_t rowInParent = 0;
    bool expanded = false;
};

// Whether key names a record's drawn picture.
bool isDrawGraphicProperty(std::string_view key);
