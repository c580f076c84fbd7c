/*
 * Builds one share step by step through setters that return the object for chaining. Share then
 * logs it and appends it to a single process-wide list, which Shown hands out by reference and
 * Reset empties for all instances at once.
 */
#include "engine/services/social/ShareSheetStandIn.h"

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

std::vector<ShareSheetStandIn::Shared>& Record() {
    static std::vector<ShareSheetStandIn::Shared> shares;
    return shares;
}

}  // namespace

ShareSheetStandIn& ShareSheetStandIn::AddFile(std::filesystem::path file) {
    pending_.file = std::move(file);
    return *this;
}
ShareSheetStandIn& ShareSheetStandIn::SetSubject(std::string subject) {
    pending_.subject = std::move(subject);
    return *this;
}
ShareSheetStandIn& ShareSheetStandIn::SetTitle(std::string title) {
    pending_.title = std::move(title);
    return *this;
}
ShareSheetStandIn& ShareSheetStandIn::SetText(std::string text) {
    pending_.text = std::move(text);
    return *this;
}

void ShareSheetStandIn::Share() {
    Log::Info("share sheet: \"" + pending_.title + "\" " + pending_.file.string() + " subject \"" +
              pending_.subject + "\"");
    // A copy, so the pending fields stay set: a second Share on the same object records the same
    // values again unless a setter changed them.
    Record().push_back(pending_);
}

std::filesystem::path ShareSheetStandIn::CacheFolder() {
    return Paths::DataFolder() / "cache";
}

const std::vector<ShareSheetStandIn::Shared>& ShareSheetStandIn::Shown() {
    return Record();
}

void ShareSheetStandIn::Reset() {
    Record().clear();
}

}  // namespace engine
