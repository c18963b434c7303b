#pragma once

#include "platform/Object.h"

class VLDShadow;

// What the graphic model and the panels ask of the annotation a graphic carries along its path. The
// annotations are built above this folder and answer it, so that groups and panels reach them without
// knowing them.
class VLDGraphicAnnotation : public platform::Object {
public:
    // Drawn: its text is not empty and shown, or only its shadow is shown and that shadow is on.
    virtual bool annotationInUse() const = 0;
    // The shadow of the annotation's text, apart from the graphic's own.
    virtual platform::Ref<const VLDShadow> annotationShadow() const = 0;
    virtual void setAnnotationShadow(platform::Ref<const VLDShadow> shadow) = 0;
    // Whether the shadow panel edits this shadow instead of the graphic's.
    virtual bool shadowPaletteInspectingAnnotation() const = 0;
    virtual void setShadowPaletteInspectingAnnotation(bool inspecting) = 0;
};
