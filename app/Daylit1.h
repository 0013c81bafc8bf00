// The tool's one window, frmDaylit: its controls, its state and its handlers.
#pragma once

#include "ConfigRecord.h"
#include "Controls_win.h"
#include "FormLayout.h"
#include "PositionDisplay.h"
#include "PositionReport.h"
#include "ScrollArea_win.h"
#include "Window_win.h"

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

// A label of the window: setting its text resizes a label that sizes itself to its text,
// and the window's scroll bars follow.
class TFormLabel {
  public:
    void Bind(TControl control, const TControlLayout& layout, HFONT font, TScrollArea& scroll);

    void SetText(std::wstring_view text) const;
    void SetText(std::string_view utf8Text) const;
    void Clear() const { SetText(std::wstring_view()); }

  private:
    TControl control_;
    const TControlLayout* layout_ = nullptr;
    HFONT font_ = nullptr;
    TScrollArea* scroll_ = nullptr;
};

class TfrmDaylit : public TWindow<TfrmDaylit> {
  public:
    static bool RegisterWindowClass(HINSTANCE instance);
    // Creates the window, hidden; FormCreate has run when this returns. nullptr when the
    // system could not create it. The window lives as long as the process, since the host
    // library may still call in while the process ends.
    static TfrmDaylit* Create(HINSTANCE instance);

    // Closes the window as soon as its messages run, through FormClose, as the user would.
    void Close();
    // True once Close was asked for: a window closed by its own start-up is never shown.
    bool CloseRequested() const { return closeRequested_; }

    ~TfrmDaylit();

  private:
    friend class TWindow<TfrmDaylit>;
    TfrmDaylit() = default;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The window's own logic.
    void FormCreate();
    void FormClose();
    void ComboBox1Change();
    void Hints1Click();
    void Exit1Click();
    void ShowHints();
    void HideHints();
    void DetectZone();
    void ConnectToHost();
    void MapDblClick(const TPositionReport& report);
    void ShowEventTimes(const TEventTimeTexts& times);
    void DateTimePicker1CloseUp();

    // Messages.
    LRESULT OnCreate();
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnClose();
    LRESULT OnEndSession(bool ending);
    LRESULT OnDestroy();
    LRESULT OnSize();
    LRESULT OnScroll(int bar, int request);
    LRESULT OnMouseWheel(int delta);
    LRESULT OnNotify(const NMHDR& notification);
    LRESULT OnPositionReport();
    LRESULT OnReportFailure();
    LRESULT OnShowReportFailures();

    bool CreateControls();
    HFONT FontFor(TControlFont font);
    void SetPickerToToday();
    bool Hints1Checked() const;
    void SetHints1Checked(bool checked);
    std::chrono::year_month_day PickerDate() const;

    // Runs a handler as the window framework would: an error it raises is shown in an
    // error box and ends that handler only.
    template <typename Handler> void Run(Handler handler);
    void ShowError(const std::exception& error);

    // What the window works with.
    double zoneOffset_ = 0.0; // days east of UTC
    // The last position the host reported.
    double lastLatitude_ = 0.0;
    double lastLongitude_ = 0.0;
    std::wstring exeDir_; // the executable's folder, with its trailing separator
    TConfigRecord configRecord_{};

    // Its parts.
    HMENU menu_ = nullptr;
    HWND tooltip_ = nullptr;
    std::array<HWND, FormControls.size()> controls_{};
    std::map<TControlFont, HFONT> fonts_;
    TScrollArea scroll_;
    TComboBox zoneList_;
    TDatePicker datePicker_;
    std::array<TFormLabel, FormControls.size()> labels_{}; // bound for the labels only
    const TFormLabel& latitude_ = labels_[ControlIndex("Latitude")];
    const TFormLabel& longitude_ = labels_[ControlIndex("Longitude")];
    const TFormLabel& gridZone_ = labels_[ControlIndex("GridZone")];
    const TFormLabel& easting_ = labels_[ControlIndex("Easting")];
    const TFormLabel& northing_ = labels_[ControlIndex("Northing")];

    UINT hints1CheckedQuery_ = 0;
    bool closeRequested_ = false;
    // Failures of the host link waiting to be shown, so that the library's thread that
    // reported them need not wait for the user to dismiss a box.
    std::vector<std::wstring> pendingReportFailures_;
};

} // namespace daylit
