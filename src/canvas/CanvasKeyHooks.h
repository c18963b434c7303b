#pragma once

class VLDDocumentView;
namespace platform {
class Event;
} // namespace platform

// The keys offered before the view's own handling: Space held for the hand tool's pan, and the tool
// palettes' quick keys. Each answers whether it took the key.
enum class CanvasKeyTaker { spacePan, quickKeys };
inline constexpr int kCanvasKeyTakerCount = static_cast<int>(CanvasKeyTaker::quickKeys) + 1;

class CanvasKeyHooks {
public:
    virtual ~CanvasKeyHooks() = default;
    virtual bool takeKey(VLDDocumentView& view, const platform::Event& event) = 0;
};

// A key taker that is one function.
template <bool (*Take)(VLDDocumentView&, const platform::Event&)>
class CanvasKeyFunction final : public CanvasKeyHooks {
public:
    bool takeKey(VLDDocumentView& view, const platform::Event& event) override { return Take(view, event); }
};

// Main thread only; null uninstalls.
void installCanvasKeyHooks(CanvasKeyTaker taker, CanvasKeyHooks* hooks);
// Null while none is installed.
CanvasKeyHooks* canvasKeyHooks(CanvasKeyTaker taker);
