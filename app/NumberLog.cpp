#include "NumberLog.h"

#include "Exceptions.h"

TextFile LogFile = [] {
    TextFile file;
    AssignFile(file, "feb.txt");
    return file;
}();

void AppendTermToLog(Term Value) {
    // Only a missing log is created: one that exists but will not open is reported, never
    // replaced by an empty file.
    if (const std::uint32_t code = Append(LogFile); IsFileNotFound(code)) {
        Rewrite(LogFile);
    } else if (code != 0) {
        throw EInOutError(code);
    }
    WriteLn(LogFile, Value);
    CloseFile(LogFile);
}
