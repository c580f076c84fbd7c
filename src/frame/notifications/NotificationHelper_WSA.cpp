/*
 * Joins title and text with a line break and adds the given minutes to the current time; each call
 * overwrites the previous result, and the other three arguments are ignored.
 */
#include "frame/notifications/NotificationHelper_WSA.h"

namespace game {

void NotificationHelper_WSA::SetNotification(std::string_view mTitle, std::string_view mText,
                                             std::string_view mIntentData, std::string_view imageName,
                                             int mFireTimeToAddInMinutes, std::string_view fireTimeArg) {
    composedText_ = std::string(mTitle) + "\n" + std::string(mText);
    composedTime_ = engine::DateTime::Now().AddMinutes(mFireTimeToAddInMinutes);
    (void)mIntentData;
    (void)imageName;
    (void)fireTimeArg;
}

}  // namespace game
