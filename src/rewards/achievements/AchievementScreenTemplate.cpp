// The achievement screen's template: a tall card over the dimmed menu with its title, a close button
// and the scrolling list the rows go into.

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/achievements/AchievementCollectVideo.h"
#include "rewards/achievements/AchievementNotification.h"
#include "rewards/achievements/AchievementRow.h"
#include "rewards/achievements/AchievementScreen.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

// The list's size is worked out from this one, so a change here resizes both.
constexpr engine::Vector2 kCardSize{620, 1000};

// Fills the root in an order the wiring needs: the screen component exists before the close button
// that calls it, and its handles are set last, once the list they point at is built.
void Build(GameObject& root) {
    W::Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    auto& screen = root.AddComponent<AchievementScreen>();
    GameObject& card = W::Panel(root, kCardSize);

    GameObject& title = GameObject::Create("txt-title", &card);
    W::Place(title, {0.5f, 1}, {0, -56}, {440, 64});
    engine::Text& caption = W::Label(title, "Text", "txtAchievements", "Awards", 42);
    caption.color = W::InkColor();
    caption.alignment = engine::TextAnchor::MiddleCenter;
    W::Stretch(caption.gameObject());
    W::CloseButton(card).onClick.AddListener(W::Call(screen, &AchievementScreen::OnCloseButtonPressed));

    GameObject& scroll = GameObject::Create("achievementList", &card);
    // Follows the card: 620 - 20 = 600 wide and 1000 - 128 = 872 high, the height taken off
    // leaving room for the title.
    W::Place(scroll, {0.5f, 0.5f}, {0, -46}, {kCardSize.x - 20, kCardSize.y - 128});
    scroll.AddComponent<engine::Image>().color = engine::Color::FromRgba8(238, 233, 222);
    // The mask clips the rows to the image above it; showing its graphic keeps that image visible
    // as the list's background.
    scroll.AddComponent<engine::Mask>().showMaskGraphic = true;
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    view.horizontal = false;

    GameObject& content = GameObject::Create("Content", &scroll);
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    // Anchored across the top edge with its pivot there too, the content takes the list's full
    // width and grows downwards as rows are added.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    contentRect.SetAnchoredPosition({0, 0});
    auto& rows = content.AddComponent<engine::VerticalLayoutGroup>();
    rows.childControlWidth = true;
    // Rows are stretched to 600 - 10 - 10 = 580 wide but keep their own heights, so each row has
    // to bring one.
    rows.childControlHeight = false;
    rows.childForceExpandHeight = false;
    rows.spacing = 4;
    rows.padding.left = 10;
    rows.padding.right = 10;
    rows.padding.top = 8;
    // The size delta above leaves the height at zero; the fitter raises it to the rows' total,
    // which is what gives the scroll view something to scroll.
    content.AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    view.content = &contentRect;

    // This handle holds the list's content object, the parent for the rows, and not a row.
    screen.achTemplate = engine::Handle<GameObject>(&content);
    screen.scrollRect = engine::Handle<engine::ScrollRect>(&view);
}

}  // namespace

void AchievementScreen::RegisterTemplate() {
    engine::Templates::Register(kScreenName, Build);
    achievement_row::RegisterTemplate();
    AchievementCollectVideo::RegisterTemplate();
    AchievementNotification::RegisterTemplate();
}

}  // namespace game
