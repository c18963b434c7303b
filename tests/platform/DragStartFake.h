#pragma once

#include "platform/DragStartHooks.h"
#include "platform/DraggingSession.h"

#include <functional>
#include <utility>
#include <vector>

// Records the items of the drags started while it lives, in place of the window layer's drag.
class DragStartRecorder final : public platform::DragStartHooks {
public:
    explicit DragStartRecorder(std::vector<platform::DraggingItem>* started) : started(started) {
        platform::installDragStartHooks(this);
    }
    ~DragStartRecorder() override { platform::installDragStartHooks(nullptr); }
    DragStartRecorder(const DragStartRecorder&) = delete;
    DragStartRecorder& operator=(const DragStartRecorder&) = delete;

    void startDrag(platform::View&, const platform::DraggingItem& item, const platform::Event&,
                   platform::DragOperation, platform::DragOperation) override {
        started->push_back(item);
    }

private:
    std::vector<platform::DraggingItem>* started;
};

// Starts the drags of the tests that look at more than the items; an empty start uninstalls, so that no
// drag happens.
using DragStart = std::function<void(platform::View& source, const platform::DraggingItem& item,
                                     const platform::Event& mouseDown, platform::DragOperation within,
                                     platform::DragOperation outside)>;

class DragStarts final : public platform::DragStartHooks {
public:
    DragStart start;
    void startDrag(platform::View& source, const platform::DraggingItem& item,
                   const platform::Event& mouseDown, platform::DragOperation within,
                   platform::DragOperation outside) override {
        start(source, item, mouseDown, within, outside);
    }
};

inline void startDragsWith(DragStart start) {
    static DragStarts starts;
    starts.start = std::move(start);
    platform::installDragStartHooks(starts.start ? &starts : nullptr);
}
