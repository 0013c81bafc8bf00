// Program Daylit: creates the main window and runs its messages until it closes.
#include "Daylit1.h"

#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    using namespace daylit;

    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);

    TfrmDaylit* frmDaylit = nullptr;
    if (!TfrmDaylit::RegisterWindowClass(instance) ||
        (frmDaylit = TfrmDaylit::Create(instance)) == nullptr) {
        MessageBoxW(nullptr, L"The window could not be created.", L"Daylit", MB_OK | MB_ICONSTOP);
        return 1;
    }
    // A start-up that could not reach the host closes the window before it is ever seen.
    if (!frmDaylit->CloseRequested()) {
        ShowWindow(frmDaylit->Handle(), showCommand);
    }

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab moves between the zone list and the date picker as in a dialog.
        if (frmDaylit->Handle() != nullptr && IsDialogMessageW(frmDaylit->Handle(), &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
