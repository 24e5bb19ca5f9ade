#include "ErrorBox.h"

#include "AbridgedText.h"

#include <algorithm>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QWidget>
#include <thread>
#include <vector>
#include <windows.h>

namespace {

// While it lives, every other visible window of this thread takes no input. A message box
// disables its owner only, and the application's owner is not the form the user works in.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
        EnumThreadWindows(GetCurrentThreadId(), &DisableOne, reinterpret_cast<LPARAM>(this));
    }
    ~OtherWindowsDisabled() {
        for (HWND window : disabled_) {
            EnableWindow(window, TRUE);
        }
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK DisableOne(HWND window, LPARAM self) {
        auto& disabling = *reinterpret_cast<OtherWindowsDisabled*>(self);
        if (window != disabling.owner_ && IsWindowVisible(window) != 0 &&
            IsWindowEnabled(window) != 0) {
            disabling.disabled_.push_back(window);
            EnableWindow(window, FALSE);
        }
        return TRUE;
    }

    HWND owner_;
    std::vector<HWND> disabled_;
};

// The window that stands for the application: the one at the top of the owner's chain.
HWND ApplicationWindowOf(QWidget* owner) {
    if (owner == nullptr) {
        return nullptr;
    }
    const auto window = reinterpret_cast<HWND>(owner->window()->winId());
    return GetAncestor(window, GA_ROOTOWNER);
}

const wchar_t* Wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// The screen's device context with the system's message font, the box's font, selected:
// for measuring the box's text as the box will lay it out.
class MessageFontMeasure {
public:
    MessageFontMeasure() : screen_(GetDC(nullptr)) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) != 0) {
            font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        }
        previous_ = SelectObject(screen_, font_ != nullptr ? static_cast<HGDIOBJ>(font_)
                                                           : GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW text{};
        if (GetTextMetricsW(screen_, &text) != 0) {
            lineHeight_ = std::max<LONG>(1, text.tmHeight + text.tmExternalLeading);
        }
    }
    ~MessageFontMeasure() {
        SelectObject(screen_, previous_);
        if (font_ != nullptr) {
            DeleteObject(font_);
        }
        ReleaseDC(nullptr, screen_);
    }
    MessageFontMeasure(const MessageFontMeasure&) = delete;
    MessageFontMeasure& operator=(const MessageFontMeasure&) = delete;

    // As the box draws its text (DrawText, which falls back on other fonts for characters
    // the message font lacks): the width of a text on one line, and the height of one
    // wrapped at a width.
    LONG Width(QStringView text) const {
        RECT rect{0, 0, 0, 0};
        Draw(text, rect, DT_SINGLELINE);
        return rect.right - rect.left;
    }
    LONG Height(QStringView text, LONG width) const {
        RECT rect{0, 0, width, 0};
        Draw(text, rect, DT_WORDBREAK | DT_EXPANDTABS);
        return std::max(rect.bottom - rect.top, lineHeight_);
    }
    LONG LineHeight() const { return lineHeight_; }

private:
    void Draw(QStringView text, RECT& rect, UINT format) const {
        DrawTextW(screen_, reinterpret_cast<const wchar_t*>(text.utf16()),
                  static_cast<int>(text.size()), &rect, format | DT_CALCRECT | DT_NOPREFIX);
    }

    HDC screen_;
    HFONT font_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    LONG lineHeight_ = 16;
};

// The room the box's text may take on the owner's monitor: the width a message box wraps
// its text at (Wine's box wraps at about 250 pixels at 96 dots per inch; Windows' own box at
// that or wider), and the height that leaves the box its caption and its button.
struct TextRoom {
    LONG width = 0;
    LONG height = 0;
};

TextRoom RoomNear(HWND owner) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const HDC screen = GetDC(nullptr);
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const LONG wrapWidth = MulDiv(240, dotsPerInch, 96);
    const LONG captionAndButton = MulDiv(160, dotsPerInch, 96);
    return {std::min<LONG>((monitor.rcWork.right - monitor.rcWork.left) / 2, wrapWidth),
            std::max<LONG>(captionAndButton,
                           monitor.rcWork.bottom - monitor.rcWork.top - captionAndButton)};
}

