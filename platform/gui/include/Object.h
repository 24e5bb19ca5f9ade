#pragma once

#include <QObject>

// What a handler receives as Sender: the control whose event it is.
using TObject = QObject;
