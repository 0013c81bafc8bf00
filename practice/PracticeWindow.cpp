/*
 * Shows a world map with a status line below it and sends the point of a double-click as a report.
 * CreatePracticeWindow registers both window classes and creates the host window, whose WM_CREATE
 * handler makes the map and the status line as its children; WM_SIZE then lays them out. In the
 * map, a mouse position goes through ReportAt to become a report, which a move only describes and
 * a double-click also sends. Both write to the status line, which the host owns and the map
 * reaches by pointer.
 */
#include "PracticeWindow.h"

#include "Controls_win.h"
#include "MapGrid.h"
#include "PracticeNames.h"
#include "PracticeReport.h"
#include "ReportSender.h"
#include "WideText.h"
#include "Window_win.h"
#include "WorldOutline.h"

#include <exception>
#include <string>
#include <vector>

namespace daylit {
namespace {

constexpr int StatusControlId = 1;
constexpr int StatusHeight = 22;
// Twice as wide as high, like the 360 by 180 degrees shown, so the map starts at two pixels per
// degree both ways.
constexpr int InitialMapWidth = 720;
constexpr int InitialMapHeight = 360;

const COLORREF SeaColour = RGB(205, 226, 243);
const COLORREF LandColour = RGB(226, 236, 205);
const COLORREF CoastColour = RGB(140, 160, 120);
const COLORREF GridColour = RGB(160, 185, 210);
const COLORREF AxisColour = RGB(90, 120, 160);

// Longitude and latitude scale linearly to the client area, with north at the top. On a 720 by 360
// map, 45 north 90 east gives x = 270 / 360 * 720 = 540 and y = 45 / 180 * 360 = 90.
POINT ToClient(double latitude, double longitude, int width, int height) {
    return {static_cast<LONG>((longitude + 180.0) / 360.0 * width),
            static_cast<LONG>((90.0 - latitude) / 180.0 * height)};
}

void DrawGrid(HDC dc, int width, int height) {
    const HPEN gridPen = CreatePen(PS_SOLID, 1, GridColour);
    const HPEN axisPen = CreatePen(PS_SOLID, 1, AxisColour);
    for (int longitude = -180; longitude <= 180; longitude += 15) {
        SelectObject(dc, longitude == 0 ? axisPen : gridPen);
        const POINT top = ToClient(90.0, longitude, width, height);
        MoveToEx(dc, top.x, 0, nullptr);
        LineTo(dc, top.x, height);
    }
    // The poles are left out, as they fall on the upper and lower edges of the map.
    for (int latitude = -75; latitude <= 75; latitude += 15) {
        SelectObject(dc, latitude == 0 ? axisPen : gridPen);
        const POINT left = ToClient(latitude, -180.0, width, height);
        MoveToEx(dc, 0, left.y, nullptr);
        LineTo(dc, width, left.y);
    }
    // A pen must not be deleted while a device context has it selected, so a stock pen takes its
    // place first.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(gridPen);
    DeleteObject(axisPen);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, AxisColour);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // These labels run along the equator, each set slightly right of and below its crossing so
    // that the lines do not run through the text. Longitude 0 gets a plain "0" without a letter.
    for (int longitude = -150; longitude <= 150; longitude += 30) {
        const POINT at = ToClient(0.0, longitude, width, height);
        const std::wstring label =
            std::to_wstring(longitude < 0 ? -longitude : longitude) + (longitude < 0   ? L"W"
                                                                       : longitude > 0 ? L"E"
                                                                                       : L"");
        TextOutW(dc, at.x + 2, at.y + 1, label.c_str(), static_cast<int>(label.size()));
    }
    for (int latitude = -60; latitude <= 60; latitude += 30) {
        // The equator's row already holds the longitude labels.
        if (latitude == 0) {
            continue;
        }
        const POINT at = ToClient(latitude, -180.0, width, height);
        const std::wstring label =
            std::to_wstring(latitude < 0 ? -latitude : latitude) + (latitude < 0 ? L"S" : L"N");
        TextOutW(dc, 2, at.y + 1, label.c_str(), static_cast<int>(label.size()));
    }
}

void DrawLand(HDC dc, int width, int height) {
    const HBRUSH landBrush = CreateSolidBrush(LandColour);
    const HPEN coastPen = CreatePen(PS_SOLID, 1, CoastColour);
    SelectObject(dc, landBrush);
    SelectObject(dc, coastPen);
    // One vector serves every outline, so its memory is reused from one to the next.
    std::vector<POINT> points;
    for (const auto outline : WorldOutlines()) {
        points.clear();
        for (const TOutlinePoint& point : outline) {
            points.push_back(ToClient(point.Latitude, point.Longitude, width, height));
        }
        // Polygon joins the last point to the first and fills the shape with the selected brush,
        // so an outline need not repeat its starting point.
        Polygon(dc, points.data(), static_cast<int>(points.size()));
    }
    // Frees the pen and brush from the device context, so that they can be deleted.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(landBrush);
    DeleteObject(coastPen);
}

void PaintMap(HWND map) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even when there is nothing to draw: they mark the window as
    // painted, and without them Windows would keep sending WM_PAINT.
    const HDC windowDc = BeginPaint(map, &paint);
    RECT client;
    GetClientRect(map, &client);
    const int width = client.right;
    const int height = client.bottom;
    if (width > 0 && height > 0) {
        // Drawn off screen first, so that resizing does not flicker.
        const HDC dc = CreateCompatibleDC(windowDc);
        // Made to match the window's device context, because a new memory context holds a
        // monochrome bitmap and one made to match that would lose the colours.
        const HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
        const HGDIOBJ previous = SelectObject(dc, bitmap);
        const HBRUSH sea = CreateSolidBrush(SeaColour);
        FillRect(dc, &client, sea);
        DeleteObject(sea);
        // Land goes over the sea and the grid over both; in another order the filled shapes would
        // hide the lines.
        DrawLand(dc, width, height);
        DrawGrid(dc, width, height);
        BitBlt(windowDc, 0, 0, width, height, dc, 0, 0, SRCCOPY);
        // The bitmap has to leave the device context before it can be deleted.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    EndPaint(map, &paint);
}

// The map: a double-click reports its point to every registered Daylit, and the status line
// says what the pointer is over and what became of the last report.
class TPracticeMap : public TWindow<TPracticeMap> {
  public:
    static bool Register(HINSTANCE instance) {
        WNDCLASSEXW map{};
        // Without this style Windows sends no WM_LBUTTONDBLCLK, and a double-click would arrive as
        // two plain clicks.
        map.style = CS_DBLCLKS;
        map.hInstance = instance;
        map.hCursor = LoadCursorW(nullptr, IDC_CROSS);
        map.lpszClassName = PracticeMapWindowClass;
        return RegisterWindowClass(map);
    }

