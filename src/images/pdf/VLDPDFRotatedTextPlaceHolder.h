#pragma once

#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"
#include "platform/MutableAttributedString.h"

class GraphicDocument;
class VLDTextArea;

// Text a PDF shows rotated, skewed or stretched, collected while the page is scanned: runs drawn under
// the same transforms that continue its line or start the next one join it. It stands in the graphics
// array until the clean-up closes it out into a rotated, stretched text area.
class VLDPDFRotatedTextPlaceHolder : public VLDGraphic {
public:
    VLDPDFRotatedTextPlaceHolder(const platform::AffineTransform& user, const platform::AffineTransform& text,
                                 const platform::AttributedString& string);

    // Appends string when it continues this text; false leaves the placeholder unchanged.
    bool acceptAppendWithUserTransform(const platform::AffineTransform& user,
                                       const platform::AffineTransform& text,
                                       const platform::AttributedString& string);
    const platform::MutableAttributedString& attributedString() const { return *accepted; }
    void setPlaceholderDocument(GraphicDocument* document) { placeholderDocument = document; }
    platform::Ref<VLDTextArea> closeOutGraphic() const;

private:
    platform::AffineTransform userTransform;
    platform::AffineTransform textTransform;
    platform::Ref<platform::MutableAttributedString> accepted;
    GraphicDocument* placeholderDocument = nullptr;
    bool multiLine = false;
    double longestLineSeen = 0;
    double yCurrentLine = 0;
    double currentBaseHeight = 0;
    platform::Ref<platform::MutableAttributedString> currentLine;
};

// The typeset size of a string; shared by the placeholder and its tests.
platform::Size pdfTypesetSize(const platform::AttributedString& string);
