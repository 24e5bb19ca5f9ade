#include "Unit1.h"

#include "ComputeRun.h"
#include "ui_Unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    Ui::TForm1 layout;
    layout.setupUi(this);
    Edit1 = layout.Edit1;
    Label1 = layout.Label1;
    BitBtn1 = layout.BitBtn1;
    ListBox1 = layout.ListBox1;
    BitBtn2 = layout.BitBtn2;
    Loaded();
    // The list has no caption of its own; this is what screen readers say it holds.
    ListBox1->setAccessibleName(QStringLiteral("Вычисленные числа Фебоначчи"));
}

void TForm1::BitBtn1Click([[maybe_unused]] TObject* Sender) {
    ComputeRun(Edit1->Text(), ListBox1->Items());
}

void TForm1::Edit1KeyPress([[maybe_unused]] TObject* Sender, Char& Key) {
    if (Key < u'0' || Key > u'9') {
        Key = 0;
    }
}

void TForm1::BitBtn2Click([[maybe_unused]] TObject* Sender) {
    Edit1->SetText(u"");
}
