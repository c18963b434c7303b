#pragma once

#include "shapes/CircleAndSquareCreateHooks.h"
#include "shapes/VLDRectangle.h"

#include <cstdint>

// The creation way a test chooses, answered while it lives; the default comes back afterwards.
class CreationWay final : public CircleAndSquareCreateHooks {
public:
    explicit CreationWay(std::int32_t chosen = kBoxCreate) : way(chosen) {
        installCircleAndSquareCreateHooks(this);
    }
    ~CreationWay() override { installCircleAndSquareCreateHooks(nullptr); }
    CreationWay(const CreationWay&) = delete;
    CreationWay& operator=(const CreationWay&) = delete;

    std::int32_t circleAndSquareCreate() const override { return way; }

    std::int32_t way;
};
