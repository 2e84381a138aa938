#pragma once

namespace tav::report {
class Layout;
}

/// Shows a report of the data environment as a menu item does: the header of report `numero` filled
/// (funciones::encabezadoreporte), then `layout` previewed from its command read afresh, so rows
/// written since an earlier preview show. A modal preview returns once the user has closed it.
void mostrarreporte(int numero, tav::report::Layout& layout, bool modal);
