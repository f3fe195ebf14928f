/*
 * Runs the audio system on a null device and checks its bookkeeping: which sources play, how many
 * voices are live and which object listens. Most tests share a fixture that wires a device, a
 * world and the system together. Sources are created in the world, and time passes by running
 * world frames with a chosen step; the tests never sleep. Expected states therefore follow from
 * clip length, pitch and the frame time added up. Two tests also record log lines to count how
 * often a problem is reported.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

// Stands in for the renderer's camera: the listener looks for the type name only.
class Camera final : public Component {
    CORVANE_COMPONENT(Camera)
};

AudioClipHandle tone(float seconds, int rate = 1000) {
    // One channel, so samples equal frames: 0.5 s at the default rate of 1000 gives 500 samples,
    // and the clip's length is again 0.5 s.
    std::vector<int16_t> s(static_cast<size_t>(seconds * static_cast<float>(rate)), 1000);
    return std::make_shared<AudioClip>("tone", 1, rate, std::move(s));
}

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        setLogSink([this](LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    // The sink's lambda holds this object's address, so it has to be replaced before `lines` is
    // destroyed.
    ~LogCapture() { setLogSink({}); }
    size_t count(const std::string& part) const {
        size_t n = 0;
        // Adds 0 or 1 per line, so a line that holds the part twice still counts once.
        for (auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

// A world on a null device, as a headless run has it.
struct NullAudio : ::testing::Test {
    // Members are destroyed in reverse order: the system goes first, then the world and the device
    // it was built on.
    std::unique_ptr<AudioDevice> device = AudioDevice::open(true);
    World world;
    std::unique_ptr<AudioSystem> audio = std::make_unique<AudioSystem>(world, *device);

    // Runs before the members are destroyed, and uses the device alone because a test may already
    // have reset `audio`.
    void TearDown() override { device->setPaused(false); }
    AudioSource& source(AudioClipHandle clip) {
        auto& s = world.createObject("Speaker").addComponent<AudioSource>();
        s.setClip(std::move(clip));
        return s;
    }
    void run(float seconds, float dt = 0.05f) {
        // The small margin absorbs rounding in the summed `t`. For 0.4 s at 0.05 that means 8
        // frames; without it, a sum just under 0.4 would add a ninth.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.frame(dt);
    }
};

}  // namespace

TEST(AudioDeviceOpen, SilentDeviceSaysSoOnceAndSoundsStillTrackState) {
    // Installed before the device opens, so that a line logged while opening is caught too.
    LogCapture log;
    auto device = AudioDevice::open(true);
    EXPECT_TRUE(device->isNull());
    World world;
    AudioSystem audio(world, *device);
    auto& s = world.createObject("S").addComponent<AudioSource>();
    s.setClip(tone(1.f));
    for (int i = 0; i < 3; ++i) {
        s.play();
        s.playOneShot(tone(0.2f), 0.5f);
        audio.playClipAtPoint(tone(0.2f), Vec3(1, 2, 3));
        world.frame(0.02f);
    }
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // Nine sounds were started in three rounds, yet the whole log is one line; the next check
    // shows that it is the one about silence.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.count("silent"), 1u);
}

TEST_F(NullAudio, ClipEndsAfterItsLengthOverPitchLoopsDoNot) {
    struct Case {
        float pitch;
        bool loop;
        float after;
        bool playing;
    };
    // The clip is 0.5 s long and lasts 0.5 / pitch. Pitch 1 still plays at 0.4 and is over at 0.6;
    // pitch 2 lasts 0.25 and is over at 0.3; pitch 0.5 lasts 1.0 and still plays at 0.9. The loop
    // goes on after six lengths.
    const Case cases[] = {
        {1.f, false, 0.4f, true},  {1.f, false, 0.6f, false}, {2.f, false, 0.3f, false},
        {0.5f, false, 0.9f, true}, {1.f, true, 3.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " loop " << c.loop << " t " << c.after);
        auto& s = source(tone(0.5f));
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.play();
        EXPECT_TRUE(s.isPlaying());
        run(c.after);
        EXPECT_EQ(s.isPlaying(), c.playing);
    }
}

TEST_F(NullAudio, PlayRestartsStopStopsAndDisablingSilences) {
    auto& s = source(tone(0.5f));
    s.play();
    run(0.4f);
    s.play();  // restart: a fresh 0.5 s
    // This is 0.7 s after the first play, past the clip's end, but only 0.3 s after the restart.
    run(0.3f);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    s.play();
    s.playOneShot(tone(2.f));
    EXPECT_EQ(audio->voiceCount(), 2u);
    s.object().setActive(false);
    // Asked before another frame runs, so disabling the object has to show in the source's state
    // at once.
    EXPECT_FALSE(s.isPlaying());
    run(0.1f);
    EXPECT_EQ(audio->voiceCount(), 1u) << "the one-shot goes with the disabled source";
}

TEST_F(NullAudio, TimeScaleZeroKeepsSoundGoingPauseAllStopsIt) {
    auto& s = source(tone(0.5f));
    world.setTimeScale(0.f);
    s.play();
    run(0.6f);
    EXPECT_FALSE(s.isPlaying()) << "sound runs on real time";

    s.play();
    audio->pauseAll(true);
    // Four times the clip's length passes, so a clock that ran on during the pause would have
    // ended it.
    run(2.f);
    EXPECT_TRUE(s.isPlaying()) << "a paused output holds every clip";
    // The pause belongs to the device: the next scene's world starts paused too.
    World next;
    AudioSystem nextAudio(next, *device);
    EXPECT_TRUE(nextAudio.paused());
    audio->pauseAll(false);
    run(0.6f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(NullAudio, OneShotsAndPointClipsEndAndFreeTheirVoices) {
    auto& s = source(tone(5.f));
    s.loop = true;
    s.play();
    s.playOneShot(tone(0.3f), 0.7f);
    s.playOneShot(tone(0.6f));
    audio->playClipAtPoint(tone(0.3f), Vec3(0, 0, 10), 0.5f);
    // The loop, two one-shots and the point clip make four voices. After 0.4 s both 0.3 s clips
    // are gone, leaving two; after 0.8 s the 0.6 s one-shot is gone too, leaving the loop.
    EXPECT_EQ(audio->voiceCount(), 4u);
    EXPECT_TRUE(s.isPlaying());
    run(0.4f);
    EXPECT_EQ(audio->voiceCount(), 2u);
    run(0.4f);
    EXPECT_EQ(audio->voiceCount(), 1u);
    EXPECT_TRUE(s.isPlaying()) << "one-shots never touch the source's own clip";
    world.remove(s.object());
    run(0.05f);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(NullAudio, PlayOnAwakeAndSystemGoingFirstAreSafe) {
    auto& o = world.createObject("Jet");
    auto& s = o.addComponent<AudioSource>();
    s.setClip(tone(1.f));
    // Set after the component was added, so the flag must still count when the first frame runs.
    s.playOnAwake = true;
    world.frame(0.02f);
    EXPECT_TRUE(s.isPlaying());
    audio.reset();  // the app drops the system before the world
    EXPECT_FALSE(s.isPlaying());
    // With the system gone, these calls, the removal and the frame must all get by without it.
    s.play();
    s.playOneShot(tone(1.f));
    world.remove(o);
    world.frame(0.02f);
}

TEST_F(NullAudio, ClipsResolveByResourcePathOnceAndMissingOnesAreReportedOnce) {
    const auto root =
        std::filesystem::temp_directory_path() / ("corvane_audio_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "sounds/Sounds");
    const auto bytes = tone(0.25f)->toWav();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the clip is looked up.
    std::ofstream(root / "sounds/Sounds/Click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    Resources resources(root.string());
    // Registered after the audio system was built, so the system cannot rely on having found it in
    // its constructor.
    world.setService<Resources>(&resources);

    auto a = audio->clip("Sounds/Click");
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->length(), 0.25f);
    // Compares handles, not samples: the second lookup must return the same clip object.
    EXPECT_EQ(audio->clip("Sounds/Click"), a);

    LogCapture log;
    auto& s = world.createObject("S").addComponent<AudioSource>();
    s.setClip("Sounds/Missing");
    s.play();
    s.play();
    s.playOneShot("Sounds/Missing");
    audio->playClipAtPoint("Sounds/Missing", Vec3(0.f));
    EXPECT_FALSE(s.isPlaying());
    // The missing path was used by two plays, a one-shot and a point clip, but may be reported
    // only once.
    EXPECT_EQ(log.count("Sounds/Missing.wav"), 1u);

    s.setClip("Sounds/Click");
    s.play();
    EXPECT_TRUE(s.isPlaying());
    std::filesystem::remove_all(root);
}

TEST_F(NullAudio, ListenerFollowsTheMainCamera) {
    auto& first = world.createObject("TopCamera");
    first.addComponent<Camera>();
    // A name that resembles the tag must not matter; the listener moves here only once the tag is
    // set.
    auto& main = world.createObject("main_Camera");
    auto& mainCam = main.addComponent<Camera>();
    world.frame(0.02f);
    EXPECT_EQ(audio->listenerObject(), &first) << "no camera is tagged: the first one";

    main.setTag("MainCamera");
    world.frame(0.02f);
    EXPECT_EQ(audio->listenerObject(), &main);

    // The object stays active and tagged, so it is the disabled component that sends the listener
    // back to the first camera.
    mainCam.setEnabled(false);
    world.frame(0.02f);
    EXPECT_EQ(audio->listenerObject(), &first);

    first.setActive(false);
    world.frame(0.02f);
    EXPECT_EQ(audio->listenerObject(), nullptr);
}
