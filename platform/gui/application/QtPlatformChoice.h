#pragma once

#include <string>
#include <vector>

// The platform plugins asked for in QT_QPA_PLATFORM, in the order Qt tries them: a
// ";"-separated list whose entries may carry ":"-separated arguments, which are left off.
// Empty where none is asked for, and Qt takes its default.
std::vector<std::string> RequestedQtPlatforms();
