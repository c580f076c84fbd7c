#pragma once
// The device's share sheet with the game's message: the text with a line break and the store page after
// it, the game's name as subject and file name, "Share via" as title, and one of the share pictures
// (the packaged default one when the game keeps none) written as the attached file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace game {

class NativeShareController final : public Singleton<NativeShareController> {
public:
    // The packaged picture shared when the game keeps none of its own.
    static constexpr const char* kDefaultBanner = "Images/NativeShare/DefaultShareBanner";
    // The store's web host of the shared link; CORRIDORS_STORE_WEB_HOST in the environment names another.
    static std::string StoreWebHost();

    // Starts the share: the caller passes the message, already translated.
    void Share(const std::string& Message) { StartCoroutine(ShareWithImage(Message)); }
    engine::Routine ShareWithImage(std::string Message);

    // Walks from the last position to the first, swapping each with one drawn from itself to the end.
    template <class T>
    static void ShuffleGenericList(std::vector<T>& list, engine::RandomSource& random) {
        const int count = static_cast<int>(list.size());
        for (int i = count - 1; i >= 0; --i) {
            const int j = random.Range(i, count);
            std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(i)]);
        }
    }
    template <class T>
    static void ShuffleGenericList(std::vector<T>& list) {
        engine::RandomSource random;
        ShuffleGenericList(list, random);
    }

    // The shared text: the message, a line break and the store page of the app.
    static std::string ShareText(std::string_view message);
    // The subject without blanks, and anything a file name cannot safely hold, followed by ".png".
    static std::string ShareFileName(std::string_view subject);
};

}  // namespace game
