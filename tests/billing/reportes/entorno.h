#pragma once

#include "billing/reglas/guardadofactura.h"
#include "platform/data/db.h"
#include "platform/report/pages.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/reportpreviews.h"

#include <QDate>
#include <QStringList>

#include <optional>

/// The report windows' world: the program's windows in their seams, report previews recorded, the
/// data environment's recordsets closed, the clock at 10/08/2014 09:00.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo({.ventanas = true, .previews = true, .recordsetsCerrados = true}) {}
};

/// The laboratory the reports read: the insurers 3 "Seguros Atlas" and 4 "Vida Plena", the patients
/// Ana (no insurer), Bruno (Atlas) and Carla (Vida Plena), and the exam 10 Hemograma at 150.
struct Clientes {
    qint64 ana = 0;
    qint64 bruno = 0;
    qint64 carla = 0;
};

inline Clientes poblar() {
    tav::data::exec(QStringLiteral("INSERT INTO datos (nombre_lab) VALUES ('Lab Norte')"));
    tavtest::addInsurer(3, QStringLiteral("Seguros Atlas"));
    tavtest::addInsurer(4, QStringLiteral("Vida Plena"));
    auto paciente = [](const char* nombre, const char* apellido, qint64 seguro) {
        tavtest::Patient p;
        p.nombre = QString::fromLatin1(nombre);
        p.apellido = QString::fromLatin1(apellido);
        p.seguro = seguro;
        return tavtest::addPatient(p);
    };
    Clientes c;
    c.ana = paciente("Ana", "Lopez", 0);
    c.bruno = paciente("Bruno", "Diaz", 3);
    c.carla = paciente("Carla", "Mena", 4);
    tavtest::addExamType();
    tavtest::addExamCode(10, QStringLiteral("Hemograma"), 150);
    return c;
}

/// Saves an invoice of one Hemograma for `paciente` on `fecha` as the invoice window does: paid in
/// cash, by card (with its card data) or charged to the patient's insurer (a pending receivable).
enum class Pago { Efectivo, Tarjeta, Seguro };
inline qint64 facturar(qint64 paciente, const QDate& fecha, Pago pago = Pago::Efectivo) {
    using tav::text::Money;
    guardadofactura::Datos d;
    d.factura.fecha = fecha;
    d.factura.paciente = paciente;
    d.factura.lineas = {{10, 1, Money::fromText(QStringLiteral("150"))}};
    d.factura.subtotal = d.factura.total = Money::fromText(QStringLiteral("150"));
    d.usuario = QStringLiteral("cajera");
    if (pago == Pago::Seguro) {
        d.via = guardadofactura::Via::Seguro;
    } else if (pago == Pago::Tarjeta) {
        d.pago.tarjeta = d.factura.total;
        d.tarjeta = cobro::Tarjeta{4455, QStringLiteral("Ana Lopez"), QStringLiteral("0801-1990")};
    } else {
        d.pago.efectivo = d.factura.total;
    }
    return guardadofactura::guardar(d);
}

/// Voids invoice `factura` on `dia`.
inline void anular(qint64 factura, const QDate& dia) {
    tav::data::exec(QStringLiteral("UPDATE Factura SET anulada = 1, motivo_anulacion = 'Error', "
                                   "fecha_anulacion = ? WHERE factura = ?"),
                    {dia.toString(Qt::ISODate), factura});
}

/// Marks the receivable of invoice `factura` paid.
inline void cobrar(qint64 factura) {
    tav::data::exec(QStringLiteral("UPDATE cxc SET estado = 1 WHERE factura = ?"), {factura});
}

using tavtest::campo;

/// The invoice numbers a report lists, in order.
inline QStringList facturas(const tav::report::Document& doc) {
    return campo(doc, QStringLiteral("txt_factura"));
}
