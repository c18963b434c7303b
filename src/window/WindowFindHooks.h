#pragma once

// What a window's find sheet answers when the window validates its commands. It installs itself on the
// window controller; without one, the commands it answers stay disabled.
class WindowFindHooks {
public:
    virtual ~WindowFindHooks() = default;
    virtual bool findNextPossible() const = 0;
    virtual bool findPreviousPossible() const = 0;
    virtual bool replacePossible() const = 0;
    virtual bool replaceAllPossible() const = 0;
};
