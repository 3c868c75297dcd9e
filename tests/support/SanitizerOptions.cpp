// The sanitizers' settings for every test executable of a sanitizer build. The runtime asks for
// them by these names at start, so a test run by hand fails as it fails under CTest, and CTest's
// listing of the test cases runs under the same settings as the cases. ASAN_OPTIONS,
// UBSAN_OPTIONS and LSAN_OPTIONS still override them.

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=1:strict_string_checks=1:"
           "detect_stack_use_after_return=1";
}

extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

// Memory that the system's libraries keep for the life of the process is listed in lsan.supp.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VESTAMOOR_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
