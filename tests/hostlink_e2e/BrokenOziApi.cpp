// Libraries named like the host's that lack what Daylit imports, to test the loader's
// messages: one without either function, one with oziFindOzi alone.
#include <cstdint>

extern "C" __declspec(dllexport) int32_t __stdcall someOtherFunction() {
    return 0;
}

#if defined(WITH_FIND_OZI)
extern "C" __declspec(dllexport) int32_t __stdcall oziFindOzi() {
    return 0;
}
#endif
