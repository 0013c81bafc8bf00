/*
 * Tells which standard icon a message box shows by comparing pixels. It finds the box's icon
 * control, copies that part of the screen, then draws each standard icon at the same size on the
 * same background and picks the one with the fewest differing pixels. Since the screen itself is
 * read, the box must be uncovered while this runs. The answer is "none" without a usable icon
 * control and "unknown" when no candidate comes close enough.
 */
#include "MessageBoxIcon.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct TBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// Runs draw on a 32-bit top-down bitmap of the given size and returns its pixels.
template <typename Draw> TBitmap Render(int width, int height, Draw draw) {
    TBitmap result{width, height, {}};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, so the first pixel is the top left
    // corner.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    draw(memory, screen);
    // GDI may batch its drawing; without the flush the bits could be read before it is done.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // At 32 bits a pixel the rows have no padding, so they copy as one block. The copy has to come
    // before DeleteObject, which frees the bits.
    result.Pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return result;
}

// Compares the three colour bytes, each allowed to be up to 24 apart, and leaves out the top byte,
// which carries no colour in a BI_RGB bitmap.
bool Close(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 24) {
            return false;
        }
    }
    return true;
}

HWND IconControl(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        // Text labels are of class Static too; only the style tells the icon apart.
        if (lstrcmpiW(className, L"Static") == 0 &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

std::string MessageBoxIcon(HWND box) {
    const HWND control = IconControl(box);
    RECT bounds{};
    if (control == nullptr || !IsWindowVisible(control) || !GetWindowRect(control, &bounds) ||
        bounds.right - bounds.left < 8 || bounds.bottom - bounds.top < 8) {
        return "none";
    }
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const TBitmap shown = Render(width, height, [&](HDC memory, HDC screen) {
        BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
    });
    // Every standard icon leaves its corners transparent.
    const std::uint32_t background = shown.Pixels.front();

    const struct {
        const wchar_t* Icon;
        const char* Name;
    } candidates[] = {{IDI_HAND, "stop"},
                      {IDI_EXCLAMATION, "warning"},
                      {IDI_ASTERISK, "information"},
                      {IDI_QUESTION, "question"}};
    const char* best = "unknown";
    // For 32 by 32 pixels this is 1024 / 20 + 1 = 52, and as a candidate must stay below it, 51
    // may differ.
    std::size_t fewestDifferences = shown.Pixels.size() / 20 + 1; // at most 5 % may differ
    for (const auto& candidate : candidates) {
        const HICON icon = LoadIconW(nullptr, candidate.Icon);
        const TBitmap drawn = Render(width, height, [&](HDC memory, HDC) {
            // The pixel holds red in its third byte and COLORREF in its lowest, so the channels
            // are taken apart and put together again.
            const HBRUSH brush = CreateSolidBrush(
                RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF));
            RECT all{0, 0, width, height};
            FillRect(memory, &all, brush);
            DeleteObject(brush);
            DrawIconEx(memory, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
        });
        std::size_t differences = 0;
        for (std::size_t i = 0; i < shown.Pixels.size(); ++i) {
            differences += Close(shown.Pixels[i], drawn.Pixels[i]) ? 0 : 1;
        }
        // Lowers the bar with each better match; on a tie the earlier candidate stays.
        if (differences < fewestDifferences) {
            fewestDifferences = differences;
            best = candidate.Name;
        }
    }
    return best;
}
