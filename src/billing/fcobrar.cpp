#include "billing/fcobrar.h"

// The window is built with the save routing.
Fcobrar::Fcobrar() = default;
void Fcobrar::Form_Load() {}
