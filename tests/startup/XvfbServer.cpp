#include "XvfbServer.h"

#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Both ends closed on every path.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        if (pipe(ends) != 0) {
            throw std::runtime_error("pipe failed");
        }
        read = ends[0];
        write = ends[1];
    }
    ~Pipe() {
        CloseWrite();
        close(read);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void CloseWrite() {
        if (write >= 0) {
            close(write);
            write = -1;
        }
    }
};

} // namespace

XvfbServer::XvfbServer() {
    Pipe ready;
    // Xvfb writes the display number it took to -displayfd once it accepts clients. Without
    // -noreset it resets when its last client leaves and refuses clients meanwhile: a
    // program's display probe would be that last client before the program connects.
    server_ = std::make_unique<ChildProcess>(ChildProcess::Options{
        .arguments = {XVFB_PROGRAM, "-displayfd", std::to_string(ready.write), "-nolisten", "tcp",
                      "-noreset", "-screen", "0", "1280x800x24"},
        .standardError = "/dev/null",
        .keepOpenDescriptor = ready.write,
    });
    ready.CloseWrite();

    std::string number;
    pollfd wait{ready.read, POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
        if (poll(&wait, 1, 15000) <= 0) {
            throw std::runtime_error("Xvfb did not start within 15 s");
        }
        char chunk[16];
        const ssize_t got = read(ready.read, chunk, sizeof chunk);
        if (got <= 0) {
            throw std::runtime_error("Xvfb ended before it took a display");
        }
        number.append(chunk, static_cast<std::size_t>(got));
    }
    display_ = ":" + number.substr(0, number.find('\n'));
}
