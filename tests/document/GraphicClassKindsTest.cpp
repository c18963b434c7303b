// The kinds the registry holds for every graphic class agree with what the class is.

#include "document/GraphicClasses.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextBubble.h"

#include <gtest/gtest.h>

#include <string>

// A class registered without its kinds would be dropped or pasted as the wrong kind; so every class is
// made here once and asked what it is.
TEST(GraphicClassKinds, EveryRegisteredClassRecordsTheKindsItIs) {
    registerGraphicClasses();
    for (const std::string& name : VLDArchiveClassRegistry::graphicClassNames()) {
        const platform::Ref<platform::Object> made = VLDArchiveClassRegistry::newObjectOfGraphicClass(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(VLDArchiveClassRegistry::isGraphicClassOfKind(name, VLDBezier::kClassName),
                  dynamic_cast<const VLDBezier*>(made.get()) != nullptr)
            << name;
        EXPECT_EQ(VLDArchiveClassRegistry::isGraphicClassOfKind(name, VLDTextArea::kClassName),
                  dynamic_cast<const VLDTextArea*>(made.get()) != nullptr)
            << name;
        EXPECT_EQ(VLDArchiveClassRegistry::isGraphicClassOfKind(name, VLDTextBubble::kKindName),
                  dynamic_cast<const VLDTextBubble*>(made.get()) != nullptr)
            << name;
    }
}
