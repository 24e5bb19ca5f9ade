#pragma once

#include "Events.h"
#include "UnicodeString.h"

#include <map>
#include <QWidget>
#include <string>
#include <variant>

// A top-level window built from a stored layout. After the layout's setupUi, the form's
// class calls Loaded with its handlers: the window takes its stored outer place and size,
// colour and font, every control's event is bound to the handler the layout names, labels
// fit their text and the first control in tab order gets the focus.
//
// The stored settings are custom properties on the layout's top-level widget: Left, Top,
// Width, Height (outer, frame included), Color ("clBtnFace" or "clWindow"), FontName and
// FontHeight (negative: pixels); on controls, OnClick and OnKeyPress name handlers.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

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
    void ApplyStoredFont();
    void ApplyStoredColor();
    void PlaceOuterFrame();
    void FitFrame(bool force);
    void BindEvents(const HandlerTable& handlers);
    void FocusFirstControl();

    QRect storedOuter_;
    // The frame the client size was last fitted to; fitting ends once a real frame is known.
    QMargins fittedFrame_;
    bool fittingFrame_ = false;
};
