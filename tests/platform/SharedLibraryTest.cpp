#include "platform/SharedLibrary.h"

#include "TestTempPath.h"

#include <cstring>
#include <filesystem>

#include <dlfcn.h>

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

TEST(SharedLibrary, FindsTheProgramsOwnModulesRelativeToItNeverInTheCurrentFolder) {
    // The build tree's PDF reader module, beside the platform library or in src/ beside a static test
    // program.
    const SharedLibrary* module =
        SharedLibrary::besideProgram("libvelonmar_pdf.so", {"no-such-folder", "../src"});
    ASSERT_NE(module, nullptr);
    const void* (*entry)() = nullptr;
    ASSERT_TRUE(module->resolve(entry, "velonmar_pdf_reader"));
    Dl_info found;
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(entry), &found), 0);

    // A copy of it under another name in the current folder is not taken, as "." means the program's folder.
    const std::filesystem::path folder = uniqueTempPath("module-folder");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(found.dli_fname, folder / "libvelonmar-probe.so");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    EXPECT_EQ(SharedLibrary::besideProgram("libvelonmar-probe.so", {".", "", "./"}), nullptr);
    std::filesystem::current_path(before);
    std::filesystem::remove_all(folder);
}
