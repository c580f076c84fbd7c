// Script files for --script: parsed into steps or refused with a line, never a fault, and no wait that
// could not end.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto steps = engine::ScriptRunner::Parse(text);
    if (!steps) return 0;
    for (const auto& step : *steps) {
        if (step.verb == "wait" && (!std::isfinite(step.seconds) || step.seconds < 0 ||
                                    step.seconds > engine::ScriptRunner::kMaxWaitSeconds))
            __builtin_trap();
    }
    return 0;
}
