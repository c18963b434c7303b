/*
 * Builds the inspector's tree of rows lazily: a bound record holds one placeholder per child, and
 * gPropertyChildAtIndex gives a placeholder its target when that row is first asked for. Texts
 * read through gPropertyForKey stay cached until something removes them, so a change to a target
 * has to be followed by removing the key or clearing the record. The methods that clear by target
 * walk down through bound children comparing object pointers, and can strip a property from the
 * containers on the way back up.
 */
#include "panels/VLDGRecord.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/GraphicTagGenerator.h"
#include "model/VLDGraphic.h"

#include "platform/PrefetchAhead.h"

#include <fmt/format.h>

using platform::Ref;

namespace {

// A record without a target gives this as its name and type, and caches it like a fetched value.
constexpr std::string_view kNothingText = "Nothing";

} // namespace

bool isDrawGraphicProperty(std::string_view key) {
    return key == VLDGraphic::kGPropertyDrawGraphic;
}

// A placeholder arrives here with an empty target and gets no children; they are counted once
// gPropertyChildAtIndex has bound it.
VLDGRecord::VLDGRecord(Target value, VLDGRecord* parentRecord)
    : target(std::move(value)), parent(parentRecord) {
    if (targetObject())
        installGRecordTarget();
}

VLDGRecord::~VLDGRecord() {
    dropChildren();
}

void VLDGRecord::dropChildren() {
    // A child still held elsewhere (by an open editor) no longer names a parent that may go.
    for (const Ref<VLDGRecord>& child : children)
        child->parent = nullptr;
    children.clear();
}

// Counts the target's children afresh and makes that many unbound records, so records bound
// earlier are released and their cached texts go with them. This record's own cache is left as it
// is; clearGRecord empties both.
void VLDGRecord::installGRecordTarget() {
    dropChildren();
    const std::size_t count = gPropertyChildrenCount();
    children.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        children.push_back(platform::make<VLDGRecord>(Target{}, this));
        // indexOfChild relies on this number matching the position in children, so the vector is
        // only filled in order or emptied as a whole.
        children.back()->rowInParent = i;
    }
}

// Replaces the target alone. The placeholders still match the former target until
// installGRecordTarget runs, so the two calls belong together in this order.
void VLDGRecord::setGRecordTarget(Target value) {
    target = std::move(value);
}

// Null here is what marks a record as a placeholder throughout this class.
platform::Object* VLDGRecord::targetObject() const {
    return std::visit(
        [](const auto& held) -> platform::Object* {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return nullptr;
            else
                return held.get();
        },
        target);
}

VLDDocument* VLDGRecord::targetDocument() const {
    const auto* held = std::get_if<Ref<VLDDocument>>(&target);
    return held ? held->get() : nullptr;
}

VLDLayer* VLDGRecord::targetLayer() const {
    const auto* held = std::get_if<Ref<VLDLayer>>(&target);
    return held ? held->get() : nullptr;
}

VLDGraphic* VLDGRecord::targetGraphic() const {
    const auto* held = std::get_if<Ref<VLDGraphic>>(&target);
    return held ? held->get() : nullptr;
}

std::optional<std::string> VLDGRecord::gPropertyForKey(std::string_view key) {
    // A cached text is returned without asking the target, even if the target has changed since.
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    std::optional<std::string> value;
    if (VLDDocument* document = targetDocument())
        value = document->gPropertyForKey(key);
    else if (VLDLayer* layer = targetLayer())
        value = layer->gPropertyForKey(key);
    else if (const VLDGraphic* graphic = targetGraphic())
        value = graphic->gPropertyForKey(key);
    else if (key == VLDGraphic::kGPropertyName || key == VLDGraphic::kGPropertyType)
        value = std::string(kNothingText);
    else if (key == VLDGraphic::kGPropertyTag)
        value = buildGraphicTagStringSettingTag(nullptr);
    // A missing value leaves no entry, so the target is asked again on the next call.
    if (value)
        cache.emplace(std::string(key), *value);
    return value;
}

// Asks the target for its present count, which can differ from the number of placeholders until
// they are rebuilt.
std::size_t VLDGRecord::gPropertyChildrenCount() const {
    if (const VLDDocument* document = targetDocument())
        return document->gPropertyChildrenCount();
    if (const VLDLayer* layer = targetLayer())
        return layer->gPropertyChildrenCount();
    if (const VLDGraphic* graphic = targetGraphic())
        return graphic->gPropertyChildrenCount();
    return 0;
}

