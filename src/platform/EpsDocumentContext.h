#pragma once

#include "platform/GraphicsContext.h"

#include <string>
#include <vector>

namespace platform {

class ErrorInfo;

// A context that writes one Encapsulated PostScript picture of the given bounds: drawing uses the
// caller's coordinates (y downward), and the bounding box covers exactly bounds.
class EpsDocumentContext : public GraphicsContext {
public:
    // Null with an error when the file cannot be created or bounds is empty or not finite.
    static Ref<EpsDocumentContext> createForFile(const std::string& path, const Rect& bounds,
                                                 Ref<const ErrorInfo>* error = nullptr);
    static Ref<EpsDocumentContext> createForData(const Rect& bounds, Ref<const ErrorInfo>* error = nullptr);
    ~EpsDocumentContext() override;

    Rect bounds() const { return pictureBounds; }
    // Whether a picture of bounds can be written: a finite area that is not empty.
    static bool usableBounds(const Rect& bounds);
    // For a picture none of whose drawing needs transparency (TranslucencyProbe tells), called before
    // anything is drawn: the picture is then written in time linear in its graphics. Any translucent
    // drawing after it would be written as a bitmap.
    void markWholePicture();
    // Finishes the picture; later drawing is lost. False with an error when writing failed.
    bool close(Ref<const ErrorInfo>* error = nullptr);
    const std::vector<unsigned char>& data() const;

    EpsDocumentContext(std::unique_ptr<Backend> backend, const Rect& bounds);

private:
    Rect pictureBounds;
    // Written once closed: the bounding box lines are only known then.
    std::string filePath;
    bool closed = false;
};

} // namespace platform
