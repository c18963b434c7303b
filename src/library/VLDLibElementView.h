#pragma once

#include "library/VLDLibPresentationView.h"

#include <functional>
#include <string>

class VLDLibElementGraphicView;

// The element presentation: a grid of element pictures (the grid view) and a name field showing the
// focus element's name. It holds the selection, commits names typed into the field, and places the
// selected elements into the front drawing on a double click. The window supplies the field.
class VLDLibElementView : public VLDLibPresentationView {
public:
    VLDLibElementView();
    ~VLDLibElementView() override;

    VLDLibElementGraphicView& elementGraphicView() const { return *grid; }
    void setHostLibPalette(VLDLibPalette* value) override;

    IndexSet selectedCollectionIndices() const override { return selection; }
    void setSelectedCollectionIndexSet(IndexSet set);
    void selectLibElement(std::size_t index) override { setSelectedCollectionIndexSet({index}); }
    // The first selected element, the selection falling back to the first element when it names none.
    VLDLibElement* focusElement() override;
    void numberOfLibElementsChanged() override;
    void removeSeletedLibraryElements() override;
    void syncPresentationView(bool hasSelection) override;
    void refreshAfterRevert();
    void pasteGraphicsWithArrayOfPropertyLists(const platform::PlistArray& lists,
                                               const platform::PlistArray& icons, std::size_t index,
                                               VLDArchiveStore* store) override;

    // The name field: how the presentation reads it and shows a name in it.
    void setNameField(std::function<std::string()> read, std::function<void(const std::string&)> show);
    // The user typed into the field: the focus element is the one being renamed.
    void controlTextDidChange();
    // Return in the field: the focus element takes the text as a valid, unique name.
    void elementNameTextFieldAction(const std::string& text);
    // A click in the grid ends the typing: the focus element takes the field's text as it stands.
    void checkNameEditing();
    // Commits a pending rename and shows the focus element's name.
    void syncElementName();

    // A double click on an element: it is placed into the front drawing.
    void useSelectedElements();

private:
    IndexSet selection{0};
    platform::Ref<VLDLibElement> editing;
    platform::Ref<VLDLibElementGraphicView> grid;
    std::function<std::string()> readNameField;
    std::function<void(const std::string&)> showNameField;
};
