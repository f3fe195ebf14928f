// 500 labels a frame: CPU time of the GUI passes (layout and the draw list), headless.
//   GuiLabels500/ours      the GUI system, glyphs cached in the font atlas
//   GuiLabels500/baseline  the same text with every glyph rasterised anew each frame
//                          (what the atlas cache saves)
//   GuiLabels500Wrapped/ours  word-wrapped, centred text, and 4 pointer events a frame
//   GuiLabels500Reshaped/ours the labels shaped anew every frame (what keeping the shaped
//                             texts between frames saves)
//   GuiLabels500Arabic/ours   right-to-left, joined labels, shaped texts kept
//   GuiLabels500Arabic/reshaped the same shaped anew every frame
#include <benchmark/benchmark.h>
#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/gui/Font.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

// The GUI benchmarks all build a Setup, which joins a world, its input and a GuiSystem to one
// LabelScript, and then time Setup::frame. That call starts a new input frame and runs the world
// for 1/60 s, and the resulting draw list is what the loops keep alive for the optimiser. Each
// runs one frame before its timed loop, so first-use work stays out of the figures. runLabels
// swaps in other texts and can empty the font's shaper before each frame. The baseline uses no
// world at all and calls stb_truetype directly on the same English texts.
constexpr int kLabels = 500;

// Label 25 reads "Targets (3-10) 25". The index at the end makes all the strings different, so no
// label can borrow the shaped text of another.
std::vector<std::string> labelTexts() {
    std::vector<std::string> t;
    for (int i = 0; i < kLabels; ++i)
        t.push_back("Targets (" + std::to_string(i % 11) + "-10) " + std::to_string(i));
    return t;
}

// "Targets" in Arabic, with the same numbers.
std::vector<std::string> arabicTexts() {
    std::vector<std::string> t;
    // The word is spelled as UTF-8 bytes. A hex escape swallows every hex digit after it, so the
    // space that follows the last one is needed to end it.
    for (int i = 0; i < kLabels; ++i)
        t.push_back("\xD8\xA7\xD9\x84\xD8\xA3\xD9\x87\xD8\xAF\xD8\xA7\xD9\x81 (" +
                    std::to_string(i % 11) + "-10) " + std::to_string(i));
    return t;
}

class LabelScript final : public Script {
    CORVANE_COMPONENT(LabelScript)
  public:
    // onGui reads kLabels entries without checking the size, so a replacement list must hold at
    // least that many.
    std::vector<std::string> texts = labelTexts();
    GuiStyle style;
    bool buttons = false;
    void onGui() override {
        for (int i = 0; i < kLabels; ++i) {
            // Ten columns of 128 and fifty rows of 14 fill 1280 x 700, inside the 1280 x 720
            // screen. Label 123 is in column 3, row 12, at (384, 168).
            const Rect r{static_cast<float>(i % 10) * 128.f, static_cast<float>(i / 10) * 14.f,
                         128.f, 14.f};
            // Ten buttons in all, each in the first column and under the label that shares its
            // rectangle.
            if (buttons && i % 50 == 0) Gui::button(r, "", style);
            Gui::label(r, texts[i], style);
        }
    }
};

struct Setup {
    // Members are destroyed in reverse order, so the GuiSystem goes before the world it was built
    // on, and the world before the resources and input it points to.
    Resources resources{CORVANE_ASSET_DIR};
    Input input;
    World world;
    GuiSystem* gui = nullptr;
    LabelScript* script = nullptr;
    std::unique_ptr<GuiSystem> owned;
    Setup() {
        world.setService<Resources>(&resources);
        world.setInput(&input);
        world.screen().width = 1280;
        world.screen().height = 720;
        owned = std::make_unique<GuiSystem>(world);
        gui = owned.get();
        script = &world.createObject("hud").addComponent<LabelScript>();
        script->style.fontSize = 12;
    }
    void frame() {
        input.beginFrame();
        world.frame(1.f / 60.f);
    }
};

void GuiLabels500_ours(benchmark::State& state) {
    Setup s;
    s.frame();  // warm the atlas
    for (auto _ : state) {
        s.frame();
        benchmark::DoNotOptimize(s.gui->drawList().quads.data());
    }
    // Read once after the loop: the size of the last frame's draw list, not a sum over the
    // iterations.
    state.counters["quads"] = static_cast<double>(s.gui->drawList().quads.size());
}

