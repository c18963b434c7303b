#pragma once

#include "platform/TextView.h"

#include <string_view>

// The text view in which the annotation and dimension panels edit an annotation's text. It tells its
// delegate when an edit begins (the selection then is what Undo goes back to) and after each change, and
// takes rich text dropped on it through the rich-text reader, so only text our reader understands gets
// in. Main thread only.
class VLDAnnoTextView : public platform::TextView {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void textDidBeginEditing(VLDAnnoTextView& view) = 0;
        virtual void textDidChange(VLDAnnoTextView& view) = 0;
    };

    explicit VLDAnnoTextView(const platform::Rect& frame = {});

    Delegate* delegate() const { return textDelegate; }
    void setDelegate(Delegate* value) { textDelegate = value; }

    // Dropped RTF replaces the selection as one change; false (with a beep) for data that is not RTF.
    bool readDroppedRichText(std::string_view rtf);
    // Dropped plain text replaces the selection as one change; false for empty text.
    bool readDroppedString(std::string_view utf8);

    void keyDown(const platform::Event& event) override;
    void paste() override;
    void cut() override;
    void didChangeText() override;

private:
    void beginEditing();

    Delegate* textDelegate = nullptr;
};
