#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/TextAttributes.h"
#include "platform/View.h"

#include <optional>
#include <string>

namespace platform {
class BezierPath;
}

// The content of a tape readout window: one line of text centred in the view and, for the edge readouts,
// a thin border. The window's background fills the rest.
class VLDTapeCursorView : public platform::View {
public:
    using View::View;
    bool isFlipped() const override { return true; }

    // Another view's screen point, text and attributes, then its frame and bounds.
    void loadFromTapeCursorView(const VLDTapeCursorView& other);

    const platform::Ref<const platform::Color>& borderColor() const { return border; }
    void setBorderColor(platform::Ref<const platform::Color> color) { border = std::move(color); }
    // The screen point the readout belongs to, y upward.
    platform::Point mouseScreenPoint() const { return screenPoint; }
    void setMouseScreenPoint(platform::Point point) { screenPoint = point; }
    const std::string& cursorTapeString() const { return text; }
    void setCursorTapeString(std::string value) { text = std::move(value); }
    // None draws with the default attributes.
    const std::optional<platform::TextAttributes>& cursorTapeAttributes() const { return attributes; }
    void setCursorTapeAttributes(std::optional<platform::TextAttributes> value) {
        attributes = std::move(value);
    }

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    std::string text;
    std::optional<platform::TextAttributes> attributes;
    platform::Point screenPoint;
    platform::Ref<const platform::Color> border;
    platform::Ref<platform::BezierPath> borderPath;
};

// The size of one line of text with attributes, and drawing it with its top left at origin.
platform::Size tapeTextSize(const std::string& text, const platform::TextAttributes& attributes);
void drawTapeText(platform::GraphicsContext& context, const std::string& text,
                  const platform::TextAttributes& attributes, platform::Point origin);
