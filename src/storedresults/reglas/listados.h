#pragma once

#include "platform/data/pagedrows.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

/// The lists of evaluated invoice lines that reopen stored sheets: the pending prints (lines never
/// printed, of every patient or of one) and a patient's history (every evaluated line of the
/// patient). Both read a page at a time, in the order the lines were billed.
namespace listados {

/// The background of a line never printed (red 167, green 240, blue 30), drawn with bold text.
inline const QColor kNuncaImpresa = QColor(167, 240, 30);

/// What a listed row keeps as its row data: whether its line was printed.
enum class Impresion { Nunca = 0, Impresa = 1 };

/// The fields of the pending-prints list, in order: invoice, date (DD/MM/YYYY), patient's first
/// name and surname, exam code, exam, technician, result date, patient code, sheet id.
enum CampoPendiente : int {
    kPendienteFactura,
    kPendienteFecha,
    kPendienteNombre,
    kPendienteCodigoExamen,
    kPendienteExamen,
    kPendienteTecnico,
    kPendienteLlenado,
    kPendientePaciente,
    kPendienteHoja,
};

/// The pending-prints list, fields as CampoPendiente. Lines whose sheet id is 0 or empty are left
/// out: they have no sheet to reopen. `paciente` narrows it to one patient.
std::unique_ptr<tav::data::PagedRows> pendientes(std::optional<qint64> paciente);

/// The fields of a patient's history, in order: invoice, date, exam code, exam, technician, result
/// date, print mark (`num_impresion`), patient code, sheet id.
enum CampoHistoria : int {
    kHistoriaFactura,
    kHistoriaFecha,
    kHistoriaCodigoExamen,
    kHistoriaExamen,
    kHistoriaTecnico,
    kHistoriaLlenado,
    kHistoriaImpresiones,
    kHistoriaPaciente,
    kHistoriaHoja,
};

/// A patient's history, fields as CampoHistoria. Every evaluated line of `paciente`, a line closed
/// without a sheet included.
std::unique_ptr<tav::data::PagedRows> historia(qint64 paciente);

/// A listed value as its cell shows it: plain decimal text for numbers, empty for none.
QString texto(const QVariant& valor);

/// The patient's fields the pending-prints window shows for a clicked line.
struct Ficha {
    QString nombre; ///< first name, a blank and surname
    QString sexo;
    QString nacimiento; ///< DD/MM/YYYY, empty when none is stored
    QString direccion;
    QString telefonos; ///< `tel_paciente`, " / " and `cel_paciente`
    QString correo;
};

/// The fields of patient `codigo`; nothing when no such patient is stored.
std::optional<Ficha> ficha(qint64 codigo);

} // namespace listados
