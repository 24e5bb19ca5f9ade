#include "Form.h"

#include "Application.h"
#include "BitBtn.h"
#include "Edit.h"
#include "Exceptions.h"
#include "Label.h"
#include "QtText.h"
#include "StandInFaces.h"
#include "WindowFrame.h"

#include <cmath>
#include <optional>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QVariant>
#include <QWindow>

namespace {

// The stand-ins of the layout's face are looked up once among the installed families, so
// that no font the window resolves goes through Qt's own substitution.
QString InstalledFace(const QString& face) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : StandInFaces(face)) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            return candidate;
        }
    }
    return face;
}

[[noreturn]] void RaiseLayoutError(const QObject& control, const QString& what) {
    throw Exception(FromQString(control.objectName() + QStringLiteral(": ") + what));
}

QVariant RequiredProperty(const QObject& object, const char* name) {
    QVariant value = object.property(name);
    if (!value.isValid()) {
        RaiseLayoutError(object, QStringLiteral("the layout gives no ") + QLatin1String(name));
    }
    return value;
}

int RequiredInt(const QObject& object, const char* name) {
    bool ok = false;
    const int value = RequiredProperty(object, name).toInt(&ok);
    if (!ok) {
        RaiseLayoutError(object, QLatin1String(name) + QStringLiteral(" is not a number"));
    }
    return value;
}

// The density a window placed at place is shown at: its screen's, times the factor asked
// for beyond it; nullopt without a screen.
std::optional<double> PixelsPerInchAt(QPoint place) {
    const QScreen* screen = QGuiApplication::screenAt(place);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return std::nullopt;
    }
    return screen->logicalDotsPerInch() * (Application != nullptr ? Application->ScaleFactor() : 1);
}

template <class Event>
const Event& LookUpHandler(const QObject& control, const char* event, const QString& name,
                           const TForm::HandlerTable& handlers) {
    const auto found = handlers.find(name.toStdString());
    if (found == handlers.end()) {
        RaiseLayoutError(control, QStringLiteral("the form has no handler ") + name + " for " +
                                      QLatin1String(event));
    }
    const Event* handler = std::get_if<Event>(&found->second);
    if (handler == nullptr) {
        RaiseLayoutError(control,
                         name + QStringLiteral(" is not a handler for ") + QLatin1String(event));
    }
    return *handler;
}

} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Where a desktop names the program by its window's icon (a taskbar entry, an iconified
    // window), it shows the application's title; the title bar keeps the caption.
    setWindowIconText(QCoreApplication::applicationName());
}

String TForm::Caption() const {
    return FromQString(windowTitle());
}

void TForm::SetCaption(StringView caption) {
    setWindowTitle(ToQString(caption));
}

void TForm::Loaded(const HandlerTable& handlers) {
    // The controls are made: from here on none lays its text out in the default font.
    fontWhileMade_.reset();
    // The layout has sized the form, and nothing has resized it since.
    storedOuter_ = QRect(QPoint(RequiredInt(*this, "Left"), RequiredInt(*this, "Top")), size());
    if (RequiredInt(*this, "PixelsPerInch") <= 0) {
        RaiseLayoutError(*this, QStringLiteral("PixelsPerInch is not above 0"));
    }
    TakeStoredDensity();

    ApplyStoredColor();
    // Again, in case the layout gave its density after the font: a font the same as before
    // changes nothing.
    ApplyStoredFont();
    ScaleControls();
    BindEvents(handlers);
    for (TLabel* label : findChildren<TLabel*>()) {
        label->AdjustBounds();
    }
    FitScrollRange();
    PlaceOuterFrame();
    FocusFirstControl();
}

void TForm::TakeStoredDensity() {
    // Once the layout has given its density and the form's place, the font can be the one
    // the form is shown in; a setting missing or wrong is left for Loaded to report.
    bool layoutIsNumber = false;
    bool leftIsNumber = false;
    bool topIsNumber = false;
    const int layout = property("PixelsPerInch").toInt(&layoutIsNumber);
    const int left = property("Left").toInt(&leftIsNumber);
    const int top = property("Top").toInt(&topIsNumber);
    if (!layoutIsNumber || layout <= 0 || !leftIsNumber || !topIsNumber) {
        return;
    }
    layoutPixelsPerInch_ = layout;
    screenPixelsPerInch_ = PixelsPerInchAt(QPoint(left, top)).value_or(layout);
}

int TForm::Scaled(int length) const {
    // Rounded to the nearest pixel, halves away from zero, from the exact product.
    return static_cast<int>(std::lround(length * screenPixelsPerInch_ / layoutPixelsPerInch_));
}

QWidget* TForm::ClientArea() {
    auto* scroller = findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    return scroller != nullptr && scroller->widget() != nullptr ? scroller->widget() : this;
}

