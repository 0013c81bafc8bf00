// Loading the host's API library oziapi.dll and finding the two functions Daylit imports.
#pragma once

#include "OziAPIunit.h"

#include <stdexcept>
#include <string>

struct TOziApi {
    TOziFindOzi oziFindOzi;
    TOziMapDblClickON oziMapDblClickON;
};

// Why the library could not be used. what() is the message in UTF-8; Message() is the same
// text in UTF-16 for a message box. It names the library, the folder and, for a missing
// function, the function.
class TOziApiLoadError : public std::runtime_error {
  public:
    explicit TOziApiLoadError(const std::wstring& message);
    const std::wstring& Message() const noexcept { return message_; }

  private:
    std::wstring message_;
};

// Loads "oziapi.dll" from the given folder by its full path, never from the search path
// (a library of that name elsewhere on the path must not be picked up), and looks up
// oziFindOzi and oziMapDblClickON. The folder may end with a path separator or not. The
// library is never unloaded: the callback registered with it must stay valid for the life
// of the process. Throws TOziApiLoadError when the library is not in the folder, cannot be
// loaded, or lacks one of the functions.
TOziApi LoadOziApi(const std::wstring& folder);
