#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Menu.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// What a text field holds and shows: a number or a text, its tool tip, alignment, font size, frame, the
// visible rectangle of the view it sits in (zero while it sits in none), whether it takes input, and the
// colour its text is drawn in (black at first). The windowing layer copies it to and from its widget.
class TextField : public Object {
public:
    // Text alignments in the platform's codes.
    static constexpr std::uint64_t kAlignLeft = 0;
    static constexpr std::uint64_t kAlignRight = 1;
    static constexpr std::uint64_t kAlignCenter = 2;

    double doubleValue() const { return value; }
    void setDoubleValue(double number) { value = number; }
    const std::string& stringValue() const { return text; }
    void setStringValue(std::string string) { text = std::move(string); }
    const std::string& toolTip() const { return tip; }
    void setToolTip(std::string string) { tip = std::move(string); }
    std::uint64_t alignment() const { return align; }
    void setAlignment(std::uint64_t code) { align = code; }
    double fontSize() const { return size; }
    void setFontSize(double points) { size = points; }
    const Rect& frame() const { return frameRect; }
    void setFrame(const Rect& rect) { frameRect = rect; }
    const Rect& superviewVisibleRect() const { return visible; }
    void setSuperviewVisibleRect(const Rect& rect) { visible = rect; }
    bool isEnabled() const { return enabled; }
    void setEnabled(bool flag) { enabled = flag; }
    const Ref<const Color>& textColor() const { return color; }
    void setTextColor(Ref<const Color> textColor) { color = std::move(textColor); }

private:
    double value = 0;
    std::string text;
    std::string tip;
    std::uint64_t align = kAlignLeft;
    double size = 13;
    Rect frameRect;
    Rect visible;
    bool enabled = true;
    Ref<const Color> color = Color::black();
};

// A slider's value.
class Slider : public Object {
public:
    double doubleValue() const { return value; }
    void setDoubleValue(double number) { value = number; }

private:
    double value = 0;
};

// A pop-up button: its menu of items and the one item selected (none while the menu is empty).
class PopUpButton : public Object {
public:
    Menu& menu() const { return *items; }
    std::size_t numberOfItems() const { return items->numberOfItems(); }
    MenuItem* itemAtIndex(std::size_t index) const { return items->itemAtIndex(index); }
    void addItemWithTitle(std::string title);
    void removeAllItems();
    // Shows another menu, which may be shared with other popups; nothing is selected after.
    void setMenu(Ref<Menu> menu);
    // An index past the items selects none.
    void selectItemAtIndex(std::size_t index);
    // kNotFound while none is selected.
    std::size_t indexOfSelectedItem() const { return selected; }
    MenuItem* selectedItem() const { return items->itemAtIndex(selected); }
    // Empty while none is selected.
    std::string titleOfSelectedItem() const;

private:
    Ref<Menu> items = make<Menu>();
    std::size_t selected = kNotFound;
};

} // namespace platform
