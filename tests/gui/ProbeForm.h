#pragma once

#include "BitBtn.h"
#include "Edit.h"
#include "Form.h"

// A form of two controls whose layout, ProbeForm.ui, connects their events to its two
// handlers, which note what they were given.
class ProbeForm : public TForm {
    Q_OBJECT
public:
    ProbeForm();

    TBitBtn* Button = nullptr;
    TEdit* Field = nullptr;
    TObject* clickedBy = nullptr;
    TObject* keyFrom = nullptr;

public slots:
    void ButtonClick(TObject* Sender) { clickedBy = Sender; }
    void FieldKeyPress(TObject* Sender, Char& Key) {
        keyFrom = Sender;
        Key = u'!';
    }
};
