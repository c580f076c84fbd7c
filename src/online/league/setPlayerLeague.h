#pragma once
// The league widget: a star with the league number and a ring showing how far the rank has come through
// its league. On the winner screen it starts from the standing before the match and plays the change;
// the first time a league is reached it opens the league-up screen.

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class setPlayerLeague final : public engine::Component {
public:
    static constexpr char kCelebratedKey[] = "UserLeagueNo";

    bool isWinnerScreen = false;
    engine::Handle<engine::Image> starimg, BlueRing, starImg1, starImg2;
    engine::Handle<engine::Text> starValue;
    int preUserLeague = 1;
    int _UserLeague = 1;
    // Sounds the widget played, for the screen's tests and its log.
    int barUpSounds = 0, barDownSounds = 0, starChangeSounds = 0;
    bool openedLevelUp = false;

    // The ring's fill for a rank in a league of the table; always a number in 0..1.
    static float getBlueRingFillValue(int userRank, int userLeague, const std::vector<int>& thresholds);
    float getBlueRingFillValue(int userRank, int userLeague) const;
    // The colour of a league's star: each of the ten has its own.
    static engine::Color StarColour(int league);

    void OnEnable() override;
    void playBarFill(float fillValue);
    engine::Routine barFillAnim();

private:
    void ShowStar(engine::Image* image, int league);
    void ShowStarChange();
    int rank_ = 0;
};

}  // namespace game