// Documents and layers count as expandable even with no children; a graphic decides for itself.
bool VLDGRecord::gPropertyIsExpandable() const {
    if (targetDocument() || targetLayer())
        return true;
    const VLDGraphic* graphic = targetGraphic();
    return graphic && graphic->gPropertyIsExpandable();
}

VLDGRecord* VLDGRecord::gPropertyChildAtIndex(std::size_t index) {
    // The bound is the number of placeholders made at the last install, not the target's present
    // count.
    if (index >= children.size())
        return nullptr;
    VLDGRecord* child = children[index].get();
    // A child bound earlier is returned as it is, so its cache, expanded state and own children
    // survive repeated requests.
    if (child->targetObject())
        return child;
    Target bound;
    if (const VLDDocument* document = targetDocument()) {
        if (VLDLayer* layer = document->gPropertyChildAtIndex(index))
            bound = Ref<VLDLayer>::retaining(layer);
    } else if (const VLDLayer* layer = targetLayer()) {
        // An outline asks for a layer's rows one after another: the graphics and records a few rows on
        // start loading, as a large layer's lie anywhere in memory.
        platform::prefetchAhead(layer->layerGraphics(), index, platform::kCacheLineBytes);
        platform::prefetchAhead(children, index, platform::kCacheLineBytes);
        if (Ref<VLDGraphic> graphic = layer->gPropertyChildAtIndex(index))
            bound = std::move(graphic);
    } else if (const VLDGraphic* graphic = targetGraphic()) {
        if (Ref<VLDGraphic> member = graphic->gPropertyChildAtIndex(index))
            bound = std::move(member);
    }
    // The target has to be set first, because installGRecordTarget counts the children of the
    // current target. If the parent's target had nothing at this index, the child stays a
    // placeholder and the next request tries again.
    child->setGRecordTarget(std::move(bound));
    child->installGRecordTarget();
    return child;
}

// Unlike gPropertyChildAtIndex this never binds, so looking for a row does not load it.
VLDGRecord* VLDGRecord::loadedChildAtIndex(std::size_t index) const {
    return index < children.size() && children[index]->targetObject() ? children[index].get() : nullptr;
}

std::optional<std::size_t> VLDGRecord::indexOfChild(const VLDGRecord* child) const {
    // A record dropped from this one keeps its old row but no longer names this parent.
    if (!child || child->parent != this || child->rowInParent >= children.size() ||
        children[child->rowInParent].get() != child)
        return std::nullopt;
    return child->rowInParent;
}

// A document or an empty record draws nothing.
void VLDGRecord::drawGRecordInRect(platform::GraphicsContext& context, const platform::Rect& rect) const {
    if (const VLDLayer* layer = targetLayer())
        layer->drawGRecordInRect(context, rect);
    else if (const VLDGraphic* graphic = targetGraphic())
        graphic->drawGRecordInRect(context, rect);
}

// Leaves no placeholders behind, whereas clearGRecord keeps the target and makes new ones. The
// expanded state is kept by both.
void VLDGRecord::makeRcordNull() {
    cache.clear();
    target = {};
    dropChildren();
}

void VLDGRecord::clearGRecord() {
    cache.clear();
    installGRecordTarget();
}

// Looks at direct children only. A null childTarget matches none of them, as placeholders are
// passed over.
void VLDGRecord::clearChild(const platform::Object* childTarget) {
    cache.clear();
    for (const Ref<VLDGRecord>& child : children)
        if (child->targetObject() && child->targetObject() == childTarget) {
            child->clearGRecord();
            return;
        }
}

void VLDGRecord::regressClearAllProperty(std::string_view key) {
    removeCachedProperty(key);
    for (const Ref<VLDGRecord>& child : children)
        child->regressClearAllProperty(key);
}

// Searches depth first and stops at the first record holding the object. Clearing drops the found
// record's children but not the record itself, so the returned pointer stays valid and the loops
// of the callers above it are undisturbed.
VLDGRecord* VLDGRecord::regressClearRecordWithTarget(const platform::Object* cleared,
                                                     std::string_view property, bool nested) {
    if (!cleared || cleared == targetObject()) {
        if (!property.empty())
            removeCachedProperty(property);
        else
            clearGRecord();
        return this;
    }
    for (const Ref<VLDGRecord>& child : children) {
        if (!child->targetObject())
            continue;
        // The property is removed while the recursion returns. For a graphic in a group in a
        // layer, the graphic loses it first, then the group, then the layer if the search began
        // there or higher.
        if (VLDGRecord* found = child->regressClearRecordWithTarget(cleared, property, nested)) {
            // A picture inside a container is also part of the container's picture.
            if (nested)
                removeCachedProperty(property);
            return found;
        }
    }
    return nullptr;
}

