// A window whose messages go to an object: the object is handed to CreateWindowExW as the
// creation parameter, kept with the window from WM_NCCREATE on and forgotten at
// WM_NCDESTROY. The class that derives answers
//     LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
// with a switch of one line per message, each calling a named handler.
#pragma once

#include <windows.h>

namespace daylit {

template <typename TDerived> class TWindow {
  public:
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    HWND Handle() const { return handle_; }

  protected:
    TWindow() = default;
    ~TWindow() = default;

    // Registers the class with this window's procedure; the other fields are the caller's.
    static bool RegisterWindowClass(WNDCLASSEXW windowClass) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WindowProc;
        return RegisterClassExW(&windowClass) != 0;
    }

    // Creates the window for this object; its WM_CREATE has run when this returns.
    HWND CreateWindowFor(DWORD exStyle, const wchar_t* className, const wchar_t* caption,
                         DWORD style, int left, int top, int width, int height, HWND parent,
                         HMENU menu, HINSTANCE instance) {
        return CreateWindowExW(exStyle, className, caption, style, left, top, width, height, parent,
                               menu, instance, static_cast<TDerived*>(this));
    }

    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(handle_, message, wParam, lParam);
    }

    HINSTANCE Instance() const {
        return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(handle_, GWLP_HINSTANCE));
    }

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<TDerived*>(
                reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->handle_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<TDerived*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self == nullptr) {
            return DefWindowProcW(window, message, wParam, lParam);
        }
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            self->handle_ = nullptr;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        return self->HandleMessage(message, wParam, lParam);
    }

    HWND handle_ = nullptr;
};

} // namespace daylit
