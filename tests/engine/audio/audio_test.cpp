// What the audio service lets through to the speakers: the player's sound and music settings,
// the mute of a full-screen ad, the game's pause of the music, and loops that come back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace {

using engine::HeadlessAudio;

// One way of silencing the audio, the step that undoes it, and which of the three kinds of sound
// are still heard in between.
struct SilenceCase {
  const char* name;
  std::function<void(HeadlessAudio&)> silence;
  std::function<void(HeadlessAudio&)> restore;
  bool oneShotsHeard;
  bool loopsHeard;
  bool musicHeard;
};

class AudioSilencing : public ::testing::TestWithParam<SilenceCase> {};

TEST_P(AudioSilencing, SilencesWhatItSaysAndGivesItBackAfter) {
  const SilenceCase& c = GetParam();
  HeadlessAudio audio;
  // Loop and music are started before the silence, so that restoring has something to bring back.
  audio.loop("engine", 1.2f);
  audio.setMusic("race");
  c.silence(audio);
  audio.play("coin");
  EXPECT_EQ(audio.played().size(), c.oneShotsHeard ? 1u : 0u);
  EXPECT_EQ(audio.looping("engine"), c.loopsHeard);
  EXPECT_EQ(audio.musicHeard(), c.musicHeard ? "race" : "");

  c.restore(audio);
  // Nobody asks for the loop or the music again: the service remembers both, with the loop's pitch
  // of 1.2, and brings them back itself.
  EXPECT_TRUE(audio.looping("engine"));
  EXPECT_FLOAT_EQ(audio.loops().at("engine"), 1.2f);
  EXPECT_EQ(audio.musicHeard(), "race");
  audio.play("coin");
  EXPECT_EQ(audio.played().back(), "coin");
}

// Turning the sound off spares the music, and turning off or pausing the music spares the sounds;
// only the mute stops all three. The case names become part of the test names, so they may hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Each, AudioSilencing,
    ::testing::Values(
        SilenceCase{"SoundOff", [](HeadlessAudio& a) { a.setSoundOn(false); },
                    [](HeadlessAudio& a) { a.setSoundOn(true); }, false, false, true},
        SilenceCase{"MusicOff", [](HeadlessAudio& a) { a.setMusicOn(false); },
                    [](HeadlessAudio& a) { a.setMusicOn(true); }, true, true, false},
        SilenceCase{"FullScreenAd", [](HeadlessAudio& a) { a.setMuted(true); },
                    [](HeadlessAudio& a) { a.setMuted(false); }, false, false, false},
        SilenceCase{"GamePaused", [](HeadlessAudio& a) { a.pauseMusic(true); },
                    [](HeadlessAudio& a) { a.pauseMusic(false); }, true, true, false}),
    [](const ::testing::TestParamInfo<SilenceCase>& c) { return std::string(c.param.name); });

TEST(AudioMusic, HeldMusicGoesOnWhereItWasButMusicSwitchedOffStartsAgain) {
  HeadlessAudio audio;
  audio.setMusic("menu");
  EXPECT_EQ(audio.musicStarts(), 1);
  audio.setMusic("menu");  // another screen with the same music: no restart
  audio.pauseMusic(true);
  audio.pauseMusic(false);
  audio.setMuted(true);
  audio.setMuted(false);
  // Neither the pause nor the mute ended the track, so the count is still that of the first start.
  EXPECT_EQ(audio.musicStarts(), 1);
  audio.setMusicOn(false);
  audio.setMusicOn(true);
  // Switching the music off ends the track instead of holding it, so switching it on is a second
  // start.
  EXPECT_EQ(audio.musicStarts(), 2);
  audio.setMusic("race");
  EXPECT_EQ(audio.musicStarts(), 3);
  audio.setMusic("");
  EXPECT_EQ(audio.musicHeard(), "");
}

TEST(AudioMusic, ATrackChosenWhilePausedStartsHeld) {
  HeadlessAudio audio;
  audio.pauseMusic(true);
  audio.setMusic("race");
  // The choice is kept though nothing sounds, and lifting the pause is enough to hear it.
  EXPECT_EQ(audio.musicHeard(), "");
  audio.pauseMusic(false);
  EXPECT_EQ(audio.musicHeard(), "race");
}

TEST(AudioLoops, APitchChangeKeepsTheLoopAndStopEndsIt) {
  HeadlessAudio audio;
  audio.loop("engine", 0.7f);
  // Asking for a loop that is already running only changes its pitch; it needs no stop first.
  audio.loop("engine", 1.1f);
  EXPECT_FLOAT_EQ(audio.loops().at("engine"), 1.1f);
  audio.stopLoop("engine");
  audio.stopLoop("engine");  // stopping a stopped loop is harmless
  EXPECT_TRUE(audio.loops().empty());
}

