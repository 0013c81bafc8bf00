// The settings file's operations on Windows files.
#pragma once

#include "FileLayer.h"

namespace daylit {

class TWin32FileLayer : public TFileLayer {
  public:
    bool FileExists(const std::wstring& path) override;
    std::unique_ptr<TOpenFile> Open(const std::wstring& path, TOpenMode mode) override;
};

} // namespace daylit
