/*
 * Gives hosts the behaviour that needs no window: passing focus changes to scripts, setting the
 * screen size, vetting links and saving a frame. DesktopHost overrides the focus and resize steps
 * but still ends in tellScripts, checks links with acceptableLink before SDL sees them, and hands
 * its screenshots to writeFrame.
 */
#include "platform/app/Host.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/app/SystemLanguages.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/render/GuiDrawList.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"

namespace platform {

void Host::focusEvent(World& world, bool focused) {
    // Reset before the scripts are told, so their handlers run against input already cleared;
    // regaining focus resets nothing.
    if (!focused) world.input().reset();
    tellScripts(world, focused);
}

void Host::resize(World& world, int w, int h) {
    world.screen() = Screen{w, h};
}

std::vector<std::string> Host::languages() const {
    return SystemLanguages::fromEnvironment();
}

void Host::tellScripts(World& world, bool focused) {
    for (Object* o : world.objects())
        world.forEachLiveScript(*o, [focused](Script& s) { s.onFocusChanged(focused); });
}

bool Host::acceptableLink(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("https://") || starts("http://") || starts("mailto:"))) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    if (url.size() >= 2048) return false;
    if (starts("mailto:")) {
        // A mail link may fill in the subject and the text, nothing else: "attach=" would
        // offer one of the player's files, "bcc=" a copy to someone they do not see.
        const size_t q = url.find('?');
        if (q == std::string::npos) return true;
        std::string fields = url.substr(q + 1);
        for (char& c : fields) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t at = 0;
        // With <= an empty last field is checked too, so "mailto:a@b?" and a trailing "&" are
        // refused. For "subject=hi&body=x" (17 characters) the names are read at 0 and 11, then at
        // becomes 18 and the loop ends.
        while (at <= fields.size()) {
            const size_t end = std::min(fields.find('&', at), fields.size());
            // Capping at end keeps a field without "=" from borrowing one from a later field; its
            // whole text is then the name.
            const std::string name = fields.substr(at, std::min(fields.find('=', at), end) - at);
            if (name != "subject" && name != "body") return false;
            at = end + 1;
        }
    }
    return true;
}

std::string Host::quoteLink(const std::string& url) {
    return quoteJson(nlohmann::json(url));
}

bool Host::writeFrame(Renderer& renderer, const GuiDrawList* gui, const std::string& file) {
    // Nothing here swaps buffers, so the pixels are read from the frame just drawn.
    renderer.render();
    if (gui) renderer.drawGui(*gui);
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!renderer.readPixels(w, h, px)) {
        logError("no screenshot (" + file + "): the frame could not be read back");
        return false;
    }
    if (!stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4)) {
        logError("cannot write the screenshot " + file);
        return false;
    }
    logInfo("screenshot " + file + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

}  // namespace platform