    void Create(HWND host, HINSTANCE instance, const TControl& status) {
        // Only the address is kept, so the control must outlive its use here. It is stored before
        // the window exists, so no message can find it null.
        status_ = &status;
        CreateWindowFor(0, PracticeMapWindowClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, host,
                        nullptr, instance);
    }

  private:
    friend class TWindow<TPracticeMap>;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_PAINT:
            return OnPaint();
        case WM_ERASEBKGND:
            // Claims the background is erased: PaintMap covers the whole client area, and erasing
            // it first would only flicker.
            return 1;
        case WM_SIZE:
            return OnSize();
        case WM_MOUSEMOVE:
            return OnMouseMove(lParam);
        case WM_LBUTTONDBLCLK:
            return OnDoubleClick(lParam);
        default:
            return DefaultHandling(message, wParam, lParam);
        }
    }

    LRESULT OnPaint() {
        PaintMap(Handle());
        return 0;
    }

    LRESULT OnSize() {
        // The map scales with the window, so all of it is redrawn and not just the newly uncovered
        // strip.
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    }

    LRESULT OnDoubleClick(LPARAM position) {
        try {
            const TPracticeReport report = ReportAt(position);
            const TSendOutcome outcome = SendReportToClients(report, GetParent(Handle()));
            SetStatus(DescribeReport(report) + ": " + DescribeOutcome(outcome));
        } catch (const std::exception& error) {
            SetStatus(std::string("not sent: ") + error.what());
        }
        return 0;
    }

    LRESULT OnMouseMove(LPARAM position) {
        try {
            // Overwrites the outcome of the last report, which therefore stays readable only until
            // the pointer moves again.
            SetStatus(DescribeReport(ReportAt(position)) + "  (double-click to send)");
        } catch (const std::exception& error) {
            SetStatus(error.what());
        }
        return 0;
    }

    TPracticeReport ReportAt(LPARAM position) const {
        RECT client;
        GetClientRect(Handle(), &client);
        // The casts to short keep the sign of the packed coordinates: a word of 65535 means -1, a
        // point just left of or above the map.
        const TPixel pixel{static_cast<short>(LOWORD(position)),
                           static_cast<short>(HIWORD(position))};
        const TGeoPoint point = PixelToGeo(pixel, client.right, client.bottom);
        return MapClickReport(point.Latitude, point.Longitude);
    }

    void SetStatus(const std::string& text) const {
        // The converted string is a temporary that lives until SetText returns, long enough for
        // the view of it.
        status_->SetText(std::wstring_view(WideFromAnsiCodePage(text)));
    }

    const TControl* status_ = nullptr;
};

