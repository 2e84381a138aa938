/*
 * Reopens a stored sheet read-only: it reads the invoice row only when a question or the age needs
 * it, may stop on an unpaid invoice, then copies the sheet with the caller's name, date and age
 * and opens it through abrirhoja().
 */
#include "results/abrirformatoguardado.h"

#include "platform/dialogs/dialogs.h"

namespace resultados {

Reapertura abrirformatoguardado(qint64 factura, const std::optional<Hoja>& hoja, const QString& paciente,
                                const QString& fecha, const OpcionesReapertura& opciones) {
    const bool pregunta = !opciones.pregunta.isEmpty();
    // Without a row for the invoice no question is asked and the age stays empty.
    const std::optional<FacturaHoja> estado = pregunta || opciones.edad ? facturahoja(factura) : std::nullopt;
    if (pregunta && estado && !estado->pagada &&
        tav::dialogs::msgbox(opciones.pregunta, tav::dialogs::Buttons::YesNo) != tav::dialogs::Answer::Yes)
        return Reapertura::Rechazada;
    if (!hoja || plantillas::descripcion(hoja->plantilla).ventana == plantillas::Ventana::Ninguna)
        return Reapertura::SinHoja;
    Hoja abierta = *hoja;
    abierta.modo = Modo::Consulta;
    abierta.paciente = paciente;
    abierta.fecha = fecha;
    abierta.edad = opciones.edad && estado ? estado->edad : QString();
    abierta.sinformatos = !opciones.menusformatos;
    abrirhoja(abierta);
    return Reapertura::Mostrada;
}

} // namespace resultados
