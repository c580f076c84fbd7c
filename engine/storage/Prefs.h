#pragma once
// Placeholder key-value store until the persistent one lands.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static int GetInt(std::string_view key, int fallback = 0) {
        auto it = ints().find(key);
        return it == ints().end() ? fallback : it->second;
    }
    static void SetInt(std::string_view key, int value) { ints()[std::string(key)] = value; }
    static bool HasKey(std::string_view key) { return ints().count(key) > 0; }
    static void DeleteAll() { ints().clear(); }

private:
    static std::map<std::string, int, std::less<>>& ints() {
        static std::map<std::string, int, std::less<>> m;
        return m;
    }
};

}  // namespace engine
