// Sounds played by level machines through TGAudioCtrl: loops started once,
// delayed starts, stops.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "framework/audio/audio_manager.h"
#include "fsm/fsm_component.h"
#include "game/fsm_actions/tg_audio_ctrl.h"
#include "game/interact/interact_fixture.h"

namespace interact_test {
namespace {

// Takes one machine on the object Radio through up to three states whose actions play or stop
// sounds, and looks at the result from two sides. Playing walks the audio manager's linked list of
// sounds, while Ctrl gives the TGAudioCtrl on Radio, whose m_sounds lists the loops it keeps track
// of. A test opens the scene with Radio, which has to come first, then moves the machine on with
// Next and lets time pass with Step.
class Sounds : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        Vela::VLAudioManager::SP()->SoundVolume(100);
    }
    /// Sounds of that name the audio manager is playing.
    static int Playing(const std::string& name) {
        int n = 0;
        // A sound marked as deleted may still be linked in the list, so it is not counted. The &&
        // binds tighter than the ?:, so both conditions decide the 1.
        for (const Vela::VLBaseAudio* s = Vela::VLAudioManager::SP()->FirstSound(); s; s = s->Next)
            n += s->Name() == name && !s->IsDelete() ? 1 : 0;
        return n;
    }
    /// A machine on "Radio" going A -> B -> C on "NEXT", with the given actions.
    void Radio(const std::string& a, const std::string& b, const std::string& c = "") {
        // The arguments are action objects in JSON, and an empty string gives a state that does
        // nothing. C has no transitions, so a third NEXT changes nothing.
        AddScene("Room", Scene(Box("Radio", 0, 0,
                                   Machine("Radio", R"("NEXT")",
                                           R"({"name": "A", "actions": [)" + a +
                                               R"(], "transitions": {"NEXT": "B"}},
                                              {"name": "B", "actions": [)" +
                                               b + R"(], "transitions": {"NEXT": "C"}},
                                              {"name": "C", "actions": [)" +
                                               c + "]}"))));
        Open("Room");
    }
    void Next() { FsmOf("Radio")->SendEvent("NEXT"); }
    TGAudioCtrl* Ctrl() { return Object("Radio")->GetComponent<TGAudioCtrl>(); }
};

const char* kLoop = R"({"type": "TGAudioPlay", "audioClip": "Audio/drip", "isLoop": true})";

TEST_F(Sounds, ALoopPlayedTwiceStartsOnce) {
    // A has no stopOnExit, so its loop is still running when B asks for the same clip, and no
    // second one may start.
    Radio(kLoop, kLoop);
    Next();
    Step();
    EXPECT_EQ(Playing("drip"), 1);
    EXPECT_EQ(Ctrl()->m_sounds.size(), 1u);
}

TEST_F(Sounds, ATinyDelayPlaysNowALongerOneLaterEvenAfterLeaving) {
    Radio(R"({"type": "TGAudioPlay", "audioClip": "Audio/drip", "delayTime": 0.000005})", "");
    EXPECT_EQ(Playing("drip"), 1);

    Radio(R"({"type": "TGAudioPlay", "audioClip": "Audio/drip", "delayTime": 0.5,
              "stopOnExit": true})",
          "");
    // The drip from the first room may still be playing, so the later counts are measured against
    // this one.
    const int before = Playing("drip");
    // The next check comes after 6 + 12 = 18 steps and the last after 32. At 60 steps a second the
    // delay of 0.5 s is 30 steps, between the two. For a one-shot, stopOnExit does not call off
    // the delayed start.
    Step(6);
    Next();  // a one-shot still plays after its state is gone
    Step(12);
    EXPECT_EQ(Playing("drip"), before);
    Step(14);
    EXPECT_EQ(Playing("drip"), before + 1);
}

TEST_F(Sounds, LeavingBeforeADelayedLoopStartsCallsItOff) {
    Radio(R"({"type": "TGAudioPlay", "audioClip": "Audio/drip", "isLoop": true, "delayTime": 0.5,
              "stopOnExit": true})",
          "");
    Step(6);
    Next();
    Step(60);
    EXPECT_EQ(Playing("drip"), 0);
    EXPECT_TRUE(Ctrl()->m_sounds.empty());
}

TEST_F(Sounds, AStoppedLoopCanLoopAgain) {
    Radio(kLoop, R"({"type": "TGAudioStop", "audioClip": "Audio/drip"})", kLoop);
    ASSERT_EQ(Playing("drip"), 1);
    Next();
    Step();
    EXPECT_EQ(Playing("drip"), 0);
    // The entry has to go along with the sound, or the play in C could be taken for a repeat of a
    // running loop.
    EXPECT_TRUE(Ctrl()->m_sounds.empty());
    Next();
    Step();
    EXPECT_EQ(Playing("drip"), 1);
}

TEST_F(Sounds, LoopsByNameStopByTheirFileName) {
    Radio(R"({"type": "TGAudioIDPlay", "audioID": "Sfx/bell", "isLoop": true, "stopOnExit": true})",
          R"({"type": "TGAudioIDPlay", "audioID": "Sfx/bell", "isLoop": true})");
    ASSERT_EQ(Playing("bell"), 1);
    Next();  // leaving stops the first loop, the second state starts it again
    Step();
    EXPECT_EQ(Playing("bell"), 1);
    Ctrl()->StopLoopSFX("Sfx/bell");
    Step();
    EXPECT_EQ(Playing("bell"), 0);
    EXPECT_TRUE(Ctrl()->m_sounds.empty());
}

TEST_F(Sounds, AnUnknownNameIsNotStoppedAndDoesNotFinish) {
    AddScene("Room", Scene(Box("Radio", 0, 0,
                               Machine("Radio", "",
                                       R"({"name": "Stop", "actions": [
                                            {"type": "TGAudioIDStop", "audioID": "nothing"}],
                                           "transitions": {"FINISHED": "After"}},
                                          {"name": "After"})"))));
    Open("Room");
    Step();
    // FINISHED would lead to After, so staying in Stop shows that the action did not finish.
    EXPECT_EQ(StateOf("Radio"), "Stop");
    EXPECT_FALSE(Logged("no sound 'nothing'").empty());
}

}  // namespace
}  // namespace interact_test
