/*
 * Builds the object trees of the house-ad screens in code and registers each builder under a
 * template name. The two strips share one builder that differs only by component type and sizes,
 * while the landscape banner and the store confirmation have their own. Each builder creates its
 * objects first and then hands them to the components through public handles, so the components
 * find their parts without searching. The confirmation puts three components on one root: the
 * popup takes the button taps and passes them to one of the other two.
 */
#include "menus/housead/HouseAdTemplates.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"
#include "menus/housead/GamePlayAds.h"
#include "menus/housead/LevelcompleteAds.h"
#include "menus/housead/RedirectHouseAd.h"
#include "menus/housead/RedirectHouseAdPopup.h"
#include "menus/housead/RedirectToStorePopup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// The alpha of 230 out of 255 is about 0.9, so a little of the screen behind shows through the
// band.
Color StripColor() {
    return Color::FromRgba8(36, 40, 58, 230);
}

// A strip along its parent's bottom: a dark band, and centred in it the scroll view of the icons.
template <class Strip>
void BuildStrip(GameObject& root, float height, float icon, float spacing, float padding) {
    // The root is stretched first and then pinned to the bottom edge: anchors from 0 to 1 across
    // give it the parent's full width, and the zero width delta adds nothing to that. Only the
    // height is fixed.
    auto& rect = W::Stretch(root);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, height});
    auto& band = root.AddComponent<engine::Image>();
    band.color = StripColor();
    // Added before the children exist, so its three handles stay empty until the end of this
    // function.
    auto& strip = root.AddComponent<Strip>();

    GameObject& scroll = GameObject::Create("Scroll View", &root);
    // The width starts at zero because it depends on the number of apps; the strip sets it later
    // through its ScrollRect handle.
    W::Place(scroll, {0.5f, 0.5f}, {0, 0}, {0, height});
    // Almost clear, so the band shows through, yet still an image: the mask takes its shape from
    // it and drags between the icons have something to land on.
    scroll.AddComponent<engine::Image>().color = Color(1, 1, 1, 0.001f);
    scroll.AddComponent<engine::Mask>();
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    view.vertical = false;
    GameObject& content = GameObject::Create("Content", &scroll);
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    // Anchor and pivot sit at the left middle, so the content grows to the right as icons are
    // added and the first icon stays at the left edge.
    contentRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRect.SetPivot({0, 0.5f});
    contentRect.SetSizeDelta({0, height});
    auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = spacing;
    // The layout padding takes whole units; the values passed in, 20 and 30, lose nothing in the
    // cast.
    row.padding.left = row.padding.right = static_cast<int>(padding);
    // Control and expansion are off both ways, so icons keep their own square size instead of
    // being stretched to fill the row.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    // Widens the content to fit its icons. Five gameplay icons of 84 with gaps of 21 and padding
    // of 20 come to 40 + 420 + 84 = 544 units.
    content.AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    view.content = &contentRect;

    // The template hangs under the root, not under the content, so it takes no place in the row.
    // It stays inactive, so a copy has to be switched on before it shows.
    GameObject& dummy = GameObject::Create("DummyContent", &root);
    W::Place(dummy, {0.5f, 0.5f}, {0, 0}, {icon, icon});
    dummy.AddComponent<engine::Image>().sprite = W::RoundedSprite({icon, icon}, icon * 0.22f, W::PaperColor());
    dummy.AddComponent<engine::Button>();
    auto& cell = dummy.AddComponent<engine::LayoutElement>();
    cell.preferredWidth = cell.preferredHeight = icon;
    dummy.SetActive(false);

    strip.Content = &content;
    strip.DummyContent = &dummy;
    strip.ScrollRect = &scroll;
}

