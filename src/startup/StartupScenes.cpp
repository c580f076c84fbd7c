#include "startup/StartupScenes.h"

#include "ads/AdMobController.h"
#include "ads/AdMobController_Banner.h"
#include "ads/AdMobController_Interstitial.h"
#include "ads/AdScreenOverlay.h"
#include "ads/InterstitialAdsManager.h"
#include "menus/housead/SpotAdController.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocaleManager.h"
#include "cloud/DataBaseManager.h"
#include "cloud/IpAddressManager.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "frame/loading/LoadingScene.h"
#include "frame/loading/LoadingScreenArt.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/orientation/iPhoneXSafeArea.h"
#include "frame/rotation/OrientationChangedTrigger.h"
#include "frame/sessions/SessionManager.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/content/CategoryManager.h"
#include "menus/content/CsvDataReader.h"
#include "menus/weekly/AssetbundleManager.h"
#include "menus/weekly/WeeklyChallengeDownloadHandler.h"
#include "play/input/ArrowKeys.h"
#include "profile/UserProfile.h"
#include "profile/lives/LifeController.h"
#include "rewards/UserDataManager.h"
#include "services/social/FacebookManager.h"
#include "services/FirebaseController.h"
#include "services/InAppUpdateController.h"
#include "services/consent/GDPRController.h"
#include "services/review/StoreSheetOverlay.h"
#include "startup/ConsentLinks.h"
#include "startup/SDKInitializer.h"

#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

using engine::GameObject;

// A screen canvas scaled from the portrait phone the layouts are drawn for.
GameObject& MakeCanvas(const char* name, int sortingOrder) {
    GameObject& object = GameObject::Create(name);
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {640, 1136};
    scaler.matchWidthOrHeight = 1;
    return object;
}

engine::RectTransform& FullScreenChild(GameObject& parent, const char* name) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

template <class T>
T& MakeManager(const char* name) {
    return GameObject::Create(name).AddComponent<T>();
}

}  // namespace

void StartupScenes::Register() {
    engine::SceneManager::Register(screen_names::kLoadingScene, BuildLoadingScene);
    engine::SceneManager::Register(screen_names::kMainScene, BuildMainScene);
}

void StartupScenes::BuildLoadingScene() {
    GameObject::Create("Main Camera");
    // The loading canvas needs the real orientation to pick its match value.
    MakeManager<OrientationDetector>("OrientationDetector").SetGameOrientation(GameOrientation::AutoRotation);

    // Kept across the switch so that it covers the main scene until it removes itself.
    GameObject& canvas = MakeCanvas("LoadingCanvas", 100);
    engine::DontDestroyOnLoad(canvas);
    engine::RectTransform& screen = FullScreenChild(canvas, "LoadingScreen");
    screen.gameObject().AddComponent<engine::Image>().color = engine::Color::FromRgba8(24, 28, 40);
    engine::Image& fill = LoadingScreenArt::Build(screen.gameObject());
    screen.gameObject().AddComponent<LoadingScene>().progressFill = &fill;
}

void StartupScenes::BuildMainScene() {
    // The screens are seen through the main camera, whose viewport stays inside the safe area.
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<iPhoneXSafeArea>();

    // The managers, in the order they wake. The consent record comes first: a data erasure that has
    // fallen due is carried out before anything reads the old data.
    MakeManager<GDPRController>("GDPRController");
    ConsentLinks::CheckStoreRegion();
    auto& profile = MakeManager<UserProfile>("UserProfile");
    MakeManager<RemoteConfig>("RemoteConfig");
    MakeManager<IpAddressManager>("IpAddressManager");
    // Listens for the cloud identity from the start, so the first announcement fetches the row.
    MakeManager<DataBaseManager>("DataBaseManager");
    // The analytics events sit beside the service's controller, which links them when it wakes.
    GameObject& services = GameObject::Create("FirebaseController");
    services.AddComponent<Analytics>();
    services.AddComponent<FirebaseController>();
    MakeManager<SessionManager>("SessionManager");
    MakeManager<OrientationDetector>("OrientationDetector").SetGameOrientation(GameOrientation::AutoRotation);
    MakeManager<UIAudioController>("UIAudioController");
    MakeManager<LocaleManager>("LocaleManager");
    MakeManager<InputController>("InputController");
    MakeManager<FacebookManager>("FacebookManager");
    MakeManager<InAppUpdateController>("InAppUpdateController");
    GameObject::Create("StoreSheets").AddComponent<StoreSheetOverlay>();
    MakeManager<CsvDataReader>("CsvDataReader");
    MakeManager<CategoryManager>("CategoryManager");
    MakeManager<WeeklyChallengeDownloadHandler>("WeeklyChallengeDownloadHandler");
    MakeManager<AssetbundleManager>("AssetbundleManager");
    MakeManager<SpotAdController>("SpotAdController");
    GameObject& ads = GameObject::Create("AdsManager");
    ads.AddComponent<AdMobController>();
    ads.AddComponent<AdMobController_Interstitial>();
    ads.AddComponent<AdMobController_Banner>();
    ads.AddComponent<InterstitialAdsManager>();
    ads.AddComponent<AdScreenOverlay>();
    MakeManager<SDKInitializer>("SDKInitializer");
    GameObject::Create("ArrowKeys").AddComponent<ArrowKeys>();
    MakeManager<LifeController>("LifeController");
    MakeManager<UserDataManager>("UserDataManager");

    GameObject& canvas = MakeCanvas("Canvas", 0);
    auto& uiCanvas = *canvas.GetComponent<engine::Canvas>();
    uiCanvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    uiCanvas.worldCamera = &camera;
    canvas.AddComponent<OrientationChangedTrigger>();
    auto& stack = MakeManager<StackManager>("StackManager");
    stack.UICanvas = &canvas;
    profile.MainCanvas = &canvas;
    profile.mainCamera = &cameraObject;

    GameObject* menu = engine::Templates::Instantiate(screen_names::kMainMenu, &canvas);
    if (!menu) {
        // Without its template the menu is a bare screen, so the stack still has its bottom entry.
        menu = &FullScreenChild(canvas, screen_names::kMainMenu).gameObject();
        menu->AddComponent<MainMenu>();
        menu->AddComponent<engine::GraphicRaycaster>();
    }
    menu->SetName(screen_names::kMainMenu);
    stack.prespawedScreens.push_back(PrespawedScreen{menu, true});
}

}  // namespace game