void TForm::ScaleControls() {
    for (QWidget* control : ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect stored = control->geometry();
        control->setGeometry(Scaled(stored.x()), Scaled(stored.y()), Scaled(stored.width()),
                             Scaled(stored.height()));
    }
}

void TForm::FitScrollRange() {
    QWidget* client = ClientArea();
    if (client == this) {
        return;
    }
    // The scroll bars come and go with the client area's minimum, the controls' extent.
    QSize extent;
    for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = control->geometry();
        extent = extent.expandedTo(QSize(place.x() + place.width(), place.y() + place.height()));
    }
    client->setMinimumSize(extent);
}

void TForm::ApplyStoredFont() {
    const QString face = RequiredProperty(*this, "FontName").toString();
    const int height = RequiredInt(*this, "FontHeight");
    QFont stored(InstalledFace(face));
    // A negative height is the characters' height in pixels, which is what Qt's pixel size
    // means; a positive one (the cell's height) is taken as it is, a pixel or two too large.
    stored.setPixelSize(Scaled(height < 0 ? -height : height));
    setFont(stored);
}

void TForm::ApplyStoredColor() {
    const QString color = RequiredProperty(*this, "Color").toString();
    QPalette colors = palette();
    if (color == QStringLiteral("clBtnFace")) {
        colors.setColor(QPalette::Window, colors.color(QPalette::Button));
    } else if (color == QStringLiteral("clWindow")) {
        colors.setColor(QPalette::Window, colors.color(QPalette::Base));
    } else {
        RaiseLayoutError(*this, QStringLiteral("unknown Color ") + color);
    }
    setPalette(colors);
}

void TForm::PlaceOuterFrame() {
    // The frame's margins are known once the window has a native handle, and under a window
    // manager only once it has framed the window, which moves it: fitted again then.
    winId();
    if (windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
    }
    fittingFrame_ = true;
    FitFrame(true);
}

void TForm::FitFrame(bool force) {
    if (windowState() != Qt::WindowNoState) {
        fittingFrame_ = false;
        return;
    }
    const std::optional<QMargins> frame =
        windowHandle() != nullptr ? KnownFrame(*windowHandle()) : QMargins();
    if (!force && (!frame || *frame == fittedFrame_)) {
        return;
    }
    fittedFrame_ = frame.value_or(QMargins());
    fittingFrame_ = !frame || frame->isNull();
    // The client area's place, not the frame's: Qt would work the frame's out from margins
    // it measured earlier.
    setGeometry(QRect(storedOuter_.topLeft() + QPoint(fittedFrame_.left(), fittedFrame_.top()),
                      storedOuter_.size().shrunkBy(fittedFrame_)));
}

bool TForm::event(QEvent* event) {
    // The layout sets the form's properties before it makes the controls: with the font in
    // place by then, each control lays its text out once, in the stored font, and with it
    // as the default too, no control looks up the default font on the way.
    // A setting that is missing or wrong is left for Loaded to report.
    if (event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        bool heightIsNumber = false;
        (void)property("FontHeight").toInt(&heightIsNumber);
        if ((name == "FontName" || name == "FontHeight" || name == "PixelsPerInch") &&
            property("FontName").isValid() && heightIsNumber) {
            TakeStoredDensity();
            ApplyStoredFont();
            fontWhileMade_.reset();
            fontWhileMade_.emplace(font());
        }
    }
    return QWidget::event(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    // The native window hears of the frame; the widget may not, when its client area stays
    // where it was.
    if (fittingFrame_ && watched == windowHandle() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Expose)) {
        FitFrame(false);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::BindEvents(const HandlerTable& handlers) {
    for (QWidget* control : findChildren<QWidget*>()) {
        for (const QByteArray& event : control->dynamicPropertyNames()) {
            if (!event.startsWith("On")) {
                continue;
            }
            const QString name = control->property(event.constData()).toString();
            if (event == "OnClick") {
                auto* button = qobject_cast<TBitBtn*>(control);
                if (button == nullptr) {
                    RaiseLayoutError(*control, QStringLiteral("has no OnClick event"));
                }
                button->OnClick = LookUpHandler<TNotifyEvent>(*control, "OnClick", name, handlers);
            } else if (event == "OnKeyPress") {
                auto* edit = qobject_cast<TEdit*>(control);
                if (edit == nullptr) {
                    RaiseLayoutError(*control, QStringLiteral("has no OnKeyPress event"));
                }
                edit->OnKeyPress =
                    LookUpHandler<TKeyPressEvent>(*control, "OnKeyPress", name, handlers);
            } else {
                RaiseLayoutError(*control,
                                 QStringLiteral("has no event ") + QString::fromLatin1(event));
            }
        }
    }
}

void TForm::FocusFirstControl() {
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled() && !next->isHidden()) {
            next->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}
