/*
 * Draws the mission briefing card in immediate mode. The styles get their fonts and colours once
 * at the start, while each Draw call sets the font sizes and lays the card out again from the
 * screen size it is given. The blocks run downwards, each measured before it is drawn, so a longer
 * text pushes the following ones down. Each string drawn also goes into `shown`, which therefore
 * describes the latest call alone.
 */
#include "game/mission/MissionBriefing.h"

#include <algorithm>
#include <cctype>

#include "game/text/Strings.h"

namespace {

const Color kGold{0.929f, 0.769f, 0.322f, 1.f};
const Color kWhite{0.953f, 0.965f, 0.973f, 1.f};

}  // namespace

void MissionBriefing::onStart() {
    card_.normal.background = resources().texture("GamePlay/HintPanel");
    card_.border = Vec4(32.f);
    const AssetRef bold(AssetKind::Font, "DejaVuSans-Bold");
    title_.font = label_.font = tap_.font = bold;
    title_.normal.textColor = label_.normal.textColor = kGold;
    text_.normal.textColor = tap_.normal.textColor = kWhite;
    title_.alignment = tap_.alignment = TextAnchor::MiddleCenter;
    label_.alignment = TextAnchor::UpperLeft;
    text_.alignment = TextAnchor::UpperLeft;
    text_.wordWrap = true;
}

Rect MissionBriefing::CardRect(float W, float H) {
    // The height follows the width until the screen gets too low for it: 1920 x 1080 gives a 1344
    // x 768 card at (288, 156), while on 2000 x 800 the 0.9 H limit makes it 720 high instead of
    // 800.
    const float w = 0.7f * W, h = std::min(0.4f * W, 0.9f * H);
    return {0.5f * (W - w), 0.5f * (H - h), w, h};
}

std::vector<std::string> MissionBriefing::LossLines() const {
    std::vector<std::string> lines{Strings::Text("briefing.shotDown")};
    if (!loses.empty()) lines.push_back(Strings::Scene(loses));
    return lines;
}

void MissionBriefing::Draw(float W, float H, int mission, const std::string& weapons,
                           bool tapLine) {
    shown.clear();
    const Rect c = CardRect(W, H);
    const int unit = static_cast<int>(std::min(W, H));
    // Sizes follow the shorter side, with floors that keep small windows readable: a side of 1080
    // gives 60 for the title, 31 for labels and 36 for text.
    title_.fontSize = std::max(10, unit / 18);
    label_.fontSize = tap_.fontSize = std::max(8, unit / 34);
    text_.fontSize = std::max(8, unit / 30);
    Gui::pushId("briefing");
    Gui::box(c, "", card_);
    const float pad = 0.05f * c.width;
    const std::string name = Strings::Upper(Strings::Scene(missionName));
    // An unnumbered mission shows its bare name, a numbered one without a name just the number.
    const std::string title =
        mission <= 0   ? name
        : name.empty() ? Strings::Text("briefing.mission", {{"n", std::to_string(mission)}})
                       : Strings::Text("briefing.missionNamed",
                                       {{"n", std::to_string(mission)}, {"name", name}});
    Gui::label({c.x, c.y + 0.05f * c.height, c.width, 0.12f * c.height}, title, title_);
    shown.push_back(title);

    float y = c.y + 0.19f * c.height;
    // Labels fill the space between the padding and 30% of the card's width; the texts start there
    // and wrap at the right padding.
    const float textX = c.x + 0.3f * c.width, textW = c.xMax() - pad - textX;
    if (!setting.empty()) {
        const std::string words = Strings::Scene(setting);
        const float hSet = Gui::calcHeight(words, text_, c.width - 2 * pad);
        Gui::label({c.x + pad, y, c.width - 2 * pad, hSet}, words, text_);
        shown.push_back(words);
        y += hSet + 0.04f * c.height;
    }
    std::string lossText;
    for (const std::string& l : LossLines()) lossText += (lossText.empty() ? "" : "\n") + l;
    const struct {
        std::string label;
        std::string text;
    } rows[] = {{Strings::Text("briefing.objective"), Strings::Scene(objective)},
                {Strings::Text("briefing.loses"), lossText},
                {Strings::Text("briefing.weapons"), weapons}};
    for (const auto& row : rows) {
        if (row.text.empty()) continue;
        // The lower bound keeps a row at 1.2 font sizes even if its text measures less.
        const float hRow = std::max(Gui::calcHeight(row.text, text_, textW),
                                    1.2f * static_cast<float>(text_.fontSize));
        Gui::label(
            {c.x + pad, y + 0.1f * static_cast<float>(text_.fontSize), textX - c.x - pad, hRow},
            row.label, label_);
        Gui::label({textX, y, textW, hRow}, row.text, text_);
        std::string line = row.text;
        // The loss text holds a line break between its reasons; replacing it keeps one `shown`
        // entry to one line.
        std::replace(line.begin(), line.end(), '\n', ';');
        shown.push_back(row.label + ": " + line);
        y += hRow + 0.03f * c.height;
    }
    if (tapLine) {
        const std::string tap = Strings::Text("briefing.tap");
        // Placed from the card's bottom edge, so blinking moves none of the rows above.
        Gui::label({c.x, c.yMax() - 0.13f * c.height, c.width, 0.1f * c.height}, tap, tap_);
        shown.push_back(tap);
    }
    Gui::popId();
}
