#pragma once

#include <cstdint>

// Connector resolutions: where a graphic offers connection points.
inline constexpr std::int32_t kConnectorResolutionTextLink = -2;
inline constexpr std::int32_t kConnectorResolutionCloaked = -1;
inline constexpr std::int32_t kConnectorResolutionCenter = 0;
inline constexpr std::int32_t kConnectorResolutionIntegral = 1;
inline constexpr std::int32_t kConnectorResolutionHalves = 2;
inline constexpr std::int32_t kConnectorResolutionThirds = 3;
inline constexpr std::int32_t kConnectorResolutionQuarters = 4;
inline constexpr std::int32_t kConnectorResolutionTenths = 10;

// The settings with which a connector end attaches to a graphic: how finely the graphic's segments are
// divided into connection points, whether its centre is one more, and how near an end must come to catch
// a point. A plain value; the connectors keep it with their ends.
class VLDConnectorSpec {
public:
    std::int32_t connectorResolution() const { return resolution; }
    void setConnectorResolution(std::int32_t value) { resolution = value; }
    bool connectCenter() const { return center; }
    void setConnectCenter(bool value) { center = value; }
    double snapDistance() const { return distance; }
    void setSnapDistance(double value) { distance = value; }
    bool dynamicSnapDistance() const { return dynamic; }
    void setDynamicSnapDistance(bool value) { dynamic = value; }

    // Connection points per segment: none for text links and cloaked graphics, one for the centre
    // resolution and any code without parts of its own.
    std::int64_t segmentDivisor() const {
        switch (resolution) {
        case kConnectorResolutionTextLink:
        case kConnectorResolutionCloaked:
            return 0;
        case kConnectorResolutionHalves:
        case kConnectorResolutionThirds:
        case kConnectorResolutionQuarters:
        case kConnectorResolutionTenths:
            return resolution;
        default:
            return 1;
        }
    }
    // A dynamic distance is a factor of the handle size.
    double snapDistanceWithHalfHandleWidth(double halfHandleWidth) const {
        return dynamic ? distance * 2 * halfHandleWidth : distance;
    }

private:
    std::int32_t resolution = kConnectorResolutionHalves;
    double distance = 2.0;
    bool dynamic = true;
    bool center = false;
};
