#pragma once

#include "platform/Controls.h"
#include "platform/Object.h"

class VLDGDetailsDrawer;
class VLDTextArea;

// The font sub-tab's line-fragment padding: the room left and right of each line inside the text's box,
// shown with two decimals and typed with one undo step ("Change Text Padding"). Main thread only.
class VLDGDetailsTextPaddingField {
public:
    // A typed padding within this of the current one changes nothing.
    static constexpr double kPaddingChangeLimit = 0.05;

    explicit VLDGDetailsTextPaddingField(VLDGDetailsDrawer& drawer) : drawer(drawer) {}

    void loadPaddingWithText(const VLDTextArea& text);
    const platform::TextField& textPaddingTextField() const { return *field; }
    void textPaddingAction(double padding);

private:
    VLDGDetailsDrawer& drawer;
    platform::Ref<platform::TextField> field = platform::make<platform::TextField>();
};
