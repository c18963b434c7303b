#pragma once

// What a window's spelling handler answers when the window validates its commands. It installs itself
// on the window controller; without one, the commands it answers stay disabled.

class WindowSpellingHooks {
public:
    virtual ~WindowSpellingHooks() = default;
    virtual bool anyTextInDocument() const = 0;
    virtual bool anyTextInSelections() const = 0;
};
