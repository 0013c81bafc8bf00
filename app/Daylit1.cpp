#include "Daylit1.h"

#include "DaylitResources.h"
#include "FormLogic.h"
#include "IoError.h"
#include "LocaleSeparators_win.h"
#include "MapDblClickEntry.h"
#include "OziAPIFunc.h"
#include "SettingsFile.h"
#include "SettingsFile_win.h"
#include "WindowQueries.h"
#include "ZoneList.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace daylit {

double ZoneOffset = 0.0;
double LastLatitude = 0.0;
double LastLongitude = 0.0;
std::wstring ExeDir;
TConfigRecord ConfigRecord;

TfrmDaylit* frmDaylit = nullptr;

namespace {

constexpr int ScrollLine = 8;

constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

// Private messages from the host library's thread to the window thread: a report, or a
// failure to pass one on, is waiting in PendingReport or PendingFailure.
constexpr UINT WM_POSITION_REPORT = WM_APP + 1;
constexpr UINT WM_REPORT_FAILURE = WM_APP + 2;
constexpr UINT WM_SHOW_REPORT_FAILURES = WM_APP + 3;

// Where the library's thread hands reports: the window while it exists, then nobody (the
// program is ending, and the callback stays registered to the end).
std::atomic<HWND> ReportWindow{nullptr};

// What the library's thread is handing over while it waits in SendMessage. The messages
// carry no address: one sent by another program finds nothing, or the waiting report, and
// cannot make the window read memory that is not a report.
std::mutex HandOverLock; // one hand-over at a time, whichever threads the library calls on
std::atomic<const TPositionReport*> PendingReport{nullptr};
std::atomic<const char*> PendingFailure{nullptr};

// On the library's thread: nothing here touches the window's state. The window thread
// has handled the report when SendMessage returns, so the report outlives its use.
void HandOverReport(const TPositionReport& report) noexcept {
    const HWND window = ReportWindow.load();
    if (window == nullptr) {
        return;
    }
    const std::lock_guard lock(HandOverLock);
    PendingReport.store(&report);
    SendMessageW(window, WM_POSITION_REPORT, 0, 0);
    PendingReport.store(nullptr);
}

void HandOverReportFailure(const char* message) noexcept {
    const HWND window = ReportWindow.load();
    if (window == nullptr) {
        OutputDebugStringA(message);
        return;
    }
    const std::lock_guard lock(HandOverLock);
    PendingFailure.store(message);
    SendMessageW(window, WM_REPORT_FAILURE, 0, 0);
    PendingFailure.store(nullptr);
}

// The box of start-up's failures to reach the host: centred on the screen, since it has no
// window to belong to yet.
void StartupErrorBox(const std::wstring& text) {
    MessageBoxW(nullptr, text.c_str(), L"Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// Text from the host, in the system's ANSI code page.
std::wstring WideFromAnsi(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

TWin32FileLayer& Files() {
    static TWin32FileLayer files;
    return files;
}

void LoadSettings() {
    LoadSettings(ConfigRecord, ExeDir, Files());
}
void SaveSettings() {
    SaveSettings(ConfigRecord, ExeDir, Files());
}

bool IsHinted(std::size_t index) {
    return std::find(HintedControls.begin(), HintedControls.end(), index) != HintedControls.end();
}

DWORD LabelStyle(const TControlLayout& layout, bool hinted) {
    DWORD style = WS_CHILD | WS_VISIBLE | SS_NOPREFIX;
    style |= layout.Sizing == TSizing::FixedBoxAlignRight ? SS_RIGHT : SS_LEFTNOWORDWRAP;
    // A static control lets the mouse through to its parent unless it notifies, and a
    // tooltip only sees the mouse moves its control receives.
    if (hinted) {
        style |= SS_NOTIFY;
    }
    return style;
}

} // namespace

bool TfrmDaylit::RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = FormClassName;
    return RegisterClassExW(&windowClass) != 0;
}

TfrmDaylit* TfrmDaylit::Create(HINSTANCE instance) {
    std::unique_ptr<TfrmDaylit> form(new TfrmDaylit);
    form->menu_ = LoadMenuW(instance, DAYLIT_MAIN_MENU);
    const std::wstring caption = WideFromUtf8(FormCaption);
    // WM_NCCREATE hands the object to the window. It then lives as long as the process,
    // since the host library may still call in while the process ends.
    if (CreateWindowExW(FormExStyle, FormClassName, caption.c_str(), FormStyle, FormLeft, FormTop,
                        FormWidth, FormHeight, nullptr, form->menu_, instance,
                        form.get()) == nullptr) {
        return nullptr;
    }
    return form.release();
}

TfrmDaylit::~TfrmDaylit() {
    for (const auto& [key, font] : fonts_) {
        DeleteObject(font);
    }
}

LRESULT CALLBACK TfrmDaylit::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<TfrmDaylit*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TfrmDaylit*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->handle_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT TfrmDaylit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_CLOSE:
        return OnClose();
    case WM_ENDSESSION:
        return OnEndSession(wParam != FALSE);
    case WM_DESTROY:
        return OnDestroy();
    case WM_SIZE:
        return OnSize();
    case WM_HSCROLL:
        return OnScroll(SB_HORZ, LOWORD(wParam));
    case WM_VSCROLL:
        return OnScroll(SB_VERT, LOWORD(wParam));
    case WM_MOUSEWHEEL:
        return OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_POSITION_REPORT:
        if (const TPositionReport* report = PendingReport.load()) {
            return OnPositionReport(*report);
        }
        return 0;
    case WM_REPORT_FAILURE:
        if (const char* failure = PendingFailure.load()) {
            return OnReportFailure(failure);
        }
        return 0;
    case WM_SHOW_REPORT_FAILURES:
        return OnShowReportFailures();
    default:
        if (message == hints1CheckedQuery_ && message != 0) {
            return Hints1Checked() ? 1 : 0;
        }
        return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

template <typename Handler> void TfrmDaylit::Run(Handler handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

LRESULT TfrmDaylit::OnCreate() {
    hints1CheckedQuery_ = RegisterWindowMessageW(Hints1CheckedQuery);
    if (!CreateControls()) {
        return -1;
    }
    Run([this] { FormCreate(); });
    return 0;
}

LRESULT TfrmDaylit::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (lParam == 0) { // a menu item
        if (id == IDM_HINTS1) {
            Run([this] { Hints1Click(); });
        } else if (id == IDM_EXIT1) {
            Run([this] { Exit1Click(); });
        }
        return 0;
    }
    if (id == ControlIdOf(ControlIndex("ComboBox1")) && code == CBN_SELCHANGE) {
        Run([this] { ComboBox1Change(); });
    }
    return 0;
}

LRESULT TfrmDaylit::OnNotify(const NMHDR& notification) {
    if (notification.idFrom ==
            static_cast<UINT_PTR>(ControlIdOf(ControlIndex("DateTimePicker1"))) &&
        notification.code == DTN_CLOSEUP) {
        Run([this] { DateTimePicker1CloseUp(); });
    }
    return 0;
}

LRESULT TfrmDaylit::OnPositionReport(const TPositionReport& report) {
    Run([this, &report] { MapDblClick(report); });
    return 0;
}

// Keeps the text and shows it once the library's thread has gone back to the library.
LRESULT TfrmDaylit::OnReportFailure(const char* message) {
    Run([this, message] {
        const bool alreadyPosted = !pendingReportFailures_.empty();
        pendingReportFailures_.push_back(WideFromUtf8(ReportFailureBoxText(message)));
        if (!alreadyPosted) {
            PostMessageW(handle_, WM_SHOW_REPORT_FAILURES, 0, 0);
        }
    });
    return 0;
}

LRESULT TfrmDaylit::OnShowReportFailures() {
    const std::wstring title = ProgramTitle(ExecutablePath());
    while (!pendingReportFailures_.empty()) {
        const std::wstring text = pendingReportFailures_.front();
        pendingReportFailures_.erase(pendingReportFailures_.begin());
        MessageBoxW(handle_, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
    }
    return 0;
}

void TfrmDaylit::Close() {
    closeRequested_ = true;
    PostMessageW(handle_, WM_CLOSE, 0, 0);
}

LRESULT TfrmDaylit::OnClose() {
    Run([this] { FormClose(); });
    // The window closes even when saving failed: the box has told the user, and a file
    // that cannot be written now (read-only, held by another program, a full disk) would
    // most likely fail again, leaving no way to close the tool but killing it.
    DestroyWindow(handle_);
    return 0;
}

LRESULT TfrmDaylit::OnEndSession(bool ending) {
    // The system ends the process after this message without closing the window: save
    // here, so that logging off keeps this run's settings as closing the window does.
    if (ending) {
        Run([this] { FormClose(); });
    }
    return 0;
}

LRESULT TfrmDaylit::OnDestroy() {
    ReportWindow.store(nullptr);
    PostQuitMessage(0);
    return 0;
}

bool TfrmDaylit::CreateControls() {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(handle_, GWLP_HINSTANCE));
    for (std::size_t i = 0; i < FormControls.size(); ++i) {
        const TControlLayout& layout = FormControls[i];
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdOf(i)));
        const std::wstring caption = WideFromUtf8(layout.Caption);
        HWND control = nullptr;
        switch (layout.Kind) {
        case TControlKind::ZoneList: {
            // The height passed on creation is the open list's; the closed box takes the
            // height its font gives.
            control = CreateWindowExW(
                0, WC_COMBOBOXW, nullptr,
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, layout.Left,
                layout.Top, layout.Width, 200, handle_, id, instance, nullptr);
            break;
        }
        case TControlKind::DatePicker:
            control = CreateWindowExW(0, DATETIMEPICK_CLASSW, nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT,
                                      layout.Left, layout.Top, layout.Width, layout.Height, handle_,
                                      id, instance, nullptr);
            break;
        case TControlKind::Caption:
        case TControlKind::Result:
            control = CreateWindowExW(0, WC_STATICW, caption.c_str(),
                                      LabelStyle(layout, IsHinted(i)), layout.Left, layout.Top,
                                      layout.Width, layout.Height, handle_, id, instance, nullptr);
            break;
        }
        if (control == nullptr) {
            return false;
        }
        SendMessageW(
            control, WM_SETFONT,
            reinterpret_cast<WPARAM>(FontFor(FontPixels(layout.Font), FontIsBold(layout.Font))),
            FALSE);
        controls_[i] = control;
    }

