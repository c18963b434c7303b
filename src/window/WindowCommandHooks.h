#pragma once

// What a window's find sheet and spelling handler answer when the window validates their commands. Each
// installs itself on the window controller; without one, the commands it answers stay disabled.
class WindowFindHooks {
public:
    virtual ~WindowFindHooks() = default;
    virtual bool findNextPossible() const = 0;
    virtual bool findPreviousPossible() const = 0;
    virtual bool replacePossible() const = 0;
    virtual bool replaceAllPossible() const = 0;
};

class WindowSpellingHooks {
public:
    virtual ~WindowSpellingHooks() = default;
    virtual bool anyTextInDocument() const = 0;
    virtual bool anyTextInSelections() const = 0;
};
