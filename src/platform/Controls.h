#pragma once

#include "platform/Color.h"
#include "platform/Menu.h"
#include "platform/Object.h"

#include <cstddef>
#include <string>

namespace platform {

// What a text field holds and shows: a number, and the colour its text is drawn in (black at first).
// The windowing layer copies it to and from its widget.
class TextField : public Object {
public:
    double doubleValue() const { return value; }
    void setDoubleValue(double number) { value = number; }
    const Ref<const Color>& textColor() const { return color; }
    void setTextColor(Ref<const Color> textColor) { color = std::move(textColor); }

private:
    double value = 0;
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
