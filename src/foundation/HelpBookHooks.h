#pragma once

#include <string>

// The program's help book and its viewer, as the application shell installs them; while none is
// installed, or the book has no name, no help anchor opens.
class HelpBookHooks {
public:
    virtual ~HelpBookHooks() = default;
    virtual std::string helpBookName() const = 0;
    // Shows an anchor of the book.
    virtual void showHelpAnchor(const std::string& book, const std::string& anchor) = 0;
};

// Null uninstalls.
void installHelpBookHooks(HelpBookHooks* hooks);
