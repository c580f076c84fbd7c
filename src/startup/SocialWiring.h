#pragma once
// Where the social manager, its popups and the share sheet meet what sits above them: the profile's
// network check, name and picture, the remote login reward, the main menu's start-up chain, the settings
// popup's sign-in kind, the sync's progress popup and the kept share pictures.

namespace game {

class SocialWiring {
public:
    // The share pictures downloaded into the data folder.
    static constexpr const char* kShareBannerFolder = "NativeShareBanners";
    // Fills the social hooks; a second call replaces them.
    static void Wire();
};

}  // namespace game
