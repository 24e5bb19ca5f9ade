/*
 * Builds the controls and stores their pointers before Loaded is called.
 */
#include "ProbeForm.h"

#include "ui_ProbeForm.h"

ProbeForm::ProbeForm() {
    Ui::ProbeForm layout;
    layout.setupUi(this);
    Button = layout.Button;
    Field = layout.Field;
    Loaded();
}
