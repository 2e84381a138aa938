#include "billing/fdatostarjeta.h"

// The window is built with the save routing.
FdatosTarjeta::FdatosTarjeta() = default;
void FdatosTarjeta::Form_Load() {}
