#include "ErrorBox.h"

#include "AbridgedText.h"
#include "CaptionWidth.h"
#include "WindowFrame.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The room a message may take on the box's screen: the width at which a message box wraps
// its text, and half the screen's height, which leaves the box room for its button.
struct TextRoom {
    int width = 0;
    int height = 0;
};

TextRoom RoomOn(const QScreen& screen) {
    const QRect available = screen.availableGeometry();
    return {std::min(available.width() / 2, 500), available.height() / 2};
}

// Whether the box's own label can show the text: it wraps at blanks only, so a word wider
// than the room would widen the box, and it never scrolls.
bool FitsLabel(const QString& text, const QFont& font, TextRoom room) {
    if (text.size() > abridgedAbove) {
        return false;
    }
    const QRect wrapped =
        QFontMetrics(font).boundingRect(QRect(0, 0, room.width, 0), Qt::TextWordWrap, text);
    return wrapped.width() <= room.width && wrapped.height() <= room.height;
}

// Puts a read-only area in the place of the box's label, as wide and as high as its text
// within the room, scrolling where the text is higher than the room. The label stays,
// hidden, with the whole message, so that the box's text() stays exact.
void ShowInArea(QMessageBox& box, QLabel& label, TextRoom room) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const int index = grid != nullptr ? grid->indexOf(&label) : -1;
    if (index < 0) {
        return;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);

    auto* area = new QTextEdit(&box);
    area->setReadOnly(true);
    area->setAcceptRichText(false);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The OK button keeps the focus, so that Enter and Space still close the box.
    area->setFocusPolicy(Qt::ClickFocus);
    area->setFont(label.font());
    area->setPlainText(Abridged(label.text()));

    area->document()->setDocumentMargin(0);
    // Wrapped at the room's width whatever the area's size, so that the text can be
    // measured before the area is sized to it.
    area->setLineWrapMode(QTextEdit::FixedPixelWidth);
    area->setLineWrapColumnOrWidth(room.width);
    // size() lays the text out; only then is its widest line known.
    const int textHeight = static_cast<int>(std::ceil(area->document()->size().height()));
    const int textWidth =
        std::min(room.width, static_cast<int>(std::ceil(area->document()->idealWidth())) + 1);
    area->setLineWrapColumnOrWidth(textWidth);
    if (textHeight <= room.height) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setFixedSize(textWidth, textHeight);
    } else {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setFixedSize(textWidth + area->verticalScrollBar()->sizeHint().width(), room.height);
    }
    label.hide();
    grid->addWidget(area, row, column, rowSpan, columnSpan);
}

// A message too wide or too high for the box's label goes into an area that fits the
// screen; every other message looks as in any message box. The label is Qt's own,
// qt_msgbox_label in Qt 6.4 (HostileTextTest says so should that change).
void FitOnScreen(QMessageBox& box, const QWidget* owner) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (label == nullptr || screen == nullptr) {
        return;
    }
    const TextRoom room = RoomOn(*screen);
    if (!FitsLabel(label->text(), label->font(), room)) {
        ShowInArea(box, *label, room);
    }
}

// Centring over the owner keeps the box on the screen only as far as its frame was
// guessed right; once it is shown the frame is known, and the box is moved fully onto it.
void KeepOnScreen(QWidget& box) {
    const QScreen* screen = box.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    QRect frame = box.frameGeometry();
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    if (frame.topLeft() != box.frameGeometry().topLeft()) {
        box.move(frame.topLeft());
    }
}

// Makes the box at least as wide as its caption needs in the title bar, up to the screen's
// width. The box has no frame before it is shown: its owner's, which the same window manager
// drew, tells the title bar's height. The width goes to the row of buttons, which spans the
// box, so that the box keeps it whenever it sizes itself to its text.
void WidenForCaption(QMessageBox& box, const QWidget* owner) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (buttons == nullptr || box.layout() == nullptr) {
        return;
    }
    const std::optional<QMargins> frame = owner != nullptr && owner->windowHandle() != nullptr
                                              ? KnownFrame(*owner->windowHandle())
                                              : std::nullopt;
    // Never less than the style's: a frame may have no title bar at all (offscreen), or
    // not be known yet.
    const int titleBar =
        std::max(frame ? frame->top() : 0,
                 box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box));
    const int sides = frame ? frame->left() + frame->right() : 0;
    int wanted = OuterWidthForWholeCaption(box.windowTitle(), box.font(), titleBar) - sides;
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        wanted = std::min(wanted, screen->availableGeometry().width() - sides);
    }
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(wanted - margins.left() - margins.right());
}

} // namespace

void ShowErrorBox(const QString& caption, const QString& text, QWidget* owner) {
    QPointer<QWidget> ownerAfterwards = owner;
    QMessageBox box(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, owner);
    // Messages quote what the user typed; none of it is markup. Plain before the text is
    // set, so that no message is ever parsed as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowModality(Qt::ApplicationModal);
    FitOnScreen(box, owner);
    WidenForCaption(box, owner);
    // Fires once the box's own loop runs, which is after the box is shown.
    QTimer shown;
    shown.setSingleShot(true);
    QObject::connect(&shown, &QTimer::timeout, &box, [&box] { KeepOnScreen(box); });
    shown.start(0);
    box.exec();
    if (ownerAfterwards) {
        ownerAfterwards->activateWindow();
    }
}

bool ShowErrorBoxWithoutQt(const QString& /*caption*/, const QString& /*text*/) noexcept {
    // Qt's box needs the Qt that has just failed.
    return false;
}
