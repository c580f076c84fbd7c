#pragma once
// The level categories' manager; so far it holds the two-player slot steps: the rotation that moves
// the active slot on every few days, the check that the active slot's levels are in the data folder,
// storing a downloaded slot table and installing a slot's level archive. Nothing calls them yet.

#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "engine/time/DateTime.h"

namespace game {

class CategoryManager final : public engine::Component {
public:
    static CategoryManager* instance() { return instance_.get(); }

    int MultiplayerSlotNo = -1;
    bool isCheckMultiplayerSlotNoDone = false;
    bool IsCSVDataFileDownloaded = false;

    void Awake() override;

    struct SlotRotation {
        int slot = 1;
        int totalPasses = 0;  // how many times the rotation went through the whole table
    };
    // The slot `days` after the rotation's start date with periods of slotDays and a table of
    // tableRows slots; slots count from 1 and begin again at 1 after the last.
    static SlotRotation RotateSlot(int days, int slotDays, int tableRows);

    void CheckMultiplayerSlotNo();
    void MultiplayerFillDownloadList();
    engine::Status DownloadResponseForMultiplayer(engine::ByteView data, std::string_view fileName);
    // Installs a slot archive on the background worker.
    void MultiplayerDownloadResponse(engine::Bytes data, std::string fileName);
    void MultiplayerStartDowload(int /*ZipNo*/) {}

private:
    // Now by the server's clock, or the device's until that clock has been settled.
    static engine::DateTime Now();

    static inline engine::Handle<CategoryManager> instance_;
};

}  // namespace game
