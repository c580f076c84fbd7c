#pragma once
// The window store's local notifications. They do not exist on this platform: a notification is only
// composed (its text and the time it would fire) and then dropped.

#include <string>
#include <string_view>

#include "base/Singleton.h"
#include "engine/time/DateTime.h"

namespace game {

class NotificationHelper_WSA final : public Singleton<NotificationHelper_WSA> {
public:
    void SetNotification(std::string_view mTitle, std::string_view mText, std::string_view mIntentData,
                         std::string_view imageName, int mFireTimeToAddInMinutes,
                         std::string_view fireTimeArg);
    void ClearNotifications() {}
    void RemoveNotification(std::string_view /*mIntentData*/) {}

    // What the last call composed (for tests): the text and the time it would have fired.
    const std::string& lastComposedText() const { return composedText_; }
    const engine::DateTime& lastComposedTime() const { return composedTime_; }

private:
    std::string composedText_;
    engine::DateTime composedTime_;
};

}  // namespace game
