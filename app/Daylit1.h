// The tool's one window, frmDaylit, and the process-wide state its handlers share.
#pragma once

#include "ConfigRecord.h"
#include "FormLayout.h"
#include "PositionDisplay.h"
#include "PositionReport.h"

#include <windows.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// Process-wide state, owned by this unit; all start at zero or empty.
extern double ZoneOffset; // days east of UTC
// The last position the host reported; only the window thread reads or writes them.
extern double LastLatitude;
extern double LastLongitude;
extern std::wstring ExeDir;   // the executable's folder, with its trailing separator
extern TConfigRecord ConfigRecord;

class TfrmDaylit {
  public:
    static bool RegisterWindowClass(HINSTANCE instance);
    // Creates the window, hidden; FormCreate has run when this returns. nullptr when the
    // system could not create it.
    static TfrmDaylit* Create(HINSTANCE instance);

    // Closes the window as soon as its messages run, through FormClose, as the user would.
    void Close();
    // True once Close was asked for: a window closed by its own start-up is never shown.
    bool CloseRequested() const { return closeRequested_; }

    TfrmDaylit(const TfrmDaylit&) = delete;
    TfrmDaylit& operator=(const TfrmDaylit&) = delete;
    ~TfrmDaylit();

    HWND Handle() const { return handle_; }
    HWND Control(std::size_t index) const { return controls_[index]; }

    // Writes a label (index from ControlIndex("Label4") and the like); a label that sizes
    // itself to its text follows the new text.
    void SetLabelText(std::size_t index, std::wstring_view text);
    void SetLabelText(std::size_t index, std::string_view utf8Text);

    void FormCreate();
    void FormClose();
    void ComboBox1Change();
    void Hints1Click();
    void Exit1Click();
    void ShowHints();
    void HideHints();
    void DetectZone();
    void MapDblClick(const TPositionReport& report);
    void ShowEventTimes(const TEventTimeTexts& times);
    void DateTimePicker1CloseUp();

  private:
    TfrmDaylit() = default;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCreate();
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnClose();
    LRESULT OnEndSession(bool ending);
    LRESULT OnDestroy();
    LRESULT OnSize();
    LRESULT OnScroll(int bar, int request);
    LRESULT OnMouseWheel(int delta);
    LRESULT OnNotify(const NMHDR& notification);
    LRESULT OnPositionReport(const TPositionReport& report);
    LRESULT OnReportFailure(const char* message);
    LRESULT OnShowReportFailures();

    bool CreateControls();
    HFONT FontFor(int pixels, bool bold);
    void SetPickerToToday();
    bool Hints1Checked() const;
    void SetHints1Checked(bool checked);
    int SelectedZone() const;
    std::chrono::year_month_day PickerDate() const;
    void ConnectToHost();

    // Runs a handler as the window framework would: an error it raises is shown in an
    // error box and ends that handler only.
    template <typename Handler> void Run(Handler handler);
    void ShowError(const std::exception& error);

    void UpdateScrollBars();
    void SetScrollBar(int bar, int content, int page);
    void ScrollTo(int x, int y);

    HWND handle_ = nullptr;
    HMENU menu_ = nullptr;
    HWND tooltip_ = nullptr;
    std::array<HWND, FormControls.size()> controls_{};
    std::map<std::pair<int, bool>, HFONT> fonts_;
    UINT hints1CheckedQuery_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
    bool updatingScrollBars_ = false;
    bool closeRequested_ = false;
    // Failures of the host link waiting to be shown, so that the library's thread that
    // reported them need not wait for the user to dismiss a box.
    std::vector<std::wstring> pendingReportFailures_;
};

extern TfrmDaylit* frmDaylit;

} // namespace daylit
