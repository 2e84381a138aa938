#pragma once

#include <QPixmap>

/// The sample pictures of the work bench's template choice, drawn at run time.
namespace muestras {

/// A small picture of a sheet of template `plantilla` (1 free text, 2 hematology, 3 urinalysis,
/// 4 clinical chemistry, 5 parasitology); a null pixmap for any other code.
QPixmap plantilla(int plantilla);

} // namespace muestras
