#pragma once

#include "UnicodeString.h"

#include <memory>
#include <QWidget>

struct StoredFormSettings;

// A top-level window built from a stored layout, which also connects the controls' events
// (their signals) to the handlers of the form's class. After the layout's setupUi, the
// form's class calls Loaded: the window takes its stored colour and font, labels fit their
// text, the client area scrolls over the controls' extent, the window takes its stored
// outer place and size and the first control in tab order gets the focus.
//
// The layout's size of the form is its outer size, frame included; its other settings are
// StoredFormSettings. The controls are the children of the widget a QScrollArea of the
// form scrolls, or of the form itself when it has none.
//
// On a screen of another density the font and the controls' places and sizes are scaled
// in proportion, while the window keeps its stored outer place and size in pixels.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    String Caption() const;
    void SetCaption(StringView caption);

protected:
    // Raises Exception when a stored setting is missing or wrong.
    void Loaded();

    // Takes the stored settings as soon as the layout has given them all, before it makes
    // the controls.
    bool event(QEvent* event) override;

private:
    void TakeStoredSettings(const StoredFormSettings& settings);
    QWidget* ClientArea();
    void FitScrollRange();
    void FocusFirstControl();

    // The stored settings and what the form takes from them while it is made.
    struct Making;
    std::unique_ptr<Making> making_;
};
