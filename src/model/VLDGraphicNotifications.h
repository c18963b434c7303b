#pragma once

#include "platform/NotificationCenter.h"

#include <string>
#include <string_view>

class VLDDeferredSyncTarget;
namespace platform {
class Object;
}

// What graphics post when they change, with their document as the object and no user info.
// A graphic's geometry or content changed (posted while the rulers follow the selection).
inline constexpr std::string_view kGraphicDidChangeNotification = "GraphicDidChange";
// An attribute value of a graphic changed.
inline constexpr std::string_view kGraphicAttributeDidChangeNotification = "GraphicAttributeDidChange";

// The inspector record properties a change marks out of date: the record's drawing of the graphic or
// layer, and its position column.
inline constexpr std::string_view kGPropertyDrawGraphic = "gDrawGraphic";
inline constexpr std::string_view kGPropertyPosition = "GProperty_1";

// How a window controller, drawer or panel listens to graphic changes: it re-reads the model lazily, so
// each notification named name about document only queues the target's request selector on the deferred
// sync queue, and a burst of changes makes one re-read. Observes from construction to destruction; the
// target must outlive the listener (a listener is usually a member of its target).
class VLDGraphicChangeListener {
public:
    VLDGraphicChangeListener(std::string_view name, const platform::Object* document,
                             VLDDeferredSyncTarget& target, std::string_view selector);
    ~VLDGraphicChangeListener();
    VLDGraphicChangeListener(const VLDGraphicChangeListener&) = delete;
    VLDGraphicChangeListener& operator=(const VLDGraphicChangeListener&) = delete;

private:
    platform::NotificationCenter::ObserverId observer;
};