    const HWND zoneList = controls_[ControlIndex("ComboBox1")];
    for (const std::string_view text : ZoneTexts) {
        SendMessageW(zoneList, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(WideFromUtf8(text).c_str()));
    }
    SendMessageW(zoneList, CB_SETMINVISIBLE, ZoneListVisibleEntries, 0);

    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, handle_, nullptr, instance, nullptr);
    return tooltip_ != nullptr;
}

HFONT TfrmDaylit::FontFor(int pixels, bool bold) {
    const auto key = std::make_pair(pixels, bold);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    const std::wstring face = WideFromUtf8(FontFace);
    const HFONT font = CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                   FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    fonts_[key] = font;
    return font;
}

void TfrmDaylit::SetLabelText(std::size_t index, std::wstring_view text) {
    const HWND label = controls_[index];
    const std::wstring value(text);
    SetWindowTextW(label, value.c_str());
    const TControlLayout& layout = FormControls[index];
    if (layout.Sizing != TSizing::AutoSize) {
        return;
    }
    int width = layout.Width;
    if (!value.empty()) {
        const HDC dc = GetDC(label);
        const HGDIOBJ previous =
            SelectObject(dc, FontFor(FontPixels(layout.Font), FontIsBold(layout.Font)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, value.c_str(), static_cast<int>(value.size()), &extent);
        SelectObject(dc, previous);
        ReleaseDC(label, dc);
        width = extent.cx;
    }
    SetWindowPos(label, nullptr, 0, 0, width, layout.Height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollBars();
}

void TfrmDaylit::SetLabelText(std::size_t index, std::string_view utf8Text) {
    SetLabelText(index, std::wstring_view(WideFromUtf8(utf8Text)));
}

void TfrmDaylit::SetPickerToToday() {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    today.wHour = 0;
    today.wMinute = 0;
    today.wSecond = 0;
    today.wMilliseconds = 0;
    SendMessageW(controls_[ControlIndex("DateTimePicker1")], DTM_SETSYSTEMTIME, GDT_VALID,
                 reinterpret_cast<LPARAM>(&today));
}

bool TfrmDaylit::Hints1Checked() const {
    return (GetMenuState(menu_, IDM_HINTS1, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void TfrmDaylit::SetHints1Checked(bool checked) {
    CheckMenuItem(menu_, IDM_HINTS1, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

int TfrmDaylit::SelectedZone() const {
    return static_cast<int>(SendMessageW(controls_[ControlIndex("ComboBox1")], CB_GETCURSEL, 0, 0));
}

void TfrmDaylit::FormCreate() {
    SetPickerToToday();
    ExeDir = FolderOf(ExecutablePath());
    if (SettingsFileExists(ExeDir, Files())) {
        LoadSettings();
        const TRestoredState restored = RestoreFromRecord(ConfigRecord);
        SetHints1Checked(restored.HintsChecked);
        SendMessageW(controls_[ControlIndex("ComboBox1")], CB_SETCURSEL,
                     static_cast<WPARAM>(restored.Selection), 0);
        // The stored ZoneText is not offered to the list: a list that takes only its own
        // entries would keep its selection anyway.
        ZoneOffset = ZoneOffsetFromIndex(SelectedZone());
    } else {
        DetectZone();
    }
    if (Hints1Checked()) {
        ShowHints();
    } else {
        HideHints();
    }
    ConnectToHost();
}

// Without the host there is nothing to show: say why, then close as the user would, which
// saves the settings.
void TfrmDaylit::ConnectToHost() {
    TOziApi api{};
    try {
        api = LoadOziApi(ExeDir);
    } catch (const TOziApiLoadError& error) {
        StartupErrorBox(error.Message());
        Close();
        return;
    }
    if (api.oziFindOzi() == -1) {
        StartupErrorBox(L"Please start OziExplorer");
        Close();
        return;
    }
    ReportWindow.store(handle_);
    SetPositionReportHandlers(HandOverReport, HandOverReportFailure);
    api.oziMapDblClickON(MapDblClickEntry);
}

void TfrmDaylit::DetectZone() {
    const TDetectedZone zone = ZoneFromBias(BaseUtcBiasMinutes());
    ZoneOffset = zone.Offset;
    const HWND zoneList = controls_[ControlIndex("ComboBox1")];
    SendMessageW(zoneList, CB_SETCURSEL, static_cast<WPARAM>(ListSelectionFor(zone.Position)), 0);
    // The record takes what the list shows, which for a zone beyond the list is nothing,
    // while the offset keeps the detected zone.
    ConfigRecord.ZoneIndex = SelectedZone();
    SetZoneText(ConfigRecord, AnsiFromWide(WindowText(zoneList)));
}

void TfrmDaylit::FormClose() {
    SaveSettings();
}

void TfrmDaylit::ComboBox1Change() {
    const HWND zoneList = controls_[ControlIndex("ComboBox1")];
    ZoneOffset = ApplyZonePick(ConfigRecord, SelectedZone(), AnsiFromWide(WindowText(zoneList)));
    for (const std::size_t label : ResultLabels) {
        SetLabelText(label, std::wstring_view());
    }
}

std::chrono::year_month_day TfrmDaylit::PickerDate() const {
    SYSTEMTIME picked{};
    SendMessageW(controls_[ControlIndex("DateTimePicker1")], DTM_GETSYSTEMTIME, 0,
                 reinterpret_cast<LPARAM>(&picked));
    return std::chrono::year_month_day{std::chrono::year{picked.wYear},
                                       std::chrono::month{picked.wMonth},
                                       std::chrono::day{picked.wDay}};
}

void TfrmDaylit::MapDblClick(const TPositionReport& report) {
    const auto texts = ReportTexts(report, PickerDate(), ZoneOffset, UserLocaleSeparators());
    if (!texts) {
        return;
    }
    LastLatitude = report.Latitude;
    LastLongitude = report.Longitude;
    const TPositionTexts& position = texts->Position;
    SetLabelText(ControlIndex("Label4"), std::string_view(position.Latitude));
    SetLabelText(ControlIndex("Label5"), std::string_view(position.Longitude));
    SetLabelText(ControlIndex("Label6"), std::wstring_view(WideFromAnsi(position.GridZone)));
    SetLabelText(ControlIndex("Label26"), std::string_view(position.Easting));
    SetLabelText(ControlIndex("Label27"), std::string_view(position.Northing));
    ShowEventTimes(texts->Times);
}

void TfrmDaylit::ShowEventTimes(const TEventTimeTexts& times) {
    for (std::size_t i = 0; i < TimeLabels.size(); ++i) {
        SetLabelText(TimeLabels[i], std::string_view(times[i]));
    }
}

// Whether or not another day was picked; the five position labels stay as they are. Before
// the first report the stored position is 0, 0, and the times are those of that place.
void TfrmDaylit::DateTimePicker1CloseUp() {
    ShowEventTimes(DayTimeTexts(PickerDate(), ZoneOffset, TGeoPosition{LastLatitude, LastLongitude},
                                UserLocaleSeparators().Time));
}

void TfrmDaylit::Hints1Click() {
    const bool checked = ToggleHints(ConfigRecord, Hints1Checked());
    SetHints1Checked(checked);
    if (checked) {
        ShowHints();
    } else {
        HideHints();
    }
}

void TfrmDaylit::Exit1Click() {
    SendMessageW(handle_, WM_CLOSE, 0, 0);
}

void TfrmDaylit::ShowHints() {
    HideHints(); // never two tools for one control
    for (const std::size_t index : HintedControls) {
        std::wstring text = WideFromUtf8(FormControls[index].Tooltip);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = handle_;
        tool.uId = reinterpret_cast<UINT_PTR>(controls_[index]);
        tool.lpszText = text.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TfrmDaylit::HideHints() {
    for (const std::size_t index : HintedControls) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = handle_;
        tool.uId = reinterpret_cast<UINT_PTR>(controls_[index]);
        SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TfrmDaylit::ShowError(const std::exception& error) {
    const std::wstring text = WideFromUtf8(ErrorBoxText(error.what()));
    const std::wstring title = ProgramTitle(ExecutablePath());
    MessageBoxW(handle_, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}

LRESULT TfrmDaylit::OnSize() {
    UpdateScrollBars();
    return 0;
}

// The controls keep their places; when the window is smaller than they need, scroll bars
// let the user reach the rest.
void TfrmDaylit::UpdateScrollBars() {
    if (updatingScrollBars_ || handle_ == nullptr) {
        return;
    }
    updatingScrollBars_ = true;
    int right = 0;
    int bottom = 0;
    for (const HWND control : controls_) {
        RECT bounds{};
        GetWindowRect(control, &bounds);
        MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&bounds), 2);
        right = std::max(right, static_cast<int>(bounds.right) + scrollX_);
        bottom = std::max(bottom, static_cast<int>(bounds.bottom) + scrollY_);
    }
    // Decide from the client area the window would have without scroll bars, so that the
    // bars go away again once the window is large enough; one bar narrows the other
    // direction, so settle that twice.
    RECT client{};
    GetClientRect(handle_, &client);
    const LONG style = GetWindowLongW(handle_, GWL_STYLE);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int fullWidth = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
    const int fullHeight = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
    bool horizontal = false;
    bool vertical = false;
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = right > fullWidth - (vertical ? barWidth : 0);
        vertical = bottom > fullHeight - (horizontal ? barHeight : 0);
    }
    SetScrollBar(SB_HORZ, right, fullWidth - (vertical ? barWidth : 0));
    SetScrollBar(SB_VERT, bottom, fullHeight - (horizontal ? barHeight : 0));
    SCROLLINFO position{};
    position.cbSize = sizeof position;
    position.fMask = SIF_POS;
    GetScrollInfo(handle_, SB_HORZ, &position);
    const int x = position.nPos;
    GetScrollInfo(handle_, SB_VERT, &position);
    const int y = position.nPos;
    updatingScrollBars_ = false;
    ScrollTo(x, y);
}

// A page as large as the content hides the bar.
void TfrmDaylit::SetScrollBar(int bar, int content, int page) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = content - 1;
    info.nPage = static_cast<UINT>(std::max(page, 0));
    SetScrollInfo(handle_, bar, &info, TRUE);
}

void TfrmDaylit::ScrollTo(int x, int y) {
    if (x == scrollX_ && y == scrollY_) {
        return;
    }
    ScrollWindowEx(handle_, scrollX_ - x, scrollY_ - y, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    scrollX_ = x;
    scrollY_ = y;
}

LRESULT TfrmDaylit::OnScroll(int bar, int request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(handle_, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= ScrollLine;
        break;
    case SB_LINEDOWN:
        position += ScrollLine;
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return 0;
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(handle_, bar, &info, TRUE);
    GetScrollInfo(handle_, bar, &info); // clamped to the range
    if (bar == SB_HORZ) {
        ScrollTo(info.nPos, scrollY_);
    } else {
        ScrollTo(scrollX_, info.nPos);
    }
    return 0;
}

LRESULT TfrmDaylit::OnMouseWheel(int delta) {
    const int lines = -delta / WHEEL_DELTA * 3;
    for (int i = 0; i < std::abs(lines); ++i) {
        OnScroll(SB_VERT, lines > 0 ? SB_LINEDOWN : SB_LINEUP);
    }
    return 0;
}

} // namespace daylit
