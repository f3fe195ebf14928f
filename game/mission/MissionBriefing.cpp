#include "game/mission/MissionBriefing.h"

#include <algorithm>
#include <cctype>

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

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
    const float w = 0.7f * W, h = std::min(0.4f * W, 0.9f * H);
    return {0.5f * (W - w), 0.5f * (H - h), w, h};
}

std::vector<std::string> MissionBriefing::LossLines() const {
    std::vector<std::string> lines{"You are shot down"};
    if (!loses.empty()) lines.push_back(loses);
    return lines;
}

void MissionBriefing::Draw(float W, float H, int mission, const std::string& weapons, bool tapLine) {
    shown.clear();
    const Rect c = CardRect(W, H);
    const int unit = static_cast<int>(std::min(W, H));
    title_.fontSize = std::max(10, unit / 18);
    label_.fontSize = tap_.fontSize = std::max(8, unit / 34);
    text_.fontSize = std::max(8, unit / 30);
    Gui::pushId("briefing");
    Gui::box(c, "", card_);
    const float pad = 0.05f * c.width;
    const std::string title =
        (mission > 0 ? "MISSION " + std::to_string(mission) + (missionName.empty() ? "" : " - ") : "") + upper(missionName);
    Gui::label({c.x, c.y + 0.05f * c.height, c.width, 0.12f * c.height}, title, title_);
    shown.push_back(title);

    float y = c.y + 0.19f * c.height;
    const float textX = c.x + 0.3f * c.width, textW = c.xMax() - pad - textX;
    if (!setting.empty()) {
        const float hSet = Gui::calcHeight(setting, text_, c.width - 2 * pad);
        Gui::label({c.x + pad, y, c.width - 2 * pad, hSet}, setting, text_);
        shown.push_back(setting);
        y += hSet + 0.04f * c.height;
    }
    std::string lossText;
    for (const std::string& l : LossLines()) lossText += (lossText.empty() ? "" : "\n") + l;
    const struct {
        const char* label;
        std::string text;
    } rows[] = {{"OBJECTIVE", objective}, {"YOU LOSE IF", lossText}, {"WEAPONS", weapons}};
    for (const auto& row : rows) {
        if (row.text.empty()) continue;
        const float hRow = std::max(Gui::calcHeight(row.text, text_, textW), 1.2f * static_cast<float>(text_.fontSize));
        Gui::label({c.x + pad, y + 0.1f * static_cast<float>(text_.fontSize), textX - c.x - pad, hRow}, row.label, label_);
        Gui::label({textX, y, textW, hRow}, row.text, text_);
        std::string line = row.text;
        std::replace(line.begin(), line.end(), '\n', ';');
        shown.push_back(std::string(row.label) + ": " + line);
        y += hRow + 0.03f * c.height;
    }
    if (tapLine) {
        Gui::label({c.x, c.yMax() - 0.13f * c.height, c.width, 0.1f * c.height}, "TAP TO START", tap_);
        shown.push_back("TAP TO START");
    }
    Gui::popId();
}
