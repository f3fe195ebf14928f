// The GL driver (Mesa) keeps a few allocations of its own until the process ends, in a
// module it has already unloaded, so no suppression can name them. The programs that open
// a GL window (listed in tests/CMakeLists.txt) would report them as leaks in the sanitizer
// build; they are not ours.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
