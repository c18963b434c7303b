#pragma once

#include "model/GraphicTagHooks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// The application's tag generator as a test gives it, installed while the fake lives.
class GraphicTagFake final : public GraphicTagHooks {
public:
    using Issue = std::function<std::string(std::uint32_t* tag)>;
    explicit GraphicTagFake(Issue issue) : issue(std::move(issue)) { installGraphicTagHooks(this); }
    ~GraphicTagFake() override { installGraphicTagHooks(nullptr); }
    GraphicTagFake(const GraphicTagFake&) = delete;
    GraphicTagFake& operator=(const GraphicTagFake&) = delete;

    std::string newGraphicTagString(std::uint32_t* tag) override { return issue(tag); }

private:
    Issue issue;
};
