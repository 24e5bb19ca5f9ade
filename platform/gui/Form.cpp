#include "Form.h"

#include "BitBtn.h"
#include "Edit.h"
#include "Exceptions.h"
#include "Label.h"
#include "QtText.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QVariant>
#include <QWindow>

namespace {

// The layout's font was made with a face that no free system has. Its stand-ins are
// looked up once among the installed families, so that no font the window resolves goes
// through substitution. The last is a sans face with Cyrillic that Debian installs, narrow
// enough to wrap the question onto two lines as designed.
QString InstalledFace(const QString& face) {
    if (face != QStringLiteral("MS Sans Serif")) {
        return face;
    }
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate :
         {face, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans Condensed")}) {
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

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {}

String TForm::Caption() const {
    return FromQString(windowTitle());
}

void TForm::SetCaption(StringView caption) {
    setWindowTitle(ToQString(caption));
}

void TForm::Loaded(const HandlerTable& handlers) {
    ApplyStoredColor();
    ApplyStoredFont();
    BindEvents(handlers);
    for (TLabel* label : findChildren<TLabel*>()) {
        label->AdjustBounds();
    }
    PlaceOuterFrame();
    FocusFirstControl();
}

void TForm::ApplyStoredFont() {
    const QString face = RequiredProperty(*this, "FontName").toString();
    const int height = RequiredInt(*this, "FontHeight");
    QFont stored(InstalledFace(face));
    // A negative height is the characters' height in pixels, which is what Qt's pixel size
    // means; a positive one (the cell's height) is taken as it is, a pixel or two too large.
    stored.setPixelSize(height < 0 ? -height : height);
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
    storedOuter_ = QRect(RequiredInt(*this, "Left"), RequiredInt(*this, "Top"),
                         RequiredInt(*this, "Width"), RequiredInt(*this, "Height"));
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
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (frame == fittedFrame_ && !force) {
        return;
    }
    fittedFrame_ = frame;
    fittingFrame_ = frame.isNull();
    move(storedOuter_.topLeft());
    resize(storedOuter_.size().shrunkBy(frame));
}

bool TForm::event(QEvent* event) {
    // The layout sets the form's properties before it makes the controls: with the font in
    // place by then, each control lays its text out once, in the stored font.
    // A setting that is missing or wrong is left for Loaded to report.
    if (event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        bool heightIsNumber = false;
        (void)property("FontHeight").toInt(&heightIsNumber);
        if ((name == "FontName" || name == "FontHeight") && property("FontName").isValid() &&
            heightIsNumber) {
            ApplyStoredFont();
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
