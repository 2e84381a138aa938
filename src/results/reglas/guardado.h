#pragma once

#include "results/reglas/hoja.h"

#include <QList>
#include <QVariant>

#include <optional>

namespace resultados {

/// Stores new sheet `hoja` with its `celdas` in one transaction (joining the caller's when one is
/// open): the sheet id is the highest stored plus one and, for each of the sheet's invoices, the
/// sheet number is that invoice's highest `NumFormato` plus one; every cell is written under each
/// invoice in the order given, with the template, the laid-out version (grid templates only) and the
/// sheet id. Then each covered queue entry is closed with funciones::marcarevaluado under that id.
/// Nothing when an entry or its invoice line is gone (another desk closed it first): then nothing
/// stays written. Database failures throw tav::data::DbError and write nothing either.
/// `hoja` must be a new sheet with at least one invoice.
std::optional<Guardado> guardarhoja(const Hoja& hoja, const QList<Celda>& celdas);

/// Writes `celdas` as a new sheet of invoice `factura` under the next sheet number of that invoice
/// (the highest stored plus one) and returns that number. Runs inside the caller's transaction.
qint64 escribirhoja(qint64 factura, qint64 plantilla, const QVariant& version, const QVariant& idformato,
                    const QList<Celda>& celdas);

/// Deletes the stored rows of sheet `hoja` (its first invoice, sheet number and template) when they
/// are still the very rows it was read with (`filas` and `celdas`: the same keys, cells and values, in
/// order). False, having deleted nothing, when they are not: amended, deleted or rewritten since, even
/// under the same number. Runs inside the caller's transaction, so that a rewrite stays one change.
bool borrarhojaleida(const Hoja& hoja);

} // namespace resultados
