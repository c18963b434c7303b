/*
 * Stands in for the window system in tests, keeping windows and their stacking in memory so a test
 * can arrange them and read the result back. The server owns the windows in creation order and
 * keeps a second list of plain pointers to the same objects, front to back. Ordering calls change
 * just that second list, so the application's window list keeps its order whatever is raised or
 * lowered. A window has to be added before it can be stacked, and its name is how tests set and
 * check the order.
 */
#pragma once

#include "app/VLDPaletteOrder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Windows with a kind, a frame and a stacking the fake keeps front to back, as the window system would.
class FakeOrderedWindow : public VLDOrderedWindow {
public:
    FakeOrderedWindow(std::string name, Kind kind, std::int64_t number, platform::Rect frame)
        : name(std::move(name)), windowKind(kind), number(number), windowFrame(frame) {}
    Kind kind() const override { return windowKind; }
    std::int64_t windowNumber() const override { return number; }
    bool isVisible() const override { return visible; }
    platform::Rect frame() const override { return windowFrame; }

    std::string name;
    Kind windowKind;
    std::int64_t number;
    platform::Rect windowFrame;
    bool visible = true;
};

class FakeWindowServer : public VLDWindowServer {
public:
    // A new window on top of the stack, last in the application's window list.
    FakeOrderedWindow& add(std::string name, platform::Rect frame,
                           VLDOrderedWindow::Kind kind = VLDOrderedWindow::Kind::palette) {
        // The number is the count before the insertion plus one, so the first window gets 1 and
        // the second 2. Each window has its own heap allocation, so the returned reference and the
        // pointers in the stack stay good when this vector grows.
        windows.push_back(std::make_unique<FakeOrderedWindow>(std::move(name), kind,
                                                              static_cast<std::int64_t>(windows.size() + 1), frame));
        stack.insert(stack.begin(), windows.back().get());
        return *windows.back();
    }
    // The names front to back.
    std::vector<std::string> stacking() const {
        std::vector<std::string> names;
        for (const FakeOrderedWindow* window : stack)
            names.push_back(window->name);
        return names;
    }
    // Rebuilds the stack from the names given, front first. A window whose name is missing from
    // the list drops out of the stack but stays owned, and a name that matches no window adds
    // nothing.
    void setStacking(const std::vector<std::string>& names) {
        stack.clear();
        for (const std::string& name : names)
            for (const auto& window : windows)
                if (window->name == name)
                    stack.push_back(window.get());
    }

    std::vector<VLDOrderedWindow*> applicationWindows() const override {
        std::vector<VLDOrderedWindow*> all;
        for (const auto& window : windows)
            all.push_back(window.get());
        return all;
    }
    std::vector<std::int64_t> windowNumbersFrontToBack() const override {
        std::vector<std::int64_t> numbers;
        for (const FakeOrderedWindow* window : stack)
            numbers.push_back(window->number);
        return numbers;
    }
    void orderFront(VLDOrderedWindow& window) override {
        auto* fake = static_cast<FakeOrderedWindow*>(&window);
        std::erase(stack, fake);
        stack.insert(stack.begin(), fake);
    }
    void orderBelow(VLDOrderedWindow& window, VLDOrderedWindow& above) override {
        auto* fake = static_cast<FakeOrderedWindow*>(&window);
        std::erase(stack, fake);
        // The place is looked up after the erase, since taking the window out shifts what lay
        // behind it. From A, B, C, ordering A below B first leaves B, C, then inserts at index 1
        // and gives B, A, C.
        stack.insert(std::find(stack.begin(), stack.end(), &above) + 1, fake);
    }
    void beep() override { ++beeps; }

    std::vector<std::unique_ptr<FakeOrderedWindow>> windows;
    std::vector<FakeOrderedWindow*> stack;
    int beeps = 0;
};
