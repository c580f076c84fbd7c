#pragma once
// The device's share sheet: a share is made, a file attached, a subject, title and text set, and the
// sheet shown. The stand-in records every share shown (and logs it) and leaves the attached file where
// it is, so a player can find what would have gone out and tests can read it.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ShareSheetStandIn {
public:
    struct Shared {
        std::filesystem::path file;
        std::string subject;
        std::string title;
        std::string text;
    };

    ShareSheetStandIn& AddFile(std::filesystem::path file);
    ShareSheetStandIn& SetSubject(std::string subject);
    ShareSheetStandIn& SetTitle(std::string title);
    ShareSheetStandIn& SetText(std::string text);
    void Share();

    // The platform's temporary cache folder, where files to share are written: "cache" in the data folder.
    static std::filesystem::path CacheFolder();

    // Every share shown in this run, oldest first.
    static const std::vector<Shared>& Shown();
    static void Reset();

private:
    Shared pending_;
};

}  // namespace engine