// The practice host's main window: the map above, the status line below.
class TPracticeHost : public TWindow<TPracticeHost> {
  public:
    static bool Register(HINSTANCE instance) {
        WNDCLASSEXW host{};
        host.hInstance = instance;
        host.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        host.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        host.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        host.lpszClassName = PracticeHostWindowClass;
        // The map's class is needed as well before the host window is created, because the map is
        // made while that creation is still running.
        return RegisterWindowClass(host) && TPracticeMap::Register(instance);
    }

    HWND Create(HINSTANCE instance, int showCommand) {
        const DWORD style = WS_OVERLAPPEDWINDOW;
        RECT frame{0, 0, InitialMapWidth, InitialMapHeight + StatusHeight};
        // Grows the wanted client area of 720 by 382 by the borders and the title bar. Left and
        // top turn negative in doing so, hence the subtractions below.
        AdjustWindowRect(&frame, style, FALSE);
        const HWND host = CreateWindowFor(0, PracticeHostWindowClass,
                                          L"Daylit practice host (stand-in for OziExplorer)", style,
                                          CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                          frame.bottom - frame.top, nullptr, nullptr, instance);
        if (host != nullptr) {
            ShowWindow(host, showCommand);
            UpdateWindow(host);
        }
        return host;
    }

  private:
    friend class TWindow<TPracticeHost>;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_CREATE:
            return OnCreate();
        case WM_SIZE:
            return OnSize(LOWORD(lParam), HIWORD(lParam));
        case WM_DESTROY:
            return OnDestroy();
        default:
            return DefaultHandling(message, wParam, lParam);
        }
    }

    LRESULT OnCreate() {
        const HINSTANCE instance = Instance();
        // The map gets the address of status_ before that control is created; the assignment below
        // fills the same object, so the pointer stays right.
        map_.Create(Handle(), instance, status_);
        status_ = TControl(CreateWindowExW(
            0, L"STATIC", L"Double-click the map to send its point to Daylit.",
            WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, 0, 0, 0, 0, Handle(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(StatusControlId)), instance, nullptr));
        status_.SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        return 0;
    }

    LRESULT OnSize(int width, int height) {
        // A client height of 382 leaves 360 for the map. At 22 or less, as when minimised, the
        // map's height is 0 and never negative.
        const int mapHeight = height > StatusHeight ? height - StatusHeight : 0;
        MoveWindow(map_.Handle(), 0, 0, width, mapHeight, TRUE);
        status_.MoveTo(4, mapHeight, width - 4, StatusHeight);
        return 0;
    }

    LRESULT OnDestroy() {
        // Makes GetMessageW return 0, which ends the program's message loop.
        PostQuitMessage(0);
        return 0;
    }

    TPracticeMap map_;
    TControl status_;
};

} // namespace

// Returns null when a class cannot be registered or the window cannot be created; the caller then
// reports the failure and must not enter its message loop.
HWND CreatePracticeWindow(HINSTANCE instance, int showCommand) {
    // The window lives until the message loop ends, and so does the program.
    static TPracticeHost host;
    if (!TPracticeHost::Register(instance)) {
        return nullptr;
    }
    return host.Create(instance, showCommand);
}

} // namespace daylit
