#pragma once

#include "platform/MutableAttributedString.h"
#include "platform/Object.h"

#include <vector>

namespace platform {

class LayoutManager;

// A text and the layouts that show it: the layout managers lay out its contents, which change in place,
// so every edit is seen by every layout on its next question.
class TextStorage : public Object {
public:
    TextStorage();
    // A copy of string.
    explicit TextStorage(const AttributedString& string);
    ~TextStorage() override;

    // The text itself; edits through it reach the layouts.
    const Ref<MutableAttributedString>& contents() const { return text; }
    std::size_t length() const { return text->length(); }
    // Replaces the whole text with a copy of string.
    void setAttributedString(const AttributedString& string) { text->setAttributedString(string); }

    const std::vector<Ref<LayoutManager>>& layoutManagers() const { return managers; }
    // The manager lays out this storage's contents from now on.
    void addLayoutManager(Ref<LayoutManager> manager);
    void removeLayoutManager(const LayoutManager& manager);

private:
    Ref<MutableAttributedString> text;
    std::vector<Ref<LayoutManager>> managers;
};

} // namespace platform
