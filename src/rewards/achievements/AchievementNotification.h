#pragma once
// The toast a reached target shows over every screen: the achievement's title and the target's
// description slide in from the top, stay a moment and leave. A second toast while one shows puts its
// texts on the one already there.

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AchievementNotification final : public engine::Component {
public:
    static constexpr const char* kTemplateName = "AchievementNotification";
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kHoldSeconds = 2.0f;

    static void RegisterTemplate();
    static AchievementNotification* Instance() { return instance_.get(); }
    // Places the toast under `mainCanvas` with the title and the description (its "###" = goal).
    static void Show(engine::GameObject* mainCanvas, std::string_view titleID, std::string_view descID,
                     std::string_view goal);

    engine::Handle<engine::Text> titelText;
    engine::Handle<engine::Text> disText;
    engine::Handle<engine::Image> img_WhiteBg;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The end of the toast's animation.
    void OnComplete();

private:
    void Play();
    void DestroyToast();
    static inline engine::Handle<AchievementNotification> instance_;
};

}  // namespace game
