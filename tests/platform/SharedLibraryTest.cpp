#include "platform/SharedLibrary.h"

#include <cstring>

#include <gtest/gtest.h>

using namespace platform;

TEST(SharedLibrary, OpensOnceAndAnswersNullForWhatIsMissing) {
    const SharedLibrary* c = SharedLibrary::named("libc.so.6");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(SharedLibrary::named("libc.so.6"), c) << "a second ask shares the first opening";

    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(c->resolve(length, "strlen"));
    EXPECT_EQ(length("four"), 4u);
    EXPECT_FALSE(c->resolve(length, "no_such_function_anywhere")) << "a missing function";
    EXPECT_EQ(length, nullptr) << "is not left pointing at the one found before";

    EXPECT_EQ(SharedLibrary::named("libvelonmar-no-such-library.so.0"), nullptr);
    EXPECT_EQ(SharedLibrary::named("libvelonmar-no-such-library.so.0"), nullptr) << "and stays missing";
}
