#pragma once

#include "Form.h"
#include "ui_Unit1.h"

// The main window, built from the stored layout Unit1.ui: the class uic makes from it
// creates the controls in setupUi; what else it holds for the layout stays private.
class TForm1 : public TForm, private Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(double scaleFactor);

    // The controls the program uses, in the order it declares them.
    // clang-format off
    using Ui::TForm1::Edit1;    // the count field
    using Ui::TForm1::Label1;   // the question
    using Ui::TForm1::BitBtn1;  // the compute button
    using Ui::TForm1::ListBox1; // the list of terms
    using Ui::TForm1::BitBtn2;  // the clear button
    // clang-format on

    void BitBtn1Click(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, Char& Key);
    void BitBtn2Click(TObject* Sender);
};

// The main window, set by the program's entry when it creates it.
extern TForm1* Form1;
