#include "engine/services/AppStoreStandIn.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> code;
    return code;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool AppStoreStandIn::IsCurrencyCodeShape(std::string_view code) {
    if (code.size() != 3) return false;
    for (const char c : code) {
        if (!IsAsciiLetter(c)) return false;
    }
    return true;
}

void AppStoreStandIn::SetPriceCurrencyCode(std::optional<std::string> code) {
    Override() = std::move(code);
}

std::optional<std::string> AppStoreStandIn::PriceCurrencyCode() {
    std::string code;
    if (Override()) {
        code = *Override();
    } else if (const char* env = std::getenv("CORRIDORS_STORE_CURRENCY"); env && *env) {
        code = env;
    } else {
        return std::nullopt;
    }
    if (!IsCurrencyCodeShape(code)) {
        Log::Warning("store: the price currency is not a three-letter code, ignored (" +
                     std::to_string(code.size()) + " characters)");
        return std::nullopt;
    }
    return code;
}

}  // namespace engine
