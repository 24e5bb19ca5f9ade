#include "Form.h"

#include "Accessibility.h"
#include "ApplicationFontStandIn.h"
#include "DensityScaling.h"
#include "Exceptions.h"
#include "Label.h"
#include "OuterFrameFit.h"
#include "QtText.h"
#include "ScrollBarWidth.h"

#include <optional>
#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QScrollArea>

namespace {

[[noreturn]] void RaiseLayoutError(const QObject& control, const QString& what) {
    throw Exception(FromQString(control.objectName() + QStringLiteral(": ") + what));
}

} // namespace

struct TForm::Making {
    std::optional<StoredFormSettings> settings;
    Density density;
    // The stored font as the application's default while the layout makes the controls.
    std::optional<ApplicationFontStandIn> fontWhileMade;
};

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window), making_(std::make_unique<Making>()) {
    // Where a desktop names the program by its window's icon (a taskbar entry, an iconified
    // window), it shows the application's title; the title bar keeps the caption.
    setWindowIconText(QCoreApplication::applicationName());
}

TForm::~TForm() = default;

String TForm::Caption() const {
    return FromQString(windowTitle());
}

void TForm::SetCaption(StringView caption) {
    setWindowTitle(ToQString(caption));
}

void TForm::Loaded() {
    // The controls are made: from here on none lays its text out in the default font.
    making_->fontWhileMade.reset();
    // The layout has sized the form, and nothing has resized it since.
    const QSize outerSize = size();
    if (!making_->settings) {
        QString problem;
        const std::optional<StoredFormSettings> settings = ReadStoredFormSettings(*this, problem);
        if (!settings) {
            RaiseLayoutError(*this, problem);
        }
        TakeStoredSettings(*settings);
    }
    QPalette colors = palette();
    colors.setColor(QPalette::Window, colors.color(making_->settings->color));
    setPalette(colors);
    ScaleControls(*ClientArea(), making_->density);
    SizeScrollBars(*this, making_->density);
    for (TLabel* label : findChildren<TLabel*>()) {
        label->AdjustBounds();
    }
    FitScrollRange();
    MakeReadable(*ClientArea());
    new OuterFrameFit(*this, QRect(making_->settings->outerPlace, outerSize));
    FocusFirstControl();
}

bool TForm::event(QEvent* event) {
    // The layout gives the form's settings before it makes the controls: with the font in
    // place by then, each control lays its text out once, in the stored font at the density
    // it is shown at, and with that font as the default too, no control looks up the
    // default font on the way. A setting missing or wrong is left for Loaded to report.
    if (event->type() == QEvent::DynamicPropertyChange && !making_->settings) {
        QString problem;
        if (const std::optional<StoredFormSettings> settings =
                ReadStoredFormSettings(*this, problem)) {
            TakeStoredSettings(*settings);
            making_->fontWhileMade.emplace(font());
        }
    }
    return QWidget::event(event);
}

void TForm::TakeStoredSettings(const StoredFormSettings& settings) {
    making_->settings = settings;
    making_->density = DensityAt(settings);
    setFont(StoredFont(settings, making_->density));
}

QWidget* TForm::ClientArea() {
    auto* scroller = findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    return scroller != nullptr && scroller->widget() != nullptr ? scroller->widget() : this;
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

void TForm::FocusFirstControl() {
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled() && !next->isHidden()) {
            next->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}
