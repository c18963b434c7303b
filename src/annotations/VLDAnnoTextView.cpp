/*
 * Tells the delegate about an edit before the text changes and again after it. Typing, paste, cut
 * and both kinds of drop call beginEditing first, while the selection is still the old one, and
 * only then change the text. didChangeText lets the base class finish before it passes the news
 * on. Without a delegate the edits still take place.
 */
#include "annotations/VLDAnnoTextView.h"

#include "platform/AttributedString.h"
#include "platform/RichText.h"
#include "platform/Sound.h"

using platform::Ref;

VLDAnnoTextView::VLDAnnoTextView(const platform::Rect& frame) : TextView(frame) {}

void VLDAnnoTextView::beginEditing() {
    if (textDelegate)
        textDelegate->textDidBeginEditing(*this);
}

bool VLDAnnoTextView::readDroppedRichText(std::string_view rtf) {
    const Ref<platform::AttributedString> text = platform::attributedStringFromRTF(rtf);
    if (!text) {
        platform::Sound::beep();
        return false;
    }
    // Reached only once the RTF has been read, so a refused drop announces no edit.
    beginEditing();
    userReplace(selectedRange(), *text);
    return true;
}

bool VLDAnnoTextView::readDroppedString(std::string_view utf8) {
    if (utf8.empty())
        return false;
    beginEditing();
    userReplace(selectedRange(), platform::utf16FromUtf8(std::string(utf8)));
    return true;
}

void VLDAnnoTextView::keyDown(const platform::Event& event) {
    beginEditing();
    TextView::keyDown(event);
}

void VLDAnnoTextView::paste() {
    beginEditing();
    TextView::paste();
}

void VLDAnnoTextView::cut() {
    beginEditing();
    TextView::cut();
}

void VLDAnnoTextView::didChangeText() {
    TextView::didChangeText();
    if (textDelegate)
        textDelegate->textDidChange(*this);
}
