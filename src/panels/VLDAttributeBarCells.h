#pragma once

#include "platform/BezierPath.h"
#include "platform/Controls.h"
#include "platform/View.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Color;
} // namespace platform

// The controls of the attribute bar, drawn flat in the bar's own colours with a main-window and a
// background-window look.

// A row of rounded segments. A click acts at once and leaves no selection of its own: the clicked segment
// counts as selected only while the action runs. The on-off state each segment shows is recorded apart.
class VLDAttributedSegControl : public platform::View {
public:
    using Action = std::function<void(VLDAttributedSegControl&)>;

    VLDAttributedSegControl(const platform::Rect& frame, std::vector<std::string> labels, Action action);

    bool isFlipped() const override { return true; }
    std::size_t segmentCount() const { return labels.size(); }
    const std::string& labelForSegment(std::size_t segment) const { return labels.at(segment); }
    // The segment being clicked, −1 outside a click.
    int selectedSegment() const { return pressed; }
    // The on-off state a segment shows.
    void setSelected(bool on, std::size_t segment);
    bool isSelectedForSegment(std::size_t segment) const;
    void setEnabled(bool on, std::size_t segment);
    void setEnabled(bool on);
    bool isEnabledForSegment(std::size_t segment) const;
    void setWindowIsMain(bool isMain);
    bool windowIsMain() const { return isMain; }
    // Forgets the recorded states and the drawn outlines: the next draw shows every segment off and
    // builds the outlines again from the bounds it has then.
    virtual void cleanAndDeactivate();
    // The outlines, built from the bounds on the first draw and kept; null until then.
    const platform::BezierPath* framePath() const { return outline.get(); }
    const platform::BezierPath* segmentPath(std::size_t segment) const {
        return segment < segPaths.size() ? segPaths[segment].get() : nullptr;
    }

    // The segment under a point of the view, −1 when none.
    int segmentAtPoint(platform::Point point) const;
    // Clicks the segment as the user would; nothing when it is disabled.
    void performClickOnSegment(std::size_t segment);

    void mouseDown(const platform::Event& event) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

protected:
    // Builds the outlines from the bounds; nothing while they exist.
    virtual void initializeWithView();
    platform::Rect segmentRect(std::size_t segment) const;

    platform::Ref<platform::BezierPath> outline;

private:
    void drawSegment(platform::GraphicsContext& context, std::size_t segment);

    platform::Ref<platform::BezierPath> dividers;
    std::vector<platform::Ref<platform::BezierPath>> segPaths;
    std::vector<std::string> labels;
    std::vector<bool> states;
    std::vector<bool> enabled;
    Action action;
    int pressed = -1;
    bool isMain = true;
};

// A one-segment on-off control drawn as a check box: a small box, with a check mark while it is on, and no
// label (a label beside it names it).
class VLDAttributedButtonCell : public VLDAttributedSegControl {
public:
    // The side of the box.
    static constexpr double kCheckBoxSide = 13;

    VLDAttributedButtonCell(const platform::Rect& frame, Action action);

    const platform::BezierPath* checkMarkPath() const { return checkMark.get(); }
    void cleanAndDeactivate() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    void initializeWithView() override;
    void initCheckMarkPathWithCheckBox(const platform::Rect& box);

    platform::Ref<platform::BezierPath> checkMark;
};

// A pop-up button: a rounded box showing its selected item's title with a double arrow at the right. A
// click tells the owner the menu will open, then opens it under the button.
class VLDPopupSegButton : public platform::View {
public:
    explicit VLDPopupSegButton(const platform::Rect& frame);

    bool isFlipped() const override { return true; }
    platform::PopUpButton& popUp() const { return *button; }
    platform::Menu& menu() const { return button->menu(); }
    void setWillPopUp(std::function<void()> handler) { willPopUp = std::move(handler); }
    void setWindowIsMain(bool isMain);
    // Drops the drawn outlines, so the next draw builds them again from the bounds it has then.
    void cleanAndDeactivate();
    const platform::BezierPath* framePath() const { return outline.get(); }

    // An item whose choice selects it in the button, then runs action.
    platform::Ref<platform::MenuItem> itemWithAction(std::string title, std::int64_t tag,
                                                     std::function<void(platform::MenuItem&)> action);
    // Selects the first item with the tag; nothing when none has it. True when one was selected.
    bool selectItemWithTag(std::int64_t tag);
    // The index of the item in the button's menu; kNotFound when it is not there.
    std::size_t indexOfItem(const platform::MenuItem& item) const;

    // What a click does before the menu shows: the owner marks and enables the items.
    void menuWillPopUp();
    void mouseDown(const platform::Event& event) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    void initializeWithView();

    platform::Ref<platform::PopUpButton> button = platform::make<platform::PopUpButton>();
    platform::Ref<platform::BezierPath> outline;
    platform::Ref<platform::BezierPath> doubleArrows;
    std::function<void()> willPopUp;
    bool isMain = true;
};

// A one-line label of the bar.
class VLDAttributeBarLabel : public platform::View {
public:
    VLDAttributeBarLabel(const platform::Rect& frame, std::string text)
        : View(frame), title(std::move(text)) {}
    bool isFlipped() const override { return true; }
    const std::string& stringValue() const { return title; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    std::string title;
};

// The thin upright line ahead of a group of controls.
class VLDAttributeSpaceBar : public platform::View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
};

// Draws a one-line label at origin (its top left) in the bar's label font.
void drawAttributeBarLabel(platform::GraphicsContext& context, const std::string& text,
                           platform::Point origin, const platform::Color& color);
platform::Size attributeBarLabelSize(const std::string& text);
