#pragma once

#include "shapes/PathElementText.h"

#include "attributes/HandleThemeScope.h"
#include "attributes/VLDHandleTheme.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/RecordingGraphicsContext.h"

#include <map>
#include <string>
#include <vector>

// A handle theme with one colour of its own per role, and a context that writes down what handle drawing
// draws, in order: "h x,y role" for a filled handle square at its centre, "l x,y x,y role" for a control
// line, "link" for a dashed pen-lift line, and "fill x,y r,g,b" for other filled rects.
class HandleCatcher : public platform::RecordingGraphicsContext {
public:
    HandleCatcher()
        : scope({kHandleShapeSquare, false, nullptr, [this](int role, bool) { return colorOf(role); }}) {}

    std::vector<std::string> steps;

    void fillPath(const platform::BezierPath& path, const platform::Color& color) override {
        steps.push_back("h " + pointText(centre(path.bounds())) + " " + roleOf(color));
    }
    void strokePath(const platform::BezierPath& path, const platform::Color& color) override {
        if (!path.lineDash().empty())
            steps.push_back("link");
        else if (path.elementCount() == 2)
            steps.push_back("l " + pointText(path.elementEndPoint(0)) + " " +
                            pointText(path.elementEndPoint(1)) + " " + roleOf(color));
    }
    void fillRect(const platform::Rect& rect, const platform::Color& color) override {
        const platform::Ref<const platform::Color> rgb =
            color.colorUsingColorSpace(platform::ColorSpace::deviceRGB());
        steps.push_back("fill " + pointText(centre(rect)) + " " +
                        (rgb ? std::to_string(int(rgb->redComponent())) + "," +
                                   std::to_string(int(rgb->greenComponent())) + "," +
                                   std::to_string(int(rgb->blueComponent()))
                             : "?"));
    }

private:
    static platform::Point centre(const platform::Rect& rect) {
        return {rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2};
    }
    platform::Ref<const platform::Color> colorOf(int role) {
        auto found = colors.find(role);
        if (found == colors.end())
            found = colors.emplace(role, platform::Color::calibratedRGB(role / 100.0, 0, 0)).first;
        return found->second;
    }
    std::string roleOf(const platform::Color& color) const {
        for (const auto& [role, held] : colors) {
            if (held.get() == &color)
                return std::to_string(role);
        }
        return "?";
    }

    std::map<int, platform::Ref<const platform::Color>> colors;
    HandleThemeScope scope;
};
