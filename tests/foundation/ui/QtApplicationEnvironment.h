#pragma once

#include <QApplication>

#include <gtest/gtest.h>

// Widgets need an application object; one serves every test of this program, made before the first
// test and removed after the last.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QApplication::instance())
            app = new QApplication(argc, argv);
    }
    void TearDown() override { delete app; }

private:
    int argc = 1;
    char name[16] = "test";
    char* argv[2] = {name, nullptr};
    QApplication* app = nullptr;
};

// An inline variable: registered once however many test files include this header.
inline ::testing::Environment* const qtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