// Windows' box wraps at blanks only and widens itself for a longer word: such words are
// broken where the room ends, between characters.
QString WithLongWordsBroken(const QString& text, const MessageFontMeasure& measure, LONG width) {
    QString broken;
    broken.reserve(text.size());
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    LONG wordWidth = 0;
    for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
        const QStringView character = QStringView(text).sliced(from, to - from);
        if (character == u" " || character == u"\n" || character == u"\t") {
            wordWidth = 0;
        } else {
            const LONG characterWidth = measure.Width(character);
            if (wordWidth > 0 && wordWidth + characterWidth > width) {
                broken += u'\n';
                wordWidth = 0;
            }
            wordWidth += characterWidth;
        }
        broken += character;
        from = to;
    }
    return broken;
}

// A text higher than the room: its first and last lines around one that tells how many are
// left out. Each line counts as high as the box wraps it.
QString WithinHeight(const QString& text, const MessageFontMeasure& measure, TextRoom room) {
    const QStringList lines = text.split(u'\n');
    std::vector<LONG> heights;
    LONG total = 0;
    for (const QString& line : lines) {
        heights.push_back(measure.Height(line, room.width));
        total += heights.back();
    }
    if (total <= room.height) {
        return text;
    }
    const LONG half = (room.height - measure.LineHeight()) / 2;
    qsizetype head = 0;
    for (LONG used = 0; head < lines.size() && used + heights[head] <= half; ++head) {
        used += heights[head];
    }
    qsizetype tail = 0;
    for (LONG used = 0;
         tail < lines.size() - head && used + heights[lines.size() - 1 - tail] <= half; ++tail) {
        used += heights[lines.size() - 1 - tail];
    }
    return (lines.first(head) +
            QStringList{QStringLiteral("\u2026 %1 lines not shown \u2026")
                            .arg(lines.size() - head - tail)} +
            lines.last(tail))
        .join(u'\n');
}

// What Windows' box can show of a text. It ends a text at its first NUL, which is shown as
// the symbol for it instead; it neither scrolls nor breaks a long word, and grows past the
// screen with a text too long or too high, which is cut as Qt's box cuts it and to the
// lines that fit.
QString Shown(const QString& text, HWND owner) {
    QString shown = Abridged(text);
    shown.replace(QChar(u'\0'), QChar(u'\u2400'));
    const MessageFontMeasure measure;
    const TextRoom room = RoomNear(owner);
    return WithinHeight(WithLongWordsBroken(shown, measure, room.width), measure, room);
}

} // namespace

// Windows' own message box. The W form: the texts quote what the user typed and name the
// program's file, which the A form would turn into question marks outside their code page.
void ShowErrorBox(const QString& caption, const QString& text, QWidget* owner) {
    QPointer<QWidget> ownerAfterwards = owner;
    const HWND application = ApplicationWindowOf(owner);
    {
        const OtherWindowsDisabled modal(application);
        const QString shown = Shown(text, application);
        MessageBoxW(application, Wide(shown), Wide(caption), MB_OK | MB_ICONERROR);
    }
    if (ownerAfterwards) {
        ownerAfterwards->activateWindow();
    }
}

bool ShowErrorBoxWithoutQt(const QString& caption, const QString& text) noexcept {
    // The box's own message loop would hand the messages of Qt's windows to Qt; on a thread
    // of its own it has none of them, and this thread waits, running nothing.
    bool shown = false;
    try {
        std::thread box([&] {
            try {
                ShowErrorBox(caption, text, nullptr);
                shown = true;
            } catch (...) {
                // Not shown: the caller says it elsewhere.
            }
        });
        box.join();
    } catch (...) {
        return false;
    }
    return shown;
}
