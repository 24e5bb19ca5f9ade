#include "ProbeForm.h"

#include "ui_ProbeForm.h"

ProbeForm::ProbeForm() : TForm(1) {
    Ui::ProbeForm layout;
    layout.setupUi(this);
    Button = layout.Button;
    Field = layout.Field;
    Loaded();
}
