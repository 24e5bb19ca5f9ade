#pragma once

#include "BitBtn.h"
#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "ListBox.h"

// The main window, built from the stored layout Unit1.ui: the class uic makes from it
// creates the controls and connects their events to the handlers named there.
class TForm1 : public TForm {
    Q_OBJECT
public:
    TForm1();

    // The controls, in the order the program declares them; the layout makes them.
    TEdit* Edit1 = nullptr;       // the count field
    TLabel* Label1 = nullptr;     // the question
    TBitBtn* BitBtn1 = nullptr;   // the compute button
    TListBox* ListBox1 = nullptr; // the list of terms
    TBitBtn* BitBtn2 = nullptr;   // the clear button

public slots:
    void BitBtn1Click(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, Char& Key);
    void BitBtn2Click(TObject* Sender);
};

// The main window, set by the program's entry when it creates it.
extern TForm1* Form1;
