#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

// A private X server on a display number it picks itself, for as long as the object lives.
class XvfbServer {
public:
    XvfbServer();
    const std::string& Display() const { return display_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};