void GuiLabels500Wrapped_ours(benchmark::State& state) {
    Setup s;
    s.script->style.wordWrap = true;
    s.script->style.alignment = TextAnchor::MiddleCenter;
    s.script->buttons = true;
    s.frame();
    int i = 0;
    for (auto _ : state) {
        // Two fingers moving: two event passes on top of the paint pass.
        s.input.fingerDown(1, {100.f + static_cast<float>(i % 50), 300.f});
        // The x of finger 1 repeats every 50 iterations and the y of finger 2 every 40, so the
        // pair of positions repeats only after 200.
        s.input.fingerDown(2, {600.f, 200.f + static_cast<float>(i % 40)});
        ++i;
        s.frame();
        benchmark::DoNotOptimize(s.gui->drawList().quads.data());
    }
}

// Every label, shaped anew each frame when `reshape` is set.
void runLabels(benchmark::State& state, std::vector<std::string> texts, bool reshape) {
    Setup s;
    // The texts must be in place before the untimed frame, or the first timed one would also pay
    // for their first shaping.
    s.script->texts = std::move(texts);
    s.frame();
    // The script's style differs from a default one only in its font size, so the default style's
    // path names the font the labels use.
    Font* font = s.gui->context().font(GuiStyle{}.fontPath());
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    for (auto _ : state) {
        // The clearing is inside the timed loop, so its own cost is counted with the shaping.
        if (reshape) font->shaper().clear();
        s.frame();
        benchmark::DoNotOptimize(s.gui->drawList().quads.data());
    }
}

void GuiLabels500Reshaped_ours(benchmark::State& state) {
    runLabels(state, labelTexts(), true);
}
void GuiLabels500Arabic_ours(benchmark::State& state) {
    runLabels(state, arabicTexts(), false);
}
void GuiLabels500Arabic_reshaped(benchmark::State& state) {
    runLabels(state, arabicTexts(), true);
}

void GuiLabels500_baseline(benchmark::State& state) {
    std::ifstream in(std::string(CORVANE_ASSET_DIR) + "/fonts/DejaVuSans.ttf", std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // A file that could not be read leaves data empty, and that is tested first because
    // stb_truetype would read the header through the pointer. The font info keeps that pointer, so
    // data must live as long as info.
    if (data.empty() || !stbtt_InitFont(&info, data.data(), 0)) {
        state.SkipWithError("no font");
        return;
    }
    // Maps the em to 12 pixels, the font size the script's style uses.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, 12.f);
    const auto texts = labelTexts();
    std::vector<float> quads;
    for (auto _ : state) {
        quads.clear();
        for (int i = 0; i < kLabels; ++i) {
            float x = static_cast<float>(i % 10) * 128.f;
            // Each byte is taken as one code point, which holds for these ASCII texts but would
            // not for the Arabic ones.
            for (char ch : texts[i]) {
                int adv = 0, lsb = 0, w = 0, h = 0, xo = 0, yo = 0;
                stbtt_GetCodepointHMetrics(&info, ch, &adv, &lsb);
                // A fresh bitmap is allocated for every glyph. A space has no outline and gives a
                // null one, which the free call accepts.
                unsigned char* bmp =
                    stbtt_GetCodepointBitmap(&info, scale, scale, ch, &w, &h, &xo, &yo);
                quads.push_back(x + static_cast<float>(xo));
                stbtt_FreeBitmap(bmp, nullptr);
                // The advance comes in unscaled font units, so it needs the scale before it can
                // move a pixel position.
                x += static_cast<float>(adv) * scale;
            }
        }
        benchmark::DoNotOptimize(quads.data());
    }
}

}  // namespace

BENCHMARK(GuiLabels500_ours)->Name("GuiLabels500/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(GuiLabels500_baseline)->Name("GuiLabels500/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(GuiLabels500Wrapped_ours)
    ->Name("GuiLabels500Wrapped/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GuiLabels500Reshaped_ours)
    ->Name("GuiLabels500Reshaped/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GuiLabels500Arabic_ours)->Name("GuiLabels500Arabic/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(GuiLabels500Arabic_reshaped)
    ->Name("GuiLabels500Arabic/reshaped")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
