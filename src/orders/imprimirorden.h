#pragma once

#include <QtGlobal>

/// Shows order `numero` on the order form `reporOrden` with the laboratory's header, modally: the
/// rows of the order command are narrowed to that order, pending, cancelled or billed alike. The
/// order window's "Imprimir" and the reprint dialog both print this way.
void imprimirorden(qint64 numero);
