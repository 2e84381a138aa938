#include "results/abrirformatoguardado.h"

#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"

#include <QSqlQuery>

namespace resultados {

namespace {

struct EstadoFactura {
    bool existe = false;
    bool pagada = false;
    QString edad;
};

EstadoFactura leerfactura(qint64 factura) {
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT pagada, edad_paciente FROM Factura WHERE factura = ?"), {factura});
    EstadoFactura e;
    if (q.next()) {
        e.existe = true;
        e.pagada = q.value(0).toLongLong() != 0;
        e.edad = q.value(1).toString();
    }
    return e;
}

} // namespace

Reapertura abrirformatoguardado(qint64 factura, const std::optional<Hoja>& hoja, const QString& paciente,
                                const QString& fecha) {
    const EstadoFactura estado = leerfactura(factura);
    if (estado.existe && !estado.pagada &&
        tav::dialogs::msgbox(kFacturaPendiente, tav::dialogs::Buttons::YesNo) != tav::dialogs::Answer::Yes)
        return Reapertura::Rechazada;
    if (!hoja || plantillas::descripcion(hoja->plantilla).ventana == plantillas::Ventana::Ninguna)
        return Reapertura::SinHoja;
    Hoja abierta = *hoja;
    abierta.modo = Modo::Consulta;
    abierta.paciente = paciente;
    abierta.fecha = fecha;
    abierta.edad = estado.edad;
    abrirhoja(abierta);
    return Reapertura::Mostrada;
}

} // namespace resultados
