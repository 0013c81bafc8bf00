// Built into daylit only under the sanitizers. fontconfig, which librsvg reaches to lay out the
// chart's text, keeps its font cache for the whole life of the process by design; the leak
// checker is told so, and stays quiet about the rule it applied.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
