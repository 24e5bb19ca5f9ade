#pragma once

#include "BitBtn.h"
#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "ListBox.h"

// The main window: the question, the count field, the compute and clear buttons and the
// list of terms, built from the stored layout Unit1.ui.
class TForm1 : public TForm {
    Q_OBJECT
public:
    TForm1();

    TEdit* Edit1;
    TLabel* Label1;
    TBitBtn* BitBtn1;
    TListBox* ListBox1;
    TBitBtn* BitBtn2;

    void BitBtn1Click(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, Char& Key);
    void BitBtn2Click(TObject* Sender);
};

// The main window, set by the program's entry when it creates it.
extern TForm1* Form1;
