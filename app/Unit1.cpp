#include "Unit1.h"

#include "ComputeRun.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    setupUi(this);
    Loaded({
        {"BitBtn1Click", Publish(this, &TForm1::BitBtn1Click)},
        {"Edit1KeyPress", Publish(this, &TForm1::Edit1KeyPress)},
        {"BitBtn2Click", Publish(this, &TForm1::BitBtn2Click)},
    });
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
