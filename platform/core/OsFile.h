#pragma once

// Placeholder: the OS file interface (RAII handle, opens, write, close in Windows error codes).
struct OsFile {};
