#pragma once

#include "canvas/CanvasHudMessage.h"

#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The one floating message panel of the application, which explains a mode waiting for a click on the
// drawing: its text and title, and where its window goes when it is made. The window is made on the
// first post and placed once; later posts change the text where the user left it. It stays until
// closed. Main thread only.
class VLDHudMessage : public CanvasHudMessage {
public:
    // The panel's window, as the window layer shows it; frames are in screen points, y upward.
    class Face {
    public:
        virtual ~Face() = default;
        virtual platform::Size windowSize() const = 0;
        virtual void setFrame(const platform::Rect& frame) = 0;
        virtual void setTitle(const std::string& title) = 0;
        virtual void setMessage(const std::string& message) = 0;
        virtual void show() = 0;
        // As if its close button were pressed.
        virtual void performClose() = 0;
    };
    using FaceMaker = std::function<std::unique_ptr<Face>()>;
    // The main screen's visible frame; all zero without a main screen.
    using VisibleFrameSource = std::function<platform::Rect()>;

    // The gap kept from the screen's left edge, and below the panel above the visible area's start.
    static constexpr double kScreenGap = 50;

    VLDHudMessage(FaceMaker maker, VisibleFrameSource visibleFrame);
    ~VLDHudMessage() override;

    // Shows message, and title when it is not empty; an empty title keeps the one shown before.
    void postHudMessage(std::string_view message, std::string_view title) override;
    // Nothing when nothing was ever posted.
    void closeHudMessage() override;

    void setHudMessage(std::string message);
    void setHudTitle(std::string title);
    // Where the window goes when it is made: 50 points from the screen's left, its bottom 50 points plus
    // its own height above the start of the visible area.
    static platform::Rect placedFrame(const platform::Rect& visibleFrame, platform::Size windowSize);
    bool windowHasLoaded() const { return face != nullptr; }

private:
    // Makes and places the window on first need; false when no window layer makes one.
    bool loadWindow();
    void loadHudMessage();

    FaceMaker maker;
    VisibleFrameSource visibleFrame;
    std::unique_ptr<Face> face;
    std::string message;
    std::optional<std::string> title;
};
