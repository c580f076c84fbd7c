#pragma once
// The desktop-store edition's own house banners: one promoted app, its pictures for the three banner
// shapes, its store ids, and how its "play now" button looks and sits on each shape.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace game {

enum class BannerAdType { SquareBanner = 0, VerticalBanner = 1, HorizontalBanner = 2 };
enum class MyVerticalAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };
enum class MyHorizontalAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };

// Where the play button sits on one shape: aligned to the panel's edges and moved inward by position.
struct BannerButtonAlignment {
    MyVerticalAlignment verticalAlignment = MyVerticalAlignment::BOTTOM;
    MyHorizontalAlignment horizontalAlignment = MyHorizontalAlignment::CENTER;
    engine::Vector2 position;
};
using SquareBannerButtonAlignment = BannerButtonAlignment;
using VerticalBannerButtonAlignment = BannerButtonAlignment;
using HorizontalBannerButtonAlignment = BannerButtonAlignment;

struct BannerAdButtonDetails {
    std::shared_ptr<engine::Sprite> spriteImages;
    std::string fontType;  // a font file; empty for the default face
    int fontSize = 30;
    engine::Color fontColor = engine::Color::white();
    bool HasStrock = false;
    engine::Color strockColor = engine::Color::black();
    engine::Vector2 strockSize{1, -1};
    bool HasShadow = false;
    engine::Color shadowColor = engine::Color(0, 0, 0, 0.5f);
    engine::Vector2 shadowSize{1, -1};
    SquareBannerButtonAlignment squareBannerButtonAlignment;
    VerticalBannerButtonAlignment verticalBannerButtonAlignment;
    HorizontalBannerButtonAlignment horizontalBannerButtonAlignment;
};

struct BannerAdDetails {
    std::string gameName;
    int setPriority = 1;
    bool IsEnableForAd = true;
    std::shared_ptr<engine::Sprite> squareBannerImages;
    std::shared_ptr<engine::Sprite> verticalBannerImages;
    std::shared_ptr<engine::Sprite> horizontalBannerImages;
    std::string windowsUrl;
    std::string AndroidUrl;
    std::string IosUrl;
    BannerAdButtonDetails buttonProperties;

    // The picture for a shape; null when the app has none for it.
    const std::shared_ptr<engine::Sprite>& PictureFor(BannerAdType type) const {
        switch (type) {
            case BannerAdType::SquareBanner:
                return squareBannerImages;
            case BannerAdType::VerticalBanner:
                return verticalBannerImages;
            case BannerAdType::HorizontalBanner:
                break;
        }
        return horizontalBannerImages;
    }
};

}  // namespace game
