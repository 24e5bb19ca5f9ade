#pragma once

// While it lives, the message box that Qt shows by itself on Windows when no platform plugin
// starts, just before its fatal message, is refused on this thread: the start's own report
// then says it, in the one box the user sees. Qt shows no such box elsewhere, and there this
// does nothing. Meant to span the creation of the Qt application only, where Qt shows no
// other box.
class QtFailureBoxRefusal {
public:
    QtFailureBoxRefusal();
    ~QtFailureBoxRefusal();
    QtFailureBoxRefusal(const QtFailureBoxRefusal&) = delete;
    QtFailureBoxRefusal& operator=(const QtFailureBoxRefusal&) = delete;

private:
    // Windows' hook, as an opaque handle; none elsewhere.
    [[maybe_unused]] void* hook_ = nullptr;
};