TEST(AudioLoops, APitchChangedWhileSilencedIsTheOneHeardAfter) {
  HeadlessAudio audio;
  audio.loop("engine", 0.7f);
  audio.setSoundOn(false);
  // With the sound off the request is noted but not heard, and its pitch replaces the 0.7 from
  // before.
  audio.loop("engine", 1.3f);
  EXPECT_FALSE(audio.looping("engine"));
  audio.setSoundOn(true);
  EXPECT_FLOAT_EQ(audio.loops().at("engine"), 1.3f);
}

// Writes down each thing the speakers are told, in order.
class SpeakerLog final : public engine::Audio {
 public:
  std::vector<std::string> told;

 protected:
  // The volume is left out of the line, so these lists do not show it.
  void startClip(const std::string& clip, float) override { told.push_back("clip " + clip); }
  // std::to_string writes six decimals and keeps the sign of a zero, so 1.0 reads "1.000000" and
  // the two zeros below can be told apart.
  void startLoop(const std::string& clip, float pitch) override { told.push_back("loop " + clip + " " + std::to_string(pitch)); }
  void changeLoopPitch(const std::string& clip, float pitch) override {
    told.push_back("pitch " + clip + " " + std::to_string(pitch));
  }
  void endLoop(const std::string& clip) override { told.push_back("end " + clip); }
  void startMusic(const std::string& clip) override { told.push_back("music " + clip); }
  void holdMusic(bool held) override { told.push_back(held ? "hold" : "go on"); }
  void endMusic() override { told.push_back("no music"); }
};

// The engine hum and the music ask at every frame for what they already have: the speakers
// hear only the changes.
TEST(AudioRequests, AskingAgainForWhatIsSoundingTellsTheSpeakersNothing) {
  SpeakerLog audio;
  audio.setMusic("race");
  audio.loop("engine", 1.0f);
  audio.loop("engine", 1.0f);
  audio.loop("engine", 1.5f);
  audio.loop("engine", 1.5f);
  // The music is not paused yet, so this asks for what is already so and adds no line; of the two
  // pauses that follow only the first does.
  audio.pauseMusic(false);
  audio.pauseMusic(true);
  audio.pauseMusic(true);
  // No loop of this name was ever started, so there is nothing to end.
  audio.stopLoop("horn");
  audio.stopLoop("engine");
  audio.stopLoop("engine");
  audio.loop("engine", 0.0f);
  // Zero and minus zero compare equal, so no pitch change is told. The request is stored all the
  // same, which is why the loop comes back at -0.0 after the silence.
  audio.loop("engine", -0.0f);
  audio.setSoundOn(false);
  audio.setSoundOn(true);
  // Eight lines remain of fourteen requests. Turning the sound off and on gives the last two; the
  // music, held since the pause, gets no line from it.
  const std::vector<std::string> expected = {
      "music race",          "loop engine 1.000000", "pitch engine 1.500000", "hold", "end engine",
      "loop engine 0.000000", "end engine",          "loop engine -0.000000"};
  EXPECT_EQ(audio.told, expected) << "a loop back after silence starts at the pitch last asked for";
}

// A pitch that is no number never equals what the speakers were told: it is told again
// whenever anything is asked.
TEST(AudioRequests, APitchThatIsNoNumberIsToldAgainAtEachRequest) {
  SpeakerLog audio;
  audio.loop("engine", std::nanf(""));
  // The engine's pitch is told again before the new loop starts, and once more in each of the
  // three calls that follow, even those about music or an unknown loop.
  audio.loop("hum", 1.0f);
  audio.loop("hum", 1.0f);
  audio.pauseMusic(false);
  audio.stopLoop("horn");
  const std::vector<std::string> expected = {"loop engine nan",  "pitch engine nan", "loop hum 1.000000",
                                             "pitch engine nan", "pitch engine nan", "pitch engine nan"};
  EXPECT_EQ(audio.told, expected);
}

TEST(AudioOneShots, VolumeIsClampedAndASilentOneIsNotPlayed) {
  HeadlessAudio audio;
  // At volume 0 the clip is left out altogether, while 3.0 is cut to the full volume of 1.0; so
  // each list holds one entry, for "near".
  audio.play("far", 0.0f);
  audio.play("near", 3.0f);
  EXPECT_EQ(audio.played(), std::vector<std::string>{"near"});
  EXPECT_EQ(audio.volumes(), std::vector<float>{1.0f});
}

}  // namespace
