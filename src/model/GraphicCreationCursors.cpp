/*
 * Finds creation cursors by class name and builds them lazily from artwork supplied by the
 * installed hooks. A lookup runs the class's registered operation or the base graphic's, which may
 * in turn fill a cache through graphicCursorNamed. The addresses of filled caches are recorded, so
 * that installing other hooks can empty them.
 */
#include "model/GraphicCreationCursors.h"

#include "model/GraphicImageHooks.h"
#include "model/VLDGraphic.h"

#include "platform/Cursor.h"
#include "platform/HookSlot.h"
#include "platform/Image.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

HookSlot<GraphicImageHooks> graphicImageHooksSlot;

// The cursor caches filled from the installed hooks: new hooks empty them, so no cursor keeps the artwork
// of the hooks before.
std::set<platform::Ref<const platform::Cursor>*>& filledCursorCaches() {
    static std::set<platform::Ref<const platform::Cursor>*> caches;
    return caches;
}

// A static inside the function exists from the first call, so registrations made during static
// initialisation find it ready. std::less<> allows lookup by string_view without building a
// string.
std::map<std::string, CreationCursorOperation, std::less<>>& creationCursors() {
    static std::map<std::string, CreationCursorOperation, std::less<>> operations;
    return operations;
}

} // namespace

// The recorded caches are emptied and then forgotten; each is recorded again when it is next
// filled.
void installGraphicImageHooks(GraphicImageHooks* hooks) {
    graphicImageHooksSlot.install(hooks);
    for (platform::Ref<const platform::Cursor>* cache : filledCursorCaches())
        *cache = nullptr;
    filledCursorCaches().clear();
}

platform::Ref<platform::Image> graphicImageNamed(std::string_view name) {
    GraphicImageHooks* hooks = graphicImageHooksSlot.installed();
    return hooks ? hooks->graphicImageNamed(name) : nullptr;
}

// The address of cache is kept until the next hooks are installed, so cache must live that long; a
// static variable does.
platform::Ref<const platform::Cursor> graphicCursorNamed(platform::Ref<const platform::Cursor>& cache,
                                                         std::string_view imageName,
                                                         std::optional<platform::Point> hotSpot) {
    if (!cache) {
        if (platform::Ref<platform::Image> image = graphicImageNamed(imageName)) {
            // The size is read before the image is moved into the cursor. Without a hot spot, a 32
            // by 32 image gets 16, 16.
            const platform::Size size = image->size();
            const platform::Point spot = hotSpot.value_or(platform::Point{size.width / 2, size.height / 2});
            cache = platform::make<platform::Cursor>(std::move(image), spot);
            filledCursorCaches().insert(&cache);
        }
    }
    return cache;
}

bool registerCreationCursor(std::string_view className, CreationCursorOperation operation) {
    if (className.empty() || !operation)
        return false;
    // emplace leaves an existing entry alone, so the first registration of a name stays.
    return creationCursors().emplace(std::string(className), operation).second;
}

platform::Ref<const platform::Cursor> creationCursorForClass(std::string_view className,
                                                             platform::ModifierFlags flags) {
    const auto found = creationCursors().find(className);
    if (found != creationCursors().end())
        return found->second(flags);
    return VLDGraphic::creationCursorWithModifierFlags(flags);
}

// The flags are ignored: the base graphic has one cursor whatever keys are held.
platform::Ref<const platform::Cursor> VLDGraphic::creationCursorWithModifierFlags(platform::ModifierFlags) {
    static platform::Ref<const platform::Cursor> cursor;
    return graphicCursorNamed(cursor, "VLDBoundsCursor", platform::Point{6, 6});
}
