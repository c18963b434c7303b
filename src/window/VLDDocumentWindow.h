#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/View.h"
#include "window/VLDWindowToolbar.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The background of a window's content: the root of its views. y grows downward.
class VLDWindowContentView : public platform::View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
};

// What the window layer does when a drawing window's model changes.
class VLDDocumentWindowHooks {
public:
    virtual ~VLDDocumentWindowHooks() = default;
    virtual void frameChanged(const platform::Rect& frame) = 0;
    virtual void minSizeChanged(platform::Size size) = 0;
    virtual void fullScreenChanged(bool fullScreen) = 0;
    virtual void display() = 0;
};

// A drawing window as a model: its frame in screen coordinates (y upward from the main screen's
// bottom), its minimum size, style and main state, and the root of its views, whose size is the frame's.
// The window layer shows it and reports what the user does to it; tests drive it by hand. Frame changes
// post the window notifications with the window as object. Main thread only.
class VLDDocumentWindow : public platform::Object {
public:
    explicit VLDDocumentWindow(const platform::Rect& frame);
    ~VLDDocumentWindow() override;

    // The saved-frame text of a frame: its origin and size, then those of the screen it lies on, as
    // whole numbers separated by spaces.
    static std::string savedFrameString(const platform::Rect& frame);
    // The frame of such a text: its first four numbers; none when it has fewer or a size is not positive.
    static std::optional<platform::Rect> frameFromSavedFrameString(std::string_view text);

    platform::Rect frame() const { return frameRect; }
    // A frame of another size also resizes the content view and posts the resize notification.
    void setFrame(const platform::Rect& frame, bool display);
    platform::Size minSize() const { return minimumSize; }
    void setMinSize(platform::Size size);
    std::uint64_t styleMask() const { return style; }
    bool isMainWindow() const { return main; }
    VLDWindowContentView& contentView() const { return *content; }
    // Whether some part of the window lies on one of the screens.
    bool isOnScreen() const;
    // Redraws everything at once.
    void display();
    void toggleFullScreen();

    // The toolbar above the content; null for none.
    VLDWindowToolbar* toolbar() const { return bar.get(); }
    void setToolbar(platform::Ref<VLDWindowToolbar> toolbar) { bar = std::move(toolbar); }

    // Not owned; null removes the hooks, and full screen then follows at once.
    void setHost(VLDDocumentWindowHooks* host) { windowHost = host; }
    // Told once the window has entered (true) or left (false) full-screen mode; nothing for none.
    void setFullScreenDelegate(std::function<void(bool)> delegate) {
        fullScreenDelegate = std::move(delegate);
    }
    // The window layer reports: the user moved or resized the window, it became or stopped being main,
    // it entered or left full screen. One window is main at a time: the one that was resigns first.
    void hostDidChangeFrame(const platform::Rect& frame) { setFrame(frame, false); }
    void hostDidChangeMain(bool isMain);
    void hostDidChangeFullScreen(bool fullScreen);

private:
    platform::Rect frameRect;
    platform::Size minimumSize;
    std::uint64_t style = 0;
    bool main = false;
    platform::Ref<VLDWindowContentView> content;
    platform::Ref<VLDWindowToolbar> bar;
    VLDDocumentWindowHooks* windowHost = nullptr;
    std::function<void(bool)> fullScreenDelegate;
};
