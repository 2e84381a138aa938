/*
 * Provides the shared rows and helpers for the listados report tests. Fixture loads one fixed
 * script of insurers, patients, exams, invoices, commissions, suppliers, supplies and purchases
 * into the TestDb it owns, and closes every amb1 recordset both after loading and when it is
 * destroyed. LayoutTest renders layouts at a fixed printing time. textsOf, mismatch and itemsOf
 * read the rendered pages back, showsWhole measures text in twips, and addEveryLayoutRow fills a
 * data table with each layout name.
 */
#include "fixture.h"

#include "platform/data/db.h"
#include "platform/report/render.h"
#include "shared/reglas/amb1.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <cmath>

namespace listados {

namespace {

// Run as one script by execScript; it includes edge cases such as patient 4 with cod_seguro 0,
// insurer 3 and exam type 3 with no rows, voided invoices 14 and 24, and purchase 3 with no lines.
const char* const kRows = R"(
INSERT INTO seguros (Cod_Seguro, Empresa, Contacto, Tel, Banco, Cuenta) VALUES
  (1, 'Aseguradora Norte', 'Marta Ruiz', '2222-1111', 'Banco Uno', '001-1'),
  (2, 'Seguros Sur', 'Jorge Paz', '2333-4444', 'Banco Dos', '002-2'),
  (3, 'Sin Clientes', '', '', '', '');
INSERT INTO Pacientes (cod_paciente, nombre_paciente, apellido_paciente, cod_seguro) VALUES
  (1, 'Ana', 'Lopez', 1), (2, 'Luis', 'Mejia', 1), (3, 'Rosa', 'Diaz', 2), (4, 'Pedro', 'Ramos', 0);
INSERT INTO TipoExamen (cod_tipo_examen, tipo_examen) VALUES (1, 'Hematologia'), (2, 'Quimica'), (3, 'Vacio');
INSERT INTO Examenes (cod_descripcionexamen, cod_tipo_examen, examen, precio, tiempo_entrega, valor) VALUES
  (1, 1, 'Hemograma', 150, '1 dia', 20.333), (2, 2, 'Glucosa', 80, '2 horas', 10),
  (3, 2, 'r.Cultivo', 300, '5 dias', 100), (4, 2, 'Colesterol', 95.5, '1 dia', 0);
INSERT INTO Factura (factura, fecha, faturado, cod_paciente, sub_total, total, anulada, cod_doctor, pagada_doc)
VALUES
  (10, '2026-12-01', 'ana', 1, 100.5, 100.5, 0, NULL, 0),
  (11, '2026-12-02', 'ana', 2, 200.25, 200.25, 0, NULL, 0),
  (12, '2026-12-03', 'ana', 1, 50, 50, 0, NULL, 0),
  (13, '2026-12-03', 'ana', 3, 1000, 1000, 0, NULL, 0),
  (14, '2026-12-04', 'ana', 1, 70, 70, 1, NULL, 0),
  (20, '2026-12-01', 'ana', 4, 33.35, 33.35, 0, 1, 0),
  (21, '2026-12-01', 'ana', 1, 200, 200, 0, 1, 1),
  (22, '2026-12-01', 'ana', 2, 33.35, 33.35, 0, 1, 0),
  (23, '2026-12-02', 'ana', 3, 80, 80, 0, 2, 0),
  (24, '2026-12-01', 'ana', 4, 500, 500, 1, 1, 0);
INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal) VALUES
  (10, 1, 1, 150), (10, 2, 2, 160), (11, 1, 3, 300), (12, 1, 2, 80), (13, 1, 3, 300), (14, 1, 3, 300),
  (14, 1, 1, 150);
INSERT INTO cxc (factura, cod_paciente, estado) VALUES (10, 1, 0), (11, 2, 0), (12, 1, 1), (13, 3, 0), (14, 1, 0);
INSERT INTO doctores (cod_doctor, nombre_doctor, apellido_doctor, porsentaje) VALUES
  (1, 'Juan', 'Perez', 10), (2, 'Maria', 'Soto', 12.5);
INSERT INTO proveedor (prvcod, prvnom, prvref, prvdir, prvtel, prvcor) VALUES
  (1, 'Distribuidora Central', 'Carlos Mena', 'Col. Centro', '2233-4455', 'ventas@central.hn'),
  (2, 'Insumos Medicos', 'Lidia Cruz', 'Barrio Abajo', '2299-0000', 'info@medicos.hn');
INSERT INTO Insumos (Cod_Item, nombre_Item, descripcion_Item, precio_Item, unidad, stock, cminima) VALUES
  (1, 'Guantes', 'caja de 100', 2.5, 'caja', 10, 2), (2, 'Tubos', 'tubo de ensayo', 1.25, 'u', 3, 5),
  (3, 'Jeringas', 'jeringa 5 ml', 0.75, 'u', 100, 20);
INSERT INTO proveedoresinsumos (prvcod, cod_item) VALUES (1, 1), (1, 2), (2, 3);
INSERT INTO compra (numcompra, prvcod, fecha, total) VALUES
  (1, 1, '2026-11-30', 45), (2, 2, '2026-12-01', 75), (3, 1, '2026-12-05', 1234.56);
INSERT INTO compradetalle (numcompra, cod_item, cantidad, preciodecompra, subtotal) VALUES
  (1, 1, 10, 2.5, 25), (1, 2, 12, 1.25, 15), (1, 3, 20, 0.25, 5), (2, 3, 100, 0.75, 75);
)";

} // namespace

