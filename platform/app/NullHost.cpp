#include "platform/app/NullHost.h"
#include "platform/core/Log.h"

namespace platform {

bool NullHost::screenshot(const std::string& file) {
    logError("no screenshot in a headless run (" + file + "): run with a window, under xvfb-run if need be");
    return false;
}

void NullHost::openLink(const std::string& url) { logInfo("headless: would open " + url); }

}  // namespace platform
