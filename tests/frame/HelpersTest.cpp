/*
 * Checks the shared base helpers: singletons, number and date parsing, the read-only dictionary
 * view, and the extension functions for prefabs, audio, particles and transforms. Tests that need
 * no scene use plain TEST, while the others run on the engine fixture, where Step and Advance let
 * destruction and delayed calls take effect. Two pieces of global state are changed and put back:
 * the program's locale within its test, and the audio switches in TearDown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "base/ExtentionMenthods.h"
#include "base/PhotonSingleton.h"
#include "base/ReadOnlyDictionary.h"
#include "base/Singleton.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Each class passes itself as the template argument, so each gets an instance of its own type. The
// class name also matters at run time: it becomes the name of the object.
class Manager : public Singleton<Manager> {};
class MatchManager : public PhotonSingleton<MatchManager> {};

class SingletonTest : public engine::testing::AppFixture {};

// The first Instance call creates the object and the later ones find it. Counting the live
// components as well as comparing addresses shows that no spare copy was left behind.
TEST_F(SingletonTest, InstanceMakesOneHiddenObjectAndReturnsItAgain) {
    Manager& first = Manager::Instance();
    EXPECT_TRUE(first.gameObject().hideInHierarchy);
    EXPECT_EQ(first.gameObject().name(), "Manager");
    EXPECT_EQ(&Manager::Instance(), &first);
    EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(first.GetComponentName(), "Manager");
}

// A wakes first and stays the instance. B then removes its whole GameObject, not just the
// component, so a singleton should not share an object with things that must survive.
TEST_F(SingletonTest, TheSecondToWakeRemovesItsWholeObject) {
    engine::GameObject& a = Make("A");
    a.AddComponent<Manager>();
    engine::GameObject& b = Make("B");
    b.AddComponent<Manager>();
    engine::Handle<engine::GameObject> second(b);
    // The check waits for a frame, since destruction need not be complete when AddComponent
    // returns.
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(&Manager::Instance().gameObject(), &a);
}

TEST_F(SingletonTest, AfterItsObjectIsGoneANewOneIsMade) {
    Manager* old = &Manager::Instance();
    // The handle tells whether the old component is gone. Comparing addresses would not do,
    // because the new one may be given the same memory.
    engine::Handle<Manager> oldHandle(old);
    engine::Destroy(old->gameObject());
    Step();
    EXPECT_FALSE(oldHandle);
    EXPECT_TRUE(Manager::Instance().isActiveAndEnabled());
}

// Both effects are there as soon as AddComponent returns: the holder loses its own name, Whatever,
// and moves to the runtime's kept scene.
TEST_F(SingletonTest, MatchManagersKeepThemselvesAndTakeTheirTypeName) {
    engine::GameObject& holder = Make("Whatever");
    holder.AddComponent<MatchManager>();
    EXPECT_EQ(holder.name(), "MatchManager");
    EXPECT_EQ(holder.scene(), &runtime().keptScene());
}

// A locale facet that changes only the decimal sign. It is made with the default reference count
// of 0, so the std::locale that takes it also deletes it; the bare new in the test needs no
// matching delete.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
};

TEST(ConstantsTest, FloatParseIgnoresTheMachinesDecimalComma) {
    // A comma-decimal language made here and installed for the program, so no installed locale is needed.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // A stream takes the global locale when it is constructed, so it has to be made after the
    // comma language is installed.
    std::ostringstream machine;
    machine << 1.5;
    const auto parsed = Constants::FloatParseHandle("1.5");
    const auto comma = Constants::FloatParseHandle("1,5");
    // Restored before the first assertion, because a failing ASSERT leaves the function at once
    // and would keep the comma language for later tests.
    std::locale::global(saved);
    ASSERT_EQ(machine.str(), "1,5") << "the comma language was not in force";
    ASSERT_TRUE(parsed.ok());
    EXPECT_FLOAT_EQ(*parsed, 1.5f);
    // The comma form is refused outright, not read as 1 or 15, and so is empty text. Spaces around
    // a number are accepted.
    EXPECT_FALSE(comma.ok());
    EXPECT_FALSE(Constants::FloatParseHandle("").ok());
    EXPECT_FLOAT_EQ(*Constants::FloatParseHandle(" -2.25 "), -2.25f);
}

// A view, not a copy: what the wrapped table holds later shows through every reading call.
TEST(ReadOnlyDictionaryTest, ReadsThroughToTheWrappedTable) {
    std::map<std::string, int> data{{"a", 1}};
    // The view is built while the table holds only a = 1; the entry b and the new value of a come
    // afterwards and must still show.
    const ReadOnlyDictionary<std::string, int> view(data);
    data["b"] = 2;
    data["a"] = 5;
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(view.TryGetValue("c", value));
    EXPECT_EQ(value, 2) << "a miss leaves the out value";
    EXPECT_TRUE(view.ContainsKey("b"));
    EXPECT_EQ(view["a"], 5);
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(view.Values(), (std::vector<int>{5, 2}));
    EXPECT_TRUE(view.Contains({"a", 5}));
    // Contains compares the value as well as the key: a is present, but with 5 and no longer 1.
    EXPECT_FALSE(view.Contains({"a", 1}));
    // The target begins with one default entry. Copying from index 1 leaves that entry alone and
    // grows the vector to three.
    std::vector<std::pair<std::string, int>> copied(1);
    view.CopyTo(copied, 1);
    EXPECT_EQ(copied, (std::vector<std::pair<std::string, int>>{{}, {"a", 5}, {"b", 2}}));
    int sum = 0;
    for (const auto& [key, number] : view) sum += number;
    EXPECT_EQ(sum, 7);
    EXPECT_TRUE(view.IsReadOnly());
}

// Each mutating call is run through a table of lambdas on its own copy of the data, so one that
// did change something could not affect the next case.
TEST(ReadOnlyDictionaryTest, EveryChangeFailsAndLeavesTheTableAlone) {
    using View = ReadOnlyDictionary<std::string, int>;
    const std::map<std::string, int> original{{"a", 1}, {"b", 2}};
    const std::pair<std::function<void(View&)>, const char*> changes[] = {
        {[](View& v) { v.Add("c", 3); }, "Add key and value"},
        {[](View& v) { v.Add(std::pair<const std::string, int>("c", 3)); }, "Add pair"},
        {[](View& v) { v.Remove("a"); }, "Remove key"},
        {[](View& v) { v.Remove(std::pair<const std::string, int>("a", 1)); }, "Remove pair"},
        {[](View& v) { v.Set("a", 9); }, "indexer set"},
        {[](View& v) { v.Clear(); }, "Clear"},
    };
    for (const auto& [change, name] : changes) {
        SCOPED_TRACE(name);
        std::map<std::string, int> data = original;
        View view(data);
        // This text remains if nothing is thrown, so the comparison below then fails with a
        // readable reason. Only std::logic_error and its subclasses are caught here.
        std::string message = "(no error)";
        try {
            change(view);
        } catch (const std::logic_error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "This dictionary is read-only");
        EXPECT_EQ(data, original);
    }
}

// The default is returned for text that is not a number, for empty text, and for 99999999999,
// which does not fit a 32-bit int. A decimal comma gives the default instead of the part before
// it, and nan is not accepted as a float either.
TEST(ExtentionMenthodsTest, ParsingWithDefaults) {
    EXPECT_EQ(ExtentionMenthods::TryParseInt("12", 5), 12);
    EXPECT_EQ(ExtentionMenthods::TryParseInt("abc", 5), 5);
    EXPECT_EQ(ExtentionMenthods::TryParseInt("", 5), 5);
    EXPECT_EQ(ExtentionMenthods::TryParseInt(" -3 ", 5), -3);
    EXPECT_EQ(ExtentionMenthods::TryParseInt("99999999999", 5), 5);
    EXPECT_DOUBLE_EQ(ExtentionMenthods::TryParseDouble("2.5", 1), 2.5);
    EXPECT_DOUBLE_EQ(ExtentionMenthods::TryParseDouble("2,5", 1), 1);
    EXPECT_FLOAT_EQ(ExtentionMenthods::TryParseFloat("nan", 3), 3);
}

// 3725 is 1 * 3600 + 2 * 60 + 5. Hours do not wrap at a day, so 90000 seconds read as 25 hours,
// and fractions are cut off: 59.9 shows 59 and never a rounded 60.
TEST(ExtentionMenthodsTest, TimeTextAndPropertyTables) {
    EXPECT_EQ(ExtentionMenthods::convertTimeString(3725), "01 : 02 : 05");
    EXPECT_EQ(ExtentionMenthods::convertTimeString(90000), "25 : 00 : 00");
    EXPECT_EQ(ExtentionMenthods::convertTimeString(59.9), "00 : 00 : 59");
    std::map<std::string, std::string> table{{"k", "1"}};
    ExtentionMenthods::AddOrUpdate(table, "k", "2");
    ExtentionMenthods::AddOrUpdate(table, "n", "3");
    EXPECT_EQ(table["k"], "2");
    EXPECT_EQ(table["n"], "3");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using engine::Vector3;

class HelpersTest : public engine::testing::AppFixture {
protected:
    // The switches are static and outlive the test, so they are turned on again here even when an
    // assertion ended the test early.
    void TearDown() override {
        AudioManager::SoundStatus = AudioManager::MusicStatus = true;
        AppFixture::TearDown();
    }
    // Compares with a small tolerance because scaling and rotation leave rounding errors that an
    // exact comparison would trip over.
    static void ExpectVector(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }
};

// 3:04:05 PM has to come out as hour 15. The refused texts cover empty input, a word, a day-first
// form with dots, and the right form with an impossible month 13 and day 40.
TEST_F(HelpersTest, DateTimesParseInTheProfilesFormOrGiveTheDefault) {
    const engine::DateTime fallback = engine::DateTime::MinValue();
    const engine::DateTime parsed = ExtentionMenthods::TryParseDateTime("12/27/2026 3:04:05 PM", fallback);
    EXPECT_EQ(parsed, *engine::DateTime::FromParts(2026, 12, 27, 15, 4, 5));
    for (const char* bad : {"", "tomorrow", "27.12.2026 15:04:05", "13/40/2026 3:04:05 PM"}) {
        EXPECT_EQ(ExtentionMenthods::TryParseDateTime(bad, fallback), fallback) << bad;
    }
}

TEST_F(HelpersTest, PrefabsArePlacedAtTheParentsOriginActiveOrNotAsAsked) {
    // The template moves, scales and turns its own root, so finding the neutral values afterwards
    // proves that the helper overwrote them and that they were not merely defaults.
    engine::Templates::Register("Badge", [](engine::GameObject& root) {
        root.transform().localPosition = {5, 6, 7};
        root.transform().localScale = {3, 3, 3};
        root.transform().localEulerAngles = {0, 0, 45};
    });
    engine::GameObject& parent = Make("Parent");
    engine::GameObject* hidden = ExtentionMenthods::CreateFromPrefab("Badge", parent, false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->transform().parent(), &parent.transform());
    EXPECT_FALSE(hidden->activeSelf());
    ExpectVector(hidden->transform().localPosition, Vector3::zero());
    ExpectVector(hidden->transform().localScale, Vector3::one());
    ExpectVector(hidden->transform().localEulerAngles, Vector3::zero());
    // Without a parent the object stays at the top level, and without the last argument it is
    // active. An unknown template name gives null, which callers have to expect.
    engine::GameObject* loose = ExtentionMenthods::CreateFromPrefab("Badge", nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->transform().parent(), nullptr);
    EXPECT_TRUE(loose->activeSelf());
    EXPECT_EQ(ExtentionMenthods::CreateFromPrefab("NoSuchTemplate", parent, true), nullptr);

    engine::GameObject& panel = Make("Panel");
    panel.AddComponent<engine::RectTransform>().SetSizeDelta({40, 50});
    panel.transform().localScale = {2, 2, 2};
    // Resets scale to one and the size delta to zero, but places the panel at z = -700, not at the
    // origin.
    ExtentionMenthods::ResetRectTransformFB(panel);
    ExpectVector(panel.transform().localPosition, {0, 0, -700});
    ExpectVector(panel.transform().localScale, Vector3::one());
    EXPECT_FLOAT_EQ(panel.GetComponent<engine::RectTransform>()->sizeDelta().x, 0);
}

TEST_F(HelpersTest, ObjectAndTransformAudioHelpersHonourTheirSwitches) {
    auto& audio = engine::Audio::UseSilent();
    const auto clip = engine::AudioClip::Silence("Tap", 0.1f);
    engine::GameObject& speaker = Make("Speaker");
    speaker.AddComponent<engine::AudioSource>();
    // Counts the recorded calls at the moment it is asked, so the totals below add up over the
    // whole test.
    const auto count = [&](engine::AudioCall::Kind kind) { return audio.CallsOf(kind).size(); };

    // With both switches off, three of the four calls stay silent. The transform form of
    // audio_play ignores the switches and accounts for the single Play, so callers of that form
    // must ask for themselves.
    AudioManager::SoundStatus = false;
    AudioManager::MusicStatus = false;
    ExtentionMenthods::audio_playOneShot(&speaker, clip);
    ExtentionMenthods::audio_playOneShot(&speaker.transform(), clip, true);
    ExtentionMenthods::audio_play(&speaker, clip);
    EXPECT_EQ(count(engine::AudioCall::Kind::PlayOneShot), 0u);
    EXPECT_EQ(count(engine::AudioCall::Kind::Play), 0u);
    ExtentionMenthods::audio_play(speaker.transform(), clip);  // asks no switch
    EXPECT_EQ(count(engine::AudioCall::Kind::Play), 1u);

    AudioManager::SoundStatus = AudioManager::MusicStatus = true;
    ExtentionMenthods::audio_playOneShot(&speaker, clip);
    ExtentionMenthods::audio_playOneShot(&speaker.transform(), clip, false);
    // A null object and an object without an AudioSource are both passed over quietly, so the
    // total stays at the two calls before them.
    ExtentionMenthods::audio_playOneShot(static_cast<engine::GameObject*>(nullptr), clip);
    ExtentionMenthods::audio_playOneShot(&Make("Mute").transform(), clip, false);  // no source
    EXPECT_EQ(count(engine::AudioCall::Kind::PlayOneShot), 2u);
    EXPECT_EQ(ExtentionMenthods::audioSource(speaker.transform()),
              speaker.GetComponent<engine::AudioSource>());

    // The 0.5 s delay is checked at 0.4 s, when the count is still 1, and at 0.6 s, when it has
    // become 2.
    ExtentionMenthods::audio_playDelayed(*speaker.GetComponent<engine::AudioSource>(), 0.5f, clip);
    Advance(0.4);
    EXPECT_EQ(count(engine::AudioCall::Kind::Play), 1u);
    Advance(0.2);
    EXPECT_EQ(count(engine::AudioCall::Kind::Play), 2u);
}

// Sparks and Plain carry no particle system, so the walk has to continue through objects that have
// none to reach Smoke. Besides the zero rate, the start colour becomes white with zero alpha.
TEST_F(HelpersTest, EmissionStopsOnEveryParticleSystemBelow) {
    engine::GameObject& root = Make("Burst");
    engine::GameObject& child = engine::GameObject::Create("Sparks", &root);
    engine::GameObject& plain = engine::GameObject::Create("Plain", &child);
    engine::GameObject& grandchild = engine::GameObject::Create("Smoke", &plain);
    for (engine::GameObject* object : {&root, &grandchild}) object->AddComponent<engine::ParticleSystem>();
    ExtentionMenthods::SetEmissionZeroRecursively(root);
    for (engine::GameObject* object : {&root, &grandchild}) {
        const auto& particles = *object->GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(particles.emissionRate, 0);
        EXPECT_EQ(particles.startColor, engine::Color(1, 1, 1, 0));
    }
}

// The board scales by 2 and the panel is turned by 90 degrees, so a mistake in the order of
// scaling, turning and moving would show in the results.
TEST_F(HelpersTest, OneTransformsSpaceCarriedIntoAnothers) {
    engine::GameObject& board = Make("Board");
    board.transform().localPosition = {100, 50, 0};
    board.transform().localScale = {2, 2, 1};
    engine::GameObject& cell = engine::GameObject::Create("Cell", &board);
    auto& cellRect = cell.AddComponent<engine::RectTransform>();
    cellRect.SetSizeDelta({10, 20});
    cell.transform().localPosition = {5, 0, 0};
    engine::GameObject& panel = Make("Panel");
    panel.transform().localPosition = {-20, 10, 0};
    panel.transform().localEulerAngles = {0, 0, 90};

    // Takes points from the cell's space straight into the panel's. The cell's origin is at world
    // (110, 50), which is (130, 40) from the panel and (40, -130) once turned back. One unit along
    // the cell's x axis moves that to (40, -132).
    const Matrix4x4 matrix = ExtentionMenthods::TransformTo(cell.transform(), panel.transform());
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{-3, 7, 0}}) {
        ExpectVector(matrix.MultiplyPoint(p),
                     panel.transform().InverseTransformPoint(cell.transform().TransformPoint(p)));
    }
    // The cell's lower-left corner (-5, -10) lands at world (100 + 2 * 0, 50 - 20) = (100, 30), which is
    // (120, 20) from the panel; turned back by 90 degrees that is (20, -120) in the panel's space.
    ExpectVector(matrix.MultiplyPoint({-5, -10, 0}), {20, -120, 0});
    // The upper-right corner (5, 10): world (120, 70), (140, 60) from the panel, (60, -140) turned back.
    const engine::Rect mapped = ExtentionMenthods::RectRelativeTo(cellRect, panel.transform());
    EXPECT_NEAR(mapped.x, 20, 1e-3f);
    EXPECT_NEAR(mapped.y, -120, 1e-3f);
    // The sizes are the differences between the two mapped corners: 60 - 20 = 40 and -140 - (-120)
    // = -20. The height keeps its sign, so code using the result must expect negative sizes after
    // a rotation.
    EXPECT_NEAR(mapped.width, 40, 1e-3f);
    EXPECT_NEAR(mapped.height, -20, 1e-3f);
}

}  // namespace
}  // namespace game
