#pragma once

#include "results/reglas/plantillas.h"

#include <QPixmap>

/// The sample pictures of the work bench's template choice, drawn at run time.
namespace muestras {

/// A small picture of a sheet of template `plantilla`: the templates the bench offers (blank free
/// text, hematology, urinalysis, clinical chemistry, parasitology); a null pixmap for any other.
QPixmap plantilla(plantillas::Plantilla plantilla);

} // namespace muestras
