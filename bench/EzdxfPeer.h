#pragma once

#include "platform/ExternalProgram.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// The Python that has ezdxf (Debian's python3-ezdxf installs into the system's Python, which a Python on
// PATH may not be); none when ezdxf is missing.
inline std::optional<std::string> ezdxfPython() {
    for (const char* python : {"/usr/bin/python3", "python3"})
        if (platform::runExternalProgram({python, "-c", "import ezdxf"}, std::chrono::seconds(60), nullptr))
            return std::string(python);
    return std::nullopt;
}

// Runs script (given the benchmark's argument, a file to write its seconds to, then extra) in ezdxf's own
// process once per iteration, and takes the seconds the script measured as the iteration's time. Without
// ezdxf the row is skipped with a message.
inline void runEzdxfPeer(benchmark::State& state, const char* script, std::chrono::minutes limit,
                         const std::vector<std::string>& extra = {}) {
    static const std::optional<std::string> python = ezdxfPython();
    if (!python) {
        state.SkipWithError("ezdxf is not installed (python3-ezdxf): no peer row");
        return;
    }
    const platform::TemporaryFolder folder;
    const std::string out = folder.path() + "/seconds";
    for (auto _ : state) {
        std::vector<std::string> arguments{*python, "-c", script, std::to_string(state.range(0)), out};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        if (!platform::runExternalProgram(arguments, limit, nullptr)) {
            state.SkipWithError("ezdxf's run failed");
            return;
        }
        double seconds = 0;
        std::ifstream(out) >> seconds;
        state.SetIterationTime(seconds);
    }
}
