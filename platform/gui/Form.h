#pragma once

#include "ApplicationFontStandIn.h"
#include "DensityScaling.h"
#include "Events.h"
#include "StoredFormSettings.h"
#include "UnicodeString.h"

#include <map>
#include <optional>
#include <QWidget>
#include <string>
#include <variant>

// A top-level window built from a stored layout. After the layout's setupUi, the form's
// class calls Loaded with its handlers: the window takes its stored colour and font, every
// control's event is bound to the handler the layout names, labels fit their text, the
// client area scrolls over the controls' extent, the window takes its stored outer place
// and size and the first control in tab order gets the focus.
//
// The layout's size of the form is its outer size, frame included; its other settings are
// StoredFormSettings. On controls, OnClick and OnKeyPress name handlers. The controls are
// the children of the widget a QScrollArea of the form scrolls, or of the form itself when
// it has none.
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

    // Raises Exception when a stored setting is missing or wrong, when the layout names a
    // handler the table lacks, or one of the wrong kind, or an event the control does not
    // have.
    void Loaded(const HandlerTable& handlers);

    // Takes the stored settings as soon as the layout has given them all, before it makes
    // the controls.
    bool event(QEvent* event) override;

private:
    void TakeStoredSettings(const StoredFormSettings& settings);
    QWidget* ClientArea();
    void FitScrollRange();
    void BindEvents(const HandlerTable& handlers);
    void FocusFirstControl();

    double scaleFactor_;
    std::optional<StoredFormSettings> settings_;
    Density density_;
    // The stored font as the application's default while the layout makes the controls.
    std::optional<ApplicationFontStandIn> fontWhileMade_;
};
