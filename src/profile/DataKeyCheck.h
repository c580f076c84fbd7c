#pragma once
// Whether the data key in use is the one the data folder's files were written under. A key that is
// well formed but wrong deciphers nothing: every save would look damaged, be set aside, and the next
// start with the right key would find a fresh profile over the player's progress. So a folder whose
// enciphered files all refuse the key is left exactly as it is for the whole run: nothing is read
// from it, moved aside or saved into it.

#include <filesystem>

namespace game {

class DataKeyCheck {
public:
    DataKeyCheck() = delete;

    enum class Verdict {
        NothingEnciphered,  // no file that holds cipher text: a first run, or plain files only
        KeyOpens,           // at least one enciphered file deciphers under the key
        WrongKey,           // there is cipher text, and the key opens none of it
        KeyRefused,         // the key setting itself is not 32 digits
    };

    // Looks at the regular files directly inside folder.
    static Verdict Check(const std::filesystem::path& folder);
    // The verdict for the current data folder, worked out once per folder; a wrong key is logged then.
    static Verdict Current();
    // True when nothing may be read from, moved in or written to the data folder this run.
    static bool WritesBlocked();
    // Forgets the verdict (tests, a changed key).
    static void Forget();
};

}  // namespace game