Fixture::Fixture() {
    tav::data::execScript(QString::fromUtf8(kRows));
    amb1().closeAll();
}

// Closes the recordsets in the destructor body, which runs before member db_ is destroyed.
Fixture::~Fixture() {
    amb1().closeAll();
}

// Fixed so that the printed time is the same on every run.
QDateTime printedAt() {
    return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7));
}

tav::report::Document LayoutTest::print(const tav::report::Layout& layout) {
    return tav::report::render(layout, {printedAt()});
}

// Walks the pages in order and, within each page, the items in the order page.find returns them.
// Only text items count, band names compare without letter case, and an empty `section` takes
// every band.
QStringList textsOf(const tav::report::Document& doc, const QString& control, const QString& section) {
    QStringList out;
    for (const tav::report::Page& page : doc.pages) {
        for (const tav::report::Item* item : page.find(control)) {
            if (item->kind == tav::report::ItemKind::Text &&
                (section.isEmpty() || item->section.compare(section, Qt::CaseInsensitive) == 0))
                out << item->text;
        }
    }
    return out;
}

// Returns at the first Expected whose texts differ, naming the control, the band if one is given,
// and both lists joined by " | "; an empty QString means every control matched.
QString mismatch(const tav::report::Document& doc, const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        const QStringList got = textsOf(doc, e.control, e.section);
        if (got != e.texts) {
            return QStringLiteral("%1%2: got [%3], expected [%4]")
                .arg(e.control, e.section.isEmpty() ? QString() : QStringLiteral(" in ") + e.section,
                     got.join(QStringLiteral(" | ")), e.texts.join(QStringLiteral(" | ")));
        }
    }
    return {};
}

bool showsWhole(const tav::report::Item& item, const QString& text) {
    // A 1×1 image set to 1440 dots per inch (1440 / 0.0254 ≈ 56693 dots per metre), so font
    // metrics measured against it come out in twips.
    QImage twips(1, 1, QImage::Format_RGB32);
    twips.setDotsPerMeterX(static_cast<int>(std::lround(1440 / 0.0254)));
    twips.setDotsPerMeterY(twips.dotsPerMeterX());
    // Text of exactly the item's width still counts as shown whole.
    return QFontMetricsF(item.font.toQFont(), &twips).horizontalAdvance(text) <= item.rect.width();
}

// Counts items of every kind, unlike textsOf, which counts only text items.
int itemsOf(const tav::report::Document& doc, const QString& control) {
    int n = 0;
    for (const tav::report::Page& page : doc.pages)
        n += static_cast<int>(page.find(control).size());
    return n;
}

// Each of the 27 rows is named by, and holds, its layout name.
void addEveryLayoutRow() {
    QTest::addColumn<QString>("name");
    for (const char* n :
         {"DataReport1",  "DataReport2",  "DataReport3",  "DataReport4",  "DataReport5",
          "DataReport6",  "DataReport7",  "DataReport8",  "DataReport9",  "DataReport10",
          "DataReport11", "DataReport12", "DataReport13", "DataReport14", "DataReport15",
          "DataReport16", "DataReport17", "DataReport18", "DataReport19", "DataReport20",
          "DataReport21", "DataReport22", "DataReport23", "DataReport24", "ReporVentasTarjeta",
          "reporOrden",   "ReporComision"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

} // namespace listados
