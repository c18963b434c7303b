/*
 * Checks that an error keeps the texts and code it was made with, and how the two slot helpers
 * pass it to a caller.
 */
#include "platform/ErrorInfo.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ErrorInfo, CarriesDomainCodeAndTexts) {
    Ref<const ErrorInfo> error =
        ErrorInfo::make("Velonmar_Error", 44, "File Read Error", "Corrupt file?", "Retry.");
    EXPECT_EQ(error->domain(), "Velonmar_Error");
    EXPECT_EQ(error->code(), 44);
    EXPECT_EQ(error->description(), "File Read Error");
    EXPECT_EQ(error->failureReason(), "Corrupt file?");
    EXPECT_EQ(error->recoverySuggestion(), "Retry.");
    EXPECT_EQ(error->localizedDescription(), "File Read Error");

    Ref<const ErrorInfo> bare = ErrorInfo::make("D", 7, "");
    EXPECT_TRUE(bare->failureReason().empty());
    // With no description, the text is built from the domain and the code.
    EXPECT_NE(bare->localizedDescription().find("D error 7"), std::string::npos);
    EXPECT_FALSE(bare->isEqual(*error));
    // Equality goes by contents: this is a separately made object.
    EXPECT_TRUE(
        error->isEqual(*ErrorInfo::make("Velonmar_Error", 44, "File Read Error", "Corrupt file?", "Retry.")));
}

TEST(ErrorInfo, SlotsTakeTheErrorOrKeepTheFirst) {
    Ref<const ErrorInfo> first = ErrorInfo::make("D", 1, "first");
    Ref<const ErrorInfo> second = ErrorInfo::make("D", 2, "second");

    // Both helpers answer false even without a slot, so a failing function can return their result
    // directly.
    EXPECT_FALSE(setError(nullptr, first));
    EXPECT_FALSE(storeFirstError(nullptr, first));

    Ref<const ErrorInfo> slot;
    EXPECT_FALSE(storeFirstError(&slot, first));
    EXPECT_EQ(slot, first);
    EXPECT_FALSE(storeFirstError(&slot, second));
    EXPECT_EQ(slot, first) << "an error reported by an inner call stays in place";
    // Unlike storeFirstError, setError replaces what the slot holds.
    EXPECT_FALSE(setError(&slot, second));
    EXPECT_EQ(slot, second);
}
