/*
 * Finds, inspects and closes windows on an X display through XCB requests over one connection,
 * which the constructor opens and the object owns. WaitForWindow polls the root's children and
 * filters them through IsViewable and then Title, which reads its text through Property. A query
 * that gets no reply gives an empty or negative result instead of throwing, so a window destroyed
 * between two requests is just passed over.
 */
#include "X11Windows.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB hands out replies that the caller must release with free. A null reply needs no special
// case, because unique_ptr does not call its deleter on null.
template <class Reply> ReplyPtr<Reply> Owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

} // namespace

X11Windows::X11Windows(const std::string& display)
    : connection_(xcb_connect(display.c_str(), nullptr), &xcb_disconnect) {
    // xcb_connect returns a non-null connection object even on failure, so the error has to be
    // asked for. connection_ is already built here, so the throw still disconnects it.
    if (xcb_connection_has_error(connection_.get()) != 0) {
        throw std::runtime_error("cannot connect to X display " + display);
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
}

xcb_atom_t X11Windows::Atom(const std::string& name) {
    // The 0 is only_if_exists: a name the server does not know yet gets a new atom, so
    // XCB_ATOM_NONE comes back only when the request itself fails.
    const auto reply = Owned(xcb_intern_atom_reply(
        connection_.get(),
        xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(name.size()),
                        name.c_str()),
        nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

std::string X11Windows::Property(xcb_window_t window, const std::string& name) {
    // The length limit counts 4-byte units, so 1 << 20 allows up to 4 MiB.
    const auto reply =
        Owned(xcb_get_property_reply(connection_.get(),
                                     xcb_get_property(connection_.get(), 0, window, Atom(name),
                                                      XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
                                     nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE) {
        return {};
    }
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    // The value carries no terminating null, so its length must be passed.
    return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

std::optional<std::string> X11Windows::Title(xcb_window_t window) {
    std::string title = Property(window, "_NET_WM_NAME");
    if (title.empty()) {
        title = Property(window, "WM_NAME");
    }
    if (title.empty()) {
        return std::nullopt;
    }
    return title;
}

bool X11Windows::IsViewable(xcb_window_t window) {
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        connection_.get(), xcb_get_window_attributes(connection_.get(), window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<xcb_window_t> X11Windows::WaitForWindow(const std::string& title,
                                                      std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The deadline is tested after a look, so a zero timeout still searches once.
    do {
        const auto tree = Owned(xcb_query_tree_reply(
            connection_.get(), xcb_query_tree(connection_.get(), root_), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            const int count = xcb_query_tree_children_length(tree.get());
            for (int i = 0; i < count; ++i) {
                // A window without a title gives nullopt, which equals no string, not even an
                // empty one.
                if (IsViewable(children[i]) && Title(children[i]) == title) {
                    return children[i];
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

void X11Windows::SendDeleteWindow(xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(connection_.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // Nothing here waits for a reply, so without the flush the event could stay in XCB's output
    // buffer.
    xcb_flush(connection_.get());
}
