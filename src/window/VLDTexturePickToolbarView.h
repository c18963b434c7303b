#pragma once

#include "window/VLDPatternPickToolbarView.h"

// The texture picker's button: the pattern button over the toolbar texture list, whose images are used
// as they are. Its specifier is [T] (one texture key) or, for no texture, [T, "__nothing__"], which is
// not remembered: a new window starts with the first texture again.
class VLDTexturePickToolbarView : public VLDPatternPickToolbarView {
public:
    VLDTexturePickToolbarView(VLDToolbarMenuItem* master, VLDDocumentWindowController* controller,
                              const std::optional<Specifier>& specifier);
    ~VLDTexturePickToolbarView() override;

    platform::Ref<platform::ColorList> pickList() const override;
    platform::Ref<const VLDPattern> patternValueForSpecifier(const Specifier& specifier) const override;
    void trapPatternMenuFormAction(std::size_t index) override;

    static platform::Ref<platform::ColorList> textureColorList();
    // The specifier itself when it is exactly one key of the texture list; none otherwise.
    static std::optional<Specifier> verifyTextureSpecifier(const std::optional<Specifier>& specifier);
    static Specifier defaultTextureSpecifier();
    // The texture's own image; null unless the specifier is exactly one texture key.
    static platform::Ref<platform::Image> textureImageFromSpecifierArray(const Specifier& specifier);

protected:
    platform::Ref<platform::Image> imageForSpecifier(const Specifier& specifier) const override;
    platform::Ref<VLDPickMenuView> makePickView(platform::Point anchor,
                                                const std::optional<platform::Rect>& contentFrame) override;
};