// The landscape house banner: one wide picture "TextureObj" whose name is the shown app's GameId.
void BuildLandscape(GameObject& root) {
    // Insetting the picture by 6 on each side of 640 by 120 leaves 628 by 108, the size its
    // rounded sprite is made for; change them together.
    W::Place(root, {0.5f, 0}, {0, 0}, {640, 120});
    GameObject& texture = GameObject::Create("TextureObj", &root);
    W::Stretch(texture, 6);
    auto& picture = texture.AddComponent<engine::Image>();
    picture.sprite = W::RoundedSprite({628, 108}, 18, W::PaperColor());
    texture.AddComponent<engine::Button>();
}

// Builds the confirmation card. Both confirmations get the same banner and title objects, which
// works because the popup opens just one of them at a time.
void BuildRedirect(GameObject& root) {
    // The two confirmations wake before the screen that hands the opening to one of them.
    auto& store = root.AddComponent<RedirectToStorePopup>();
    auto& settingsRow = root.AddComponent<RedirectHouseAd>();
    auto& popup = root.AddComponent<RedirectHouseAdPopup>();
    popup.store = &store;
    popup.settingsRow = &settingsRow;

    const Vector2 size{580, 600};
    MessagePopup card(root, size, MessagePopupLook::Rounded);
    card.Title("txtVisitStore", "Visit the store", 40, {0, -60}, {size.x - 140, 70});
    GameObject& frame = GameObject::Create("BannerFrame", &card.card());
    W::Place(frame, {0.5f, 1}, {0, -215}, {500, 184});
    W::RoundedImage(frame, {500, 184}, 22, Color::FromRgba8(222, 216, 204)).raycastTarget = false;
    GameObject& banner = GameObject::Create("bannerImage", &frame);
    W::Stretch(banner, 6);
    auto& picture = banner.AddComponent<engine::Image>();
    // The banner and its title only show things, so neither catches taps.
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    engine::Text& title = W::Label(banner, "GameName", "", "", 34);
    title.color = Color::white();
    title.raycastTarget = false;
    title.alignment = engine::TextAnchor::MiddleCenter;
    W::Place(title.gameObject(), {1, 0.5f}, {-150, 0}, {270, 110});
    store.gameName = &title;
    settingsRow.gameName = &title;
    engine::Text& message =
        card.Message("Text-Message", "txtVisitStoreDesc", "Would you like to see this game in the store?", 30,
                     {0.5f, 0.5f}, {0, -90}, {size.x - 80, 110});
    // The message goes to the catalogue confirmation alone, which sets its text on opening; the
    // settings row's confirmation has no handle for it.
    store.bannerImage = &banner;
    store.txtredirect = &message;
    settingsRow.bannerImage = &banner;

    const Vector2 button{220, 84};
    // Both buttons call the popup, which knows which confirmation it serves. Their centres are 260
    // apart and each is 220 wide, leaving a gap of 40.
    card.Button("btnLater", "txtLater", "Later", W::MutedInkColor(), {-130, 80}, button,
                W::Call(popup, &RedirectHouseAdPopup::OnLaterButtonClick));
    card.Button("btnYes", "txtYes", "Yes", W::GreenColor(), {130, 80}, button,
                W::Call(popup, &RedirectHouseAdPopup::OnYesButtonClick));
}

}  // namespace

void HouseAdTemplates::Register() {
    // The arguments are height, icon size, spacing and padding. Both strips are 16 units higher
    // than their icons, 100 against 84 and 120 against 104.
    engine::Templates::Register("HouseAds", [](GameObject& root) { BuildStrip<GamePlayAds>(root, 100, 84, 21, 20); });
    engine::Templates::Register("HouseAds_Levelcomplete",
                                [](GameObject& root) { BuildStrip<LevelcompleteAds>(root, 120, 104, 31, 30); });
    engine::Templates::Register("HouseAdsLandscape", BuildLandscape);
    RedirectHouseAdPopup::RegisterTemplate();
}

// Defined here because BuildRedirect is local to this file. The name is the constant that the
// settings row also uses to open the screen.
void RedirectHouseAdPopup::RegisterTemplate() {
    engine::Templates::Register(RedirectToStorePopup::kScreenName, BuildRedirect);
}

}  // namespace game
