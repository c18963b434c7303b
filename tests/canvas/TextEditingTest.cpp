// Editing text in place on the drawing view: the text tool's new box and a double click enter editing,
// keys reach the editor, Escape or a press elsewhere ends it, and the text is kept with undo.

#include "canvas/MouseFixture.h"

#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"

#include "platform/TextStorage.h"

using platform::Point;
using platform::Ref;

namespace {

class TextEditingTest : public MouseFixture {
public:
    TextEditingTest() {
        registerTextGraphicClasses();
        peers.editor = [this](VLDGraphic& graphic, const platform::Event* event) {
            view->startEditingGraphic(graphic, event);
        };
    }

    // Draws a text box with the text tool from from to to.
    VLDTextArea* drawTextBox(Point from, Point to) {
        tools.graphicClass = {"VLDTextArea", "Text"};
        press(from, {to});
        return dynamic_cast<VLDTextArea*>(view->editingGraphic());
    }
    VLDEditTextView* editor() const { return view->activeEditTextView(); }
    // Keys as the window sends them: to the editor while it is the key view, else to the drawing view.
    void typeKeys(const std::string& characters, platform::ModifierFlags flags = 0) {
        undo().beginUndoGrouping();
        if (VLDEditTextView* edit = editor())
            edit->keyDown(key(characters, flags));
        else
            view->keyDown(key(characters, flags));
        undo().endUndoGrouping();
    }
    void typeEach(const std::string& text) {
        for (char c : text)
            typeKeys(std::string(1, c));
    }
    static std::string textOf(const VLDGraphic& graphic) {
        return static_cast<const VLDTextArea&>(graphic).vldContents()->utf8String();
    }
};

} // namespace

TEST_F(TextEditingTest, TheTextToolsBoxIsEditedAtOnceAndKeepsWhatWasTyped) {
    VLDTextArea* text = drawTextBox({40, 40}, {200, 90});
    ASSERT_NE(text, nullptr);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->superview(), view.get());
    typeEach("Hello world");
    EXPECT_EQ(textOf(*text), "Hello world");
    typeKeys("\x1b");
    EXPECT_EQ(view->editingGraphic(), nullptr);
    EXPECT_EQ(editor(), nullptr);
    ASSERT_EQ(layer().layerGraphics().size(), 1U);
    EXPECT_EQ(textOf(*layer().layerGraphics().front()), "Hello world");
}