// Comparing tags limits the search to matching rows, and reading a tag may fetch and cache it. A
// row with the right tag but without the object does not end the search. With a null object the
// first matching row itself is cleared.
VLDGRecord* VLDGRecord::clearChildWithTag(const std::string& tag, const platform::Object* cleared,
                                          std::string_view property) {
    const bool nested = isDrawGraphicProperty(property);
    for (const Ref<VLDGRecord>& child : children) {
        if (!child->targetObject() || child->gPropertyForKey(VLDGraphic::kGPropertyTag) != tag)
            continue;
        if (VLDGRecord* found = child->regressClearRecordWithTarget(cleared, property, nested)) {
            // The child's search has already handled everything from the layer row down; this
            // record is the remaining container.
            if (nested)
                removeCachedProperty(property);
            return found;
        }
    }
    return nullptr;
}

// Placeholders are skipped, as they have no children to descend into.
void VLDGRecord::clearExpandedStates() {
    expanded = false;
    for (const Ref<VLDGRecord>& child : children)
        if (child->targetObject())
            child->clearExpandedStates();
}

bool VLDGRecord::property2ChangeAllowed() const {
    const VLDGraphic* graphic = targetGraphic();
    return graphic && graphic->property2ChangeAllowed();
}

// A missing value is passed on as an empty string. The result tells only whether there was a
// graphic to change; errorWindow is not used.
bool VLDGRecord::changeProperty2(const std::optional<std::string>& value, SheetWindow*) {
    VLDGraphic* graphic = targetGraphic();
    if (!graphic)
        return false;
    // The change is reported to the inspector, which may rebuild the rows, this one among them.
    const Ref<VLDGRecord> keep = Ref<VLDGRecord>::retaining(this);
    graphic->changeProperty2(value.value_or(std::string()), nullptr);
    // Erased after the change, because a read while the change is reported could have cached the
    // old text again.
    removeCachedProperty(VLDGraphic::kGPropertyProperty2);
    return true;
}

bool VLDGRecord::nameChangeAllowed() const {
    if (const VLDLayer* layer = targetLayer())
        return layer->nameChangeAllowed();
    const VLDGraphic* graphic = targetGraphic();
    return graphic && graphic->nameChangeAllowed();
}

// Only a layer is given errorWindow; a graphic gets null. VLDGNameChange registers an undo step
// only when this returns true.
bool VLDGRecord::changeName(const std::optional<std::string>& name, SheetWindow* errorWindow) {
    // The change is reported to the inspector, which may rebuild the rows, this one among them.
    const Ref<VLDGRecord> keep = Ref<VLDGRecord>::retaining(this);
    bool changed = false;
    if (VLDLayer* layer = targetLayer())
        changed = layer->changeName(name, errorWindow);
    else if (VLDGraphic* graphic = targetGraphic())
        changed = graphic->changeName(name, nullptr);
    else
        return false;
    // Dropped even after a refusal, which costs no more than fetching the same name again.
    removeCachedProperty(VLDGraphic::kGPropertyName);
    return changed;
}

// Reads the cache directly instead of calling gPropertyForKey, so describing a record neither
// fetches texts nor binds children.
std::string VLDGRecord::description() const {
    std::size_t loaded = 0;
    for (const Ref<VLDGRecord>& child : children)
        if (child->targetObject())
            ++loaded;
    std::string text =
        fmt::format("\n GRecord with objext: 0x{:x}, children: {} -- {} loaded --, attributes "
                    "loaded: {}\n",
                    reinterpret_cast<std::uintptr_t>(targetObject()), children.size(), loaded, cache.size());
    if (!targetObject() || cache.empty())
        return text;
    // Prints the cached text, or the replacement when there is none. An empty replacement leaves
    // the line out, so an unloaded name is reported while an unloaded Property 1 is not.
    const auto line = [this, &text](std::string_view key, std::string_view label, std::string_view missing) {
        if (const auto found = cache.find(key); found != cache.end())
            text += fmt::format("   {}: {}\n", label, found->second);
        else if (!missing.empty())
            text += fmt::format("   {}\n", missing);
    };
    line(VLDGraphic::kGPropertyName, "Name", "No Name Loaded");
    line(VLDGraphic::kGPropertyType, "Type", "No Type Loaded");
    line(VLDGraphic::kGPropertyTag, "Tag", "No Tag Loaded");
    line(VLDGraphic::kGPropertySecond, "Property 1", "");
    line(VLDGraphic::kGPropertyProperty2, "Property 2", "");
    line(VLDGraphic::kGPropertyProperty3, "Property 3", "");
    return text + "\n";
}
