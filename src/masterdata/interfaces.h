#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

/// The caller codes of the patient and exam searches. The program registers each caller window under
/// its code in tav::forms::Registry<LlamadorPaciente> and, for a caller of the exam search,
/// tav::forms::Registry<LlamadorExamen>. A caller opens a search with its code, and the search hands
/// its pick to the window registered under that code, while that window is loaded. Each caller also
/// sets `llamadorbusqueda` to its code when it loads, for the dialogs opened without a code.
namespace llamadoresbusqueda {

enum Codigo : int {
    Factura = 1,             ///< the invoice window `factura3`
    Orden = 2,               ///< the order window `FOrden`
    ImpresionResultados = 3, ///< the pending-prints window `FImpresionResult`
    CuentasPorCobrar = 4,    ///< the receivables report window `Form33`
};

} // namespace llamadoresbusqueda

/// The patient that the patient search hands over: the stored row of the clicked patient.
struct PacienteElegido {
    qint64 codigo = 0;     ///< `cod_paciente`
    QString nombre;        ///< `nombre_paciente`
    QString apellido;      ///< `apellido_paciente`
    QString direccion;     ///< `direccion_paciente`
    QString sexo;          ///< `sexo`
    QDate fechanacimiento; ///< `fecha_nacimiento`; an invalid date when none is stored
    qint64 seguro = 0;     ///< `cod_seguro`; 0 for a patient without insurer

    /// First name, ", " and surname, as the invoice, order and pending-prints windows write it.
    QString nombreconcoma() const;
    /// The birth date as the callers keep it as text, DD/MM/YYYY; empty when none is stored.
    QString fechatexto() const;

    /// The stored row of patient `codigo`; nothing when it no longer exists.
    static std::optional<PacienteElegido> leer(qint64 codigo);
    /// What a pick of a patient deleted since its list was read is told.
    static QString borrado();
};

/// A window that takes the patient search's pick and fills its own controls and variables with it.
class LlamadorPaciente {
public:
    virtual ~LlamadorPaciente() = default;
    /// Takes the patient the user clicked; the search closes afterwards.
    virtual void recibirpaciente(const PacienteElegido& paciente) = 0;
};

/// The exam that the exam search hands over.
struct ExamenElegido {
    qint64 codigo = 0; ///< `cod_descripcionexamen`
};

/// A window whose lines take the exam search's pick.
class LlamadorExamen {
public:
    virtual ~LlamadorExamen() = default;
    /// The insurer code of the window's patient, 0 for none: the search lists that insurer's prices.
    virtual qint64 seguropaciente() = 0;
    /// Takes the exam the user clicked, into the window's current line; the search closes afterwards.
    virtual void recibirexamen(const ExamenElegido& examen) = 0;
};

/// What the patients window hands the patient's history of stored results (`FHistorial`) when
/// "Estado" opens it.
struct PacienteHistorial {
    qint64 Cpaciente = 0; ///< the patient code, set before the history window loads
    QString Label9;       ///< first names, a blank and surnames
    QString Label3;       ///< the sex
    QString Label7;       ///< the age text as the patients window shows it
    QString Label5;       ///< the address
};

/// The patient's history window as the patients window opens it. The window that lists stored
/// results implements it; the program registers it in tav::forms::Registry<HistorialPaciente>.
class HistorialPaciente {
public:
    virtual ~HistorialPaciente() = default;
    /// Sets `Cpaciente` first, then the four labels, then shows the window modally.
    virtual void mostrarhistorial(const PacienteHistorial& paciente) = 0;
};
