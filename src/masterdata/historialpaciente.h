#pragma once

#include <QString>
#include <QtGlobal>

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
