/*
 * Runs the main form. Window messages enter at HandleMessage and go to the On... methods, most of
 * whose work is done by handlers called through Run, which turns an exception into a message box.
 * Creation builds the controls, restores the settings or detects the zone, and then connects to
 * OziExplorer, whose map double-clicks come back as messages to this window. The zone offset, the
 * picker's date and the last reported position together decide the times shown. Closing the window
 * or ending the session saves the settings record.
 */
#include "Daylit1.h"

#include "DaylitResources.h"
#include "FormLogic.h"
#include "HostBridge_win.h"
#include "IoError.h"
#include "LocaleSeparators_win.h"
#include "MachineZone.h"
#include "MapDblClickEntry.h"
#include "OziAPIFunc.h"
#include "SettingsFile.h"
#include "SettingsFile_win.h"
#include "WideText.h"
#include "WindowQueries.h"
#include "ZoneList.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

namespace daylit {

namespace {

// Clipping the children keeps the form's background from being painted over its controls.
constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

// Posted to itself: report failures are waiting to be shown.
constexpr UINT ShowReportFailuresMessage = WM_APP + 3;

// The box of start-up's failures to reach the host: centred on the screen, since it has no
// window to belong to yet.
void StartupErrorBox(const std::wstring& text) {
    MessageBoxW(nullptr, text.c_str(), L"Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit is cut and reported with the buffer's full size, so only a
        // smaller length means a whole path; the buffer grows from 260 to 520, then 1040. A failed
        // call reports 0 and gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

TWin32FileLayer& Files() {
    // Made on the first call and shared by loading and saving until the program ends.
    static TWin32FileLayer files;
    return files;
}

bool IsHinted(std::size_t index) {
    return std::find(HintedControls.begin(), HintedControls.end(), index) != HintedControls.end();
}

DWORD LabelStyle(const TControlLayout& layout, bool hinted) {
    DWORD style = WS_CHILD | WS_VISIBLE | SS_NOPREFIX;
    // Only the right-aligned boxes may wrap their text; the other labels stay on one line and are
    // clipped at their width.
    style |= layout.Sizing == TSizing::FixedBoxAlignRight ? SS_RIGHT : SS_LEFTNOWORDWRAP;
    // A static control lets the mouse through to its parent unless it notifies, and a
    // tooltip only sees the mouse moves its control receives.
    if (hinted) {
        style |= SS_NOTIFY;
    }
    return style;
}

} // namespace

// Only pointers to the layout and the scroll area are kept, so both must outlive the label; the
// form passes entries of FormControls and its own member.
void TFormLabel::Bind(TControl control, const TControlLayout& layout, HFONT font,
                      TScrollArea& scroll) {
    control_ = control;
    layout_ = &layout;
    font_ = font;
    scroll_ = &scroll;
}

void TFormLabel::SetText(std::wstring_view text) const {
    control_.SetText(text);
    if (layout_->Sizing != TSizing::AutoSize) {
        return;
    }
    // An empty text has no width to measure, so the label returns to the width it was laid out
    // with.
    control_.Resize(text.empty() ? layout_->Width : control_.TextWidth(text, font_),
                    layout_->Height);
    // The label's new width can change how far the form's content reaches.
    scroll_->Update();
}

void TFormLabel::SetText(std::string_view utf8Text) const {
    // The converted text is a temporary that lives until the call ends, long enough for the view
    // on it.
    SetText(std::wstring_view(WideFromUtf8(utf8Text)));
}

bool TfrmDaylit::RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A window class takes a system colour as its index plus one, which keeps index 0 apart from a
    // null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = FormClassName;
    return TWindow::RegisterWindowClass(windowClass);
}

TfrmDaylit* TfrmDaylit::Create(HINSTANCE instance) {
    // The pointer owns the form until its window exists, so a failed creation frees it; that
    // includes OnCreate answering -1.
    std::unique_ptr<TfrmDaylit> form(new TfrmDaylit);
    // Loaded before the window is made, because WM_CREATE arrives during creation and FormCreate
    // already reads and sets the hints mark in this menu.
    form->menu_ = LoadMenuW(instance, DAYLIT_MAIN_MENU);
    const std::wstring caption = WideFromUtf8(FormCaption);
    if (form->CreateWindowFor(FormExStyle, FormClassName, caption.c_str(), FormStyle, FormLeft,
                              FormTop, FormWidth, FormHeight, nullptr, form->menu_,
                              instance) == nullptr) {
        return nullptr;
    }
    return form.release();
}

TfrmDaylit::~TfrmDaylit() {
    // The form owns the fonts FontFor made; the controls and labels only use them.
    for (const auto& [key, font] : fonts_) {
        DeleteObject(font);
    }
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
    case PositionReportMessage:
        return OnPositionReport();
    case ReportFailureMessage:
        return OnReportFailure();
    case ShowReportFailuresMessage:
        return OnShowReportFailures();
    default:
        // A registered message gets its number at run time and so cannot be a case label. Zero is
        // ruled out because a failed registration returns it, and WM_NULL would then be taken for
        // the query.
        if (message == hints1CheckedQuery_ && message != 0) {
            return Hints1Checked() ? 1 : 0;
        }
        return DefaultHandling(message, wParam, lParam);
    }
}

// Keeps a handler's exception from leaving the window procedure and passing through the system's
// code. The steps after the throw are skipped, and the calling On... method goes on to return its
// usual answer.
template <typename Handler> void TfrmDaylit::Run(Handler handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

LRESULT TfrmDaylit::OnCreate() {
    hints1CheckedQuery_ = RegisterWindowMessageW(Hints1CheckedQuery);
    // The scroll area is attached before the controls are made, since each label is bound to it
    // and updates it when resized.
    scroll_.Attach(Handle(), controls_);
    if (!CreateControls()) {
        // Answering -1 to WM_CREATE makes the system destroy the window and return null to Create.
        return -1;
    }
    // An error in FormCreate is shown but does not stop the window from opening; the steps after
    // the failing one are left out.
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
    // The list sends this for a pick by the user, not for a selection set by code, so filling in
    // the zone at start-up does not run the handler.
    if (id == ControlIdOf(ControlIndex("ZoneList")) && code == CBN_SELCHANGE) {
        Run([this] { ComboBox1Change(); });
    }
    return 0;
}

LRESULT TfrmDaylit::OnNotify(const NMHDR& notification) {
    // Sent when the drop-down calendar closes. A date typed into the box does not come this way;
    // it counts from the next report or close-up, when PickerDate is read again.
    if (notification.idFrom == static_cast<UINT_PTR>(ControlIdOf(ControlIndex("DatePicker"))) &&
        notification.code == DTN_CLOSEUP) {
        Run([this] { DateTimePicker1CloseUp(); });
    }
    return 0;
}

LRESULT TfrmDaylit::OnPositionReport() {
    if (const TPositionReport* report = HandedReport()) {
        // The report is used before this method returns; MapDblClick copies the position it needs
        // later.
        Run([this, report] { MapDblClick(*report); });
    }
    return 0;
}

// Keeps the text and shows it once the library's thread has gone back to the library.
LRESULT TfrmDaylit::OnReportFailure() {
    const char* message = HandedFailure();
    if (message == nullptr) {
        return 0;
    }
    Run([this, message] {
        // Read before the text is added: only the first text in an empty queue posts the message,
        // and one message shows all that wait. Three failures in a row make one post and three
        // boxes.
        const bool alreadyPosted = !pendingReportFailures_.empty();
        pendingReportFailures_.push_back(WideFromUtf8(ReportFailureBoxText(message)));
        if (!alreadyPosted) {
            PostMessageW(Handle(), ShowReportFailuresMessage, 0, 0);
        }
    });
    return 0;
}

LRESULT TfrmDaylit::OnShowReportFailures() {
    const std::wstring title = ProgramTitle(ExecutablePath());
    while (!pendingReportFailures_.empty()) {
        const std::wstring text = pendingReportFailures_.front();
        // Taken out before its box opens, because the box runs its own message loop: a failure
        // arriving meanwhile can add to the queue and even enter this method again, and each text
        // must still be shown once.
        pendingReportFailures_.erase(pendingReportFailures_.begin());
        MessageBoxW(Handle(), text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
    }
    return 0;
}

void TfrmDaylit::Close() {
    // Tells the start of the program not to show the window. The close itself is posted, not sent,
    // because this is called from within window creation and must wait for the message loop.
    closeRequested_ = true;
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

LRESULT TfrmDaylit::OnClose() {
    // Saving comes before the window is destroyed, so an error box still has its owner.
    Run([this] { FormClose(); });
    // The window closes even when saving failed: the box has told the user, and a file
    // that cannot be written now (read-only, held by another program, a full disk) would
    // most likely fail again, leaving no way to close the tool but killing it.
    DestroyWindow(Handle());
    return 0;
}

LRESULT TfrmDaylit::OnEndSession(bool ending) {
    // The system ends the process after this message without closing the window: save
    // here, so that logging off keeps this run's settings as closing the window does.
    if (ending) {
        // A false value means the session is not ending after all, and the program runs on.
        Run([this] { FormClose(); });
    }
    return 0;
}

LRESULT TfrmDaylit::OnDestroy() {
    // Stops the reports first, so none is handed to a window that is going away.
    StopHandingReports();
    // Ends the message loop in wWinMain, with 0 as the program's exit code.
    PostQuitMessage(0);
    return 0;
}

LRESULT TfrmDaylit::OnSize() {
    scroll_.Update();
    return 0;
}

LRESULT TfrmDaylit::OnScroll(int bar, int request) {
    scroll_.Scroll(bar, request);
    return 0;
}

LRESULT TfrmDaylit::OnMouseWheel(int delta) {
    scroll_.Wheel(delta);
    return 0;
}

bool TfrmDaylit::CreateControls() {
    const HINSTANCE instance = Instance();
    // A control's place in FormControls is also its place in controls_ and labels_ and the source
    // of its id, so the order of that table ties them together.
    for (std::size_t i = 0; i < FormControls.size(); ++i) {
        const TControlLayout& layout = FormControls[i];
        // For a child window the menu argument carries its id, the one OnCommand and OnNotify
        // compare with.
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdOf(i)));
        const std::wstring caption = WideFromUtf8(layout.Caption);
        HWND control = nullptr;
        switch (layout.Kind) {
        case TControlKind::ZoneList:
            // The height passed on creation is the open list's; the closed box takes the
            // height its font gives.
            control = CreateWindowExW(
                0, WC_COMBOBOXW, nullptr,
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, layout.Left,
                layout.Top, layout.Width, 200, Handle(), id, instance, nullptr);
            zoneList_ = TComboBox(control);
            break;
        case TControlKind::DatePicker:
            control = CreateWindowExW(0, DATETIMEPICK_CLASSW, nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT,
                                      layout.Left, layout.Top, layout.Width, layout.Height,
                                      Handle(), id, instance, nullptr);
            datePicker_ = TDatePicker(control);
            break;
        case TControlKind::Caption:
        case TControlKind::Result:
            control = CreateWindowExW(0, WC_STATICW, caption.c_str(),
                                      LabelStyle(layout, IsHinted(i)), layout.Left, layout.Top,
                                      layout.Width, layout.Height, Handle(), id, instance, nullptr);
            labels_[i].Bind(TControl(control), layout, FontFor(layout.Font), scroll_);
            break;
        }
        if (control == nullptr) {
            return false;
        }
        // A new control draws in the system font until it is given another.
        TControl(control).SetFont(FontFor(layout.Font));
        controls_[i] = control;
    }

    // The list has no CBS_SORT style, so its entries keep this order and a selection index is a
    // position in ZoneTexts.
    for (const std::string_view text : ZoneTexts) {
        zoneList_.Add(WideFromUtf8(text));
    }
    zoneList_.SetVisibleItems(ZoneListVisibleEntries);

    // Starts without any tools; ShowHints adds them. TTS_ALWAYSTIP lets hints appear while another
    // program's window is the active one, as when the user works in the map.
    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, instance, nullptr);
    return tooltip_ != nullptr;
}

// Makes each font once, on first need, and returns the same handle to every control and label that
// asks for it.
HFONT TfrmDaylit::FontFor(TControlFont font) {
    if (const auto found = fonts_.find(font); found != fonts_.end()) {
        return found->second;
    }
    const std::wstring face = WideFromUtf8(FontFace);
    // A negative height asks for the size of the characters themselves, without the leading of the
    // line: 11 pixels are passed as -11.
    const HFONT created =
        CreateFontW(-FontPixels(font), 0, 0, 0, FontIsBold(font) ? FW_BOLD : FW_NORMAL, FALSE,
                    FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    fonts_[font] = created;
    return created;
}

void TfrmDaylit::SetPickerToToday() {
    SYSTEMTIME today{};
    // Today by the machine's own clock and zone, whatever zone the list shows.
    GetLocalTime(&today);
    today.wHour = 0;
    today.wMinute = 0;
    today.wSecond = 0;
    today.wMilliseconds = 0;
    datePicker_.SetDate(today);
}

std::chrono::year_month_day TfrmDaylit::PickerDate() const {
    const SYSTEMTIME picked = datePicker_.Date();
    return std::chrono::year_month_day{std::chrono::year{picked.wYear},
                                       std::chrono::month{picked.wMonth},
                                       std::chrono::day{picked.wDay}};
}

bool TfrmDaylit::Hints1Checked() const {
    // The menu item's mark is where the form keeps this state; the query in HandleMessage and the
    // toggle in Hints1Click both read it here.
    return (GetMenuState(menu_, IDM_HINTS1, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void TfrmDaylit::SetHints1Checked(bool checked) {
    CheckMenuItem(menu_, IDM_HINTS1, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TfrmDaylit::FormCreate() {
    SetPickerToToday();
    // Needed before all that follows: the settings are loaded from and saved to this folder, and
    // the host's library is looked for with it.
    exeDir_ = FolderOf(ExecutablePath());
    if (SettingsFileExists(exeDir_, Files())) {
        LoadSettings(configRecord_, exeDir_, Files());
        const TRestoredState restored = RestoreFromRecord(configRecord_);
        SetHints1Checked(restored.HintsChecked);
        // Selected before the offset is worked out, because the offset follows what the list
        // really shows and not the stored number.
        zoneList_.Select(restored.Selection);
        // The stored ZoneText is not offered to the list: a list that takes only its own
        // entries would keep its selection anyway.
        zoneOffset_ = ZoneOffsetFromIndex(zoneList_.Selection());
    } else {
        DetectZone();
    }
    // Without a settings file the mark is still the one the menu resource gives.
    if (Hints1Checked()) {
        ShowHints();
    } else {
        HideHints();
    }
    // Comes last because a failure here closes the form, and closing saves the record filled
    // above.
    ConnectToHost();
}

// Without the host there is nothing to show: say why, then close as the user would, which
// saves the settings.
void TfrmDaylit::ConnectToHost() {
    TOziApi api{};
    try {
        api = LoadOziApi(exeDir_);
    } catch (const TOziApiLoadError& error) {
        StartupErrorBox(error.Message());
        Close();
        return;
    }
    // -1 means that no running OziExplorer was found.
    if (api.oziFindOzi() == -1) {
        StartupErrorBox(L"Please start OziExplorer");
        Close();
        return;
    }
    // The receiving window is named before double-clicks are turned on, so the first report
    // already has somewhere to go.
    HandReportsTo(Handle());
    api.oziMapDblClickON(MapDblClickEntry);
}

void TfrmDaylit::DetectZone() {
    const TDetectedZone zone = ZoneFromBias(BaseUtcBiasMinutes());
    zoneOffset_ = zone.Offset;
    zoneList_.Select(ListSelectionFor(zone.Position));
    // The record takes what the list shows, which for a zone beyond the list is nothing,
    // while the offset keeps the detected zone.
    configRecord_.ZoneIndex = zoneList_.Selection();
    // Read after the selection is set, so the stored text and index describe the same entry.
    SetZoneText(configRecord_, AnsiFromWide(zoneList_.Text()));
}

void TfrmDaylit::FormClose() {
    // Nothing is gathered here: the record was brought up to date as the zone and hints changed.
    SaveSettings(configRecord_, exeDir_, Files());
}

void TfrmDaylit::ComboBox1Change() {
    zoneOffset_ =
        ApplyZonePick(configRecord_, zoneList_.Selection(), AnsiFromWide(zoneList_.Text()));
    // The results shown were worked out for the former zone. They are blanked and not
    // recalculated; the times return with the next report or when the calendar closes.
    for (const std::size_t label : ResultLabels) {
        labels_[label].Clear();
    }
}

void TfrmDaylit::MapDblClick(const TPositionReport& report) {
    const auto texts = ReportTexts(report, PickerDate(), zoneOffset_, UserLocaleSeparators());
    if (!texts) {
        // A report that yields no texts leaves both the labels and the last position as they were,
        // so the two still agree.
        return;
    }
    // Kept for DateTimePicker1CloseUp, which works out another day's times for the same place.
    lastLatitude_ = report.Latitude;
    lastLongitude_ = report.Longitude;
    const TPositionTexts& position = texts->Position;
    latitude_.SetText(position.Latitude);
    longitude_.SetText(position.Longitude);
    // The grid zone is text in the ANSI code page, so it is converted here and not by the UTF-8
    // overload.
    gridZone_.SetText(WideFromAnsiCodePage(position.GridZone));
    easting_.SetText(position.Easting);
    northing_.SetText(position.Northing);
    ShowEventTimes(texts->Times);
}

void TfrmDaylit::ShowEventTimes(const TEventTimeTexts& times) {
    // Each time goes to the label at the same index, so TimeLabels must list the labels in the
    // order of the times.
    for (std::size_t i = 0; i < TimeLabels.size(); ++i) {
        labels_[TimeLabels[i]].SetText(times[i]);
    }
}

// Whether or not another day was picked; the five position labels stay as they are. Before
// the first report the stored position is 0, 0, and the times are those of that place.
void TfrmDaylit::DateTimePicker1CloseUp() {
    ShowEventTimes(DayTimeTexts(PickerDate(), zoneOffset_,
                                TGeoPosition{lastLatitude_, lastLongitude_},
                                UserLocaleSeparators().Time));
}

void TfrmDaylit::Hints1Click() {
    const bool checked = ToggleHints(configRecord_, Hints1Checked());
    // Windows does not change the mark on a click, so it is set here to the new state.
    SetHints1Checked(checked);
    if (checked) {
        ShowHints();
    } else {
        HideHints();
    }
}

void TfrmDaylit::Exit1Click() {
    // Sent, not posted as in Close: OnClose has run and the window is gone when this returns, so
    // nothing that needs the window may follow.
    SendMessageW(Handle(), WM_CLOSE, 0, 0);
}

void TfrmDaylit::ShowHints() {
    HideHints(); // never two tools for one control
    for (const std::size_t index : HintedControls) {
        std::wstring text = WideFromUtf8(FormControls[index].Tooltip);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // The first flag says that uId is the control's window handle; the second lets the tooltip
        // watch that control's mouse messages itself, so the message loop need not relay them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(controls_[index]);
        tool.lpszText = text.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TfrmDaylit::HideHints() {
    for (const std::size_t index : HintedControls) {
        // The owner window and uId together name the tool. Removing one that was never added does
        // nothing, which lets ShowHints call this first.
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(controls_[index]);
        SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TfrmDaylit::ShowError(const std::exception& error) {
    const std::wstring text = WideFromUtf8(ErrorBoxText(error.what()));
    const std::wstring title = ProgramTitle(ExecutablePath());
    // Owned by the form, so the box stays above this topmost window and blocks it until answered.
    MessageBoxW(Handle(), text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}

} // namespace daylit
