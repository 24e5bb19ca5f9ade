/*
 * Installs no hook here: creating and destroying the object run no code.
 */
#include "QtFailureBoxRefusal.h"

QtFailureBoxRefusal::QtFailureBoxRefusal() = default;

QtFailureBoxRefusal::~QtFailureBoxRefusal() = default;
