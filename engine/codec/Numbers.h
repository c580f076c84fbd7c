#pragma once
// Number text that reads and writes the same on every machine: "." as the decimal point, no
// thousands separators, whatever locale the process runs under. Stored numbers (prefs, files,
// remote values) always go through here, never through strtod or streams.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class Numbers {
public:
    // Surrounding spaces and a leading "+" are accepted; anything else after the number is an error.
    static Result<int> ParseInt(std::string_view text);
    static Result<std::int64_t> ParseInt64(std::string_view text);
    // Also "1e5", ".5", "5.", "Infinity", "-Infinity", "NaN" (the forms a float's text may take).
    static Result<float> ParseFloat(std::string_view text);
    static Result<double> ParseDouble(std::string_view text);

    static std::string Format(int value);
    static std::string Format(std::int64_t value);
    // The shortest text that reads back as the same value: "0.1", "2", "1e+20", "-Infinity", "NaN".
    static std::string Format(float value);
    static std::string Format(double value);
    // A fixed number of decimals, rounded from the exact binary value: (2.5, 0) -> "2", (0.125, 2) -> "0.12".
    static std::string FormatFixed(double value, int decimals);
};

}  // namespace engine
