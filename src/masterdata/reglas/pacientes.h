#pragma once

#include "masterdata/reglas/busquedas.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

/// Rules of the patients kept in `Pacientes`, apart from the patients window: its list and
/// searches, the checks and writes of a save, the insurer rule and the delete.
namespace pacientes {

/// The first 50 listed patients in first-name order. Each row holds the code, first names,
/// surnames, sex, birth date (ISO), phone, mobile, address, e-mail, fax, insurer, insured flag and
/// adult flag; a patient whose insurer has no `seguros` row is never listed.
tav::data::Statement lista();

/// At most 50 patients, in the columns of lista(), whose first names begin with `texto` or, with
/// `porApellido`, whose surnames contain it; letter case ignored, typed text taken literally.
tav::data::Statement busqueda(bool porApellido, const QString& texto);

/// One patient as the patients window lists him.
struct Listado {
    qint64 codigo = 0;
    QString nombre;
    QString apellido;
    QString sexo;
    QDate nacimiento; ///< invalid: none stored
    QString telefono;
    QString celular;
    QString direccion;
    QString correo;
    QString fax;
    qint64 seguro = 0;
    bool asegurado = false;
    bool adulto = false;
};

/// The rows of lista().
QList<Listado> listados();
/// The rows of busqueda(porApellido, texto).
QList<Listado> listados(bool porApellido, const QString& texto);

/// One entry of the insurer box: the insurer's code and the text shown for it.
struct EntradaSeguro {
    qint64 codigo = 0;
    QString texto; ///< the code, a blank and the company name
};

/// The insurer entries, in code order.
QList<EntradaSeguro> seguros();

/// The entry of insurer `codigo` as seguros() writes it; none when it has no row.
std::optional<QString> seguro(qint64 codigo);

/// The age shown beside the birth date as it is typed: the full age text ("34 Años 5 meses");
/// empty without a birth date or for a date after today, which "Guardar" refuses.
QString edadviva(const QDate& nacimiento, const QDate& hoy);

/// The age text shown after a load, a save, "Cancelar" and a delete: the whole years of the full
/// age text followed by " años"; empty without a birth date.
QString edadcorta(const QDate& nacimiento, const QDate& hoy);

/// What the patients window's fields hold when "Guardar" is pressed.
struct Datos {
    QString nombre;
    QString apellido;
    QString sexo;
    QDate nacimiento; ///< invalid: no birth date
    QString telefono;
    QString celular;
    QString direccion;
    QString correo;
    QString fax;
    bool conseguro = false;       ///< "Con Seguro" chosen
    std::optional<qint64> seguro; ///< the code of the insurer the box shows; none when it shows none
    bool adulto = false;          ///< "Evaluar como adulto"
};

/// The first check a save fails, in the order they run.
enum class Falta {
    Nada,
    Nombre,     ///< no first names
    Apellido,   ///< no surnames
    Nacimiento, ///< a birth date after today
    Seguro,     ///< "Con Seguro" with no insurer in the box
    SeguroCero, ///< "Con Seguro" with insurer 0
};

/// Runs the checks of a save on the day `hoy`; texts are taken as typed, blanks included.
Falta revisar(const Datos& datos, const QDate& hoy);

/// The refusal of a birth date after today: "La fecha de nacimiento dd/mm/yyyy es posterior a la fecha
/// de hoy".
QString textonacimiento(const QDate& nacimiento);

/// Refused by agregar() and modificar(): a birth date after today reached a save, which wrote
/// nothing. Its text is textonacimiento().
class NacimientoPosterior : public std::invalid_argument {
public:
    explicit NacimientoPosterior(const QDate& nacimiento);
    QString texto() const { return QString::fromUtf8(what()); }
};

/// The insurer a save stores: 0 with "Sin seguro", else the insurer the box shows.
qint64 codigoseguro(const Datos& datos);

/// Adds a patient who passed revisar() and returns the code the database gave him. A birth date
/// after today (tav::text::today()) throws NacimientoPosterior, adding nothing.
qint64 agregar(const Datos& datos);

/// What a change of a patient came to.
enum class Cambio {
    Guardado,
    /// Refused: the patient has receivables, settled or not, and the save would move him to another
    /// insurer ("Sin seguro" included). Nothing was written.
    SeguroConCuentas,
};

struct ResultadoCambio {
    Cambio cambio = Cambio::Guardado;
    qint64 seguro = 0; ///< the insurer stored for the patient when the change was refused
};

/// Writes `datos` over patient `codigo` in one transaction, the insurer rule checked against the
/// insurer stored at that moment. Throws tav::data::DbError, writing nothing, when the patient is gone,
/// and NacimientoPosterior, writing nothing, for a birth date after today (tav::text::today()).
ResultadoCambio modificar(qint64 codigo, const Datos& datos);

/// True when an invoice names the patient, voided or not: he cannot be deleted.
bool tienefacturas(qint64 codigo);

/// Deletes patient `codigo`. Throws tav::data::DbError, deleting nothing, when the patient is gone
/// or an invoice names him by now.
void eliminar(qint64 codigo);

} // namespace pacientes

Q_DECLARE_METATYPE(pacientes::Listado)
