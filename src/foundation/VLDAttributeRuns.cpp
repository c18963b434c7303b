/*
 * Copies an attributed string's runs into plain values, cutting each to the asked range: a run of
 * units 0 to 9 asked for 4 to 6 comes back as 4 to 6.
 */
#include "foundation/VLDAttributeRuns.h"

#include "platform/AttributedString.h"

std::vector<VLDAttributeRun> attributeRunsInRange(const platform::AttributedString& string,
                                                  platform::Range range) {
    std::vector<VLDAttributeRun> runs;
    if (!string.isValidRange(range))
        return runs;
    for (const platform::AttributedString::Run& run : string.attributeRuns(range))
        runs.push_back({platform::intersectionRange(run.range, range), *run.attributes});
    return runs;
}
