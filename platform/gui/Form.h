#pragma once

#include "ApplicationFontStandIn.h"
#include "Events.h"
#include "UnicodeString.h"

#include <map>
#include <optional>
#include <QWidget>
#include <string>
#include <variant>

// A top-level window built from a stored layout. After the layout's setupUi, the form's
// class calls Loaded with its handlers: the window takes its stored outer place and size,
// colour and font, every control's event is bound to the handler the layout names, labels
// fit their text, the client area scrolls over the controls' extent and the first control
// in tab order gets the focus.
//
// The layout's size of the form is its outer size, frame included. The other stored
// settings are custom properties on the layout's top-level widget: Left and Top (outer),
// Color ("clBtnFace" or "clWindow"), FontName, FontHeight (negative: pixels) and
// PixelsPerInch, the density the layout was made at; on controls, OnClick and OnKeyPress
// name handlers. The controls are the children of the widget a QScrollArea of the form
// scrolls, or of the form itself when it has none.
//
// On a screen of another density the font and the controls' places and sizes are scaled
// in proportion, while the window keeps its stored outer place and size in pixels. The
// form is given the factor asked for beyond its screen's density (see QtScaling.h), since
// Qt's own scaling of whole windows is off.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(double scaleFactor, QWidget* parent = nullptr);

    String Caption() const;
    void SetCaption(StringView caption);

    using Handler = std::variant<TNotifyEvent, TKeyPressEvent>;
    // The form's handlers by name, as the layout refers to them.
    using HandlerTable = std::map<std::string, Handler, std::less<>>;

protected:
    template <class Form> static Handler Publish(Form* form, void (Form::*method)(TObject*)) {
        return TNotifyEvent([form, method](TObject* sender) { (form->*method)(sender); });
    }
    template <class Form>
    static Handler Publish(Form* form, void (Form::*method)(TObject*, Char&)) {
        return TKeyPressEvent(
            [form, method](TObject* sender, Char& key) { (form->*method)(sender, key); });
    }

    // Raises Exception when the layout names a handler the table lacks, or one of the
    // wrong kind, or an event the control does not have.
    void Loaded(const HandlerTable& handlers);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A length of the stored layout on the screen the window opens on; at the layout's own
    // density until Loaded has found that screen.
    int Scaled(int length) const;
    // The density Scaled works at, from the layout's settings as far as it has given them.
    void TakeStoredDensity();
    QWidget* ClientArea();
    void ScaleControls();
    void FitScrollRange();
    void ApplyStoredFont();
    void ApplyStoredColor();
    void PlaceOuterFrame();
    void FitFrame(bool force);
    void BindEvents(const HandlerTable& handlers);
    void FocusFirstControl();

    double scaleFactor_;
    int layoutPixelsPerInch_ = 96;
    double screenPixelsPerInch_ = 96;
    QRect storedOuter_;
    // The frame the client size was last fitted to; fitting ends once a real frame is known.
    QMargins fittedFrame_;
    bool fittingFrame_ = false;
    // The stored font as the application's default while the layout makes the controls.
    std::optional<ApplicationFontStandIn> fontWhileMade_;
};
