/*
 * Renders every registered layout and saves its first one or two pages as PNG files, but only when
 * TAV_LAYOUT_IMAGES names a folder. Setup then builds the fixture and runs a script that fills
 * every command with long or unusual values, such as long addresses, a voided invoice's reason,
 * card data and a five-figure exam. Each data row sets the header's logo and captions, renders,
 * slices tall roll-shaped pages into several files, and unloads the layout. When the variable is
 * empty, db_ stays null; draw then skips and cleanup does nothing.
 */
#include "fixture.h"
#include "platform/data/db.h"
#include "platform/report/painter.h"
#include "platform/report/render.h"
#include "shared/reglas/amb1.h"
#include "shared/reportes/registroreportes.h"
#include "support/testmain.h"

#include <QDir>
#include <QTest>

#include <memory>

using namespace listados;

// Draws the first pages of every layout as PNG files for a person to look over, with a long laboratory
// header and rows in every command. Off by default: set TAV_LAYOUT_IMAGES to the folder to write to.
class LayoutImagesTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Fixture> db_;

private slots:
    void initTestCase() {
        // Returning here leaves db_ null, and both draw and cleanupTestCase use that as the sign
        // that images are off.
        if (qEnvironmentVariableIsEmpty("TAV_LAYOUT_IMAGES"))
            return;
        reportesbase::registrarlayouts();
        db_ = std::make_unique<Fixture>();
        // The script only adds to or overwrites the fixture's rows, so every layout prints data,
        // with long text where column widths matter.
        tav::data::execScript(QStringLiteral(R"(
UPDATE Pacientes SET direccion_paciente = 'Colonia Kennedy, bloque 4, casa 1520, Tegucigalpa';
UPDATE Factura SET tipo_factura = 'Contado', abono = total - 20, adicional = 'Descuento tercera edad',
  valadicional = -12.5, efectivo = total, tarjeta = 0, cheque = 0;
UPDATE Factura SET motivo_anulacion = 'Error de digitacion en el nombre', fecha_anulacion = '2026-12-05'
  WHERE anulada = 1;
INSERT INTO Examenes (cod_descripcionexamen, cod_tipo_examen, examen, precio, tiempo_entrega, valor) VALUES
  (5, 1, 'Perfil lipidico completo con colesterol HDL, LDL y trigliceridos', 12345.5, '3 dias', 1000);
INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal) VALUES (10, 1, 5, 12345.5);
INSERT INTO Datostarjeta (factura, num_autorizacion, Num_Tarjeta, num_identidad) VALUES
  (10, 777123, 'Ana Maria Lopez Rodriguez', '0801-1990-12345'), (11, 888, 'Luis Mejia', '0802-1985-00001');
UPDATE Factura SET tarjeta = total WHERE factura IN (10, 11);
UPDATE IST SET IST = 0.035;
INSERT INTO orden (orden, fecha, faturado, cod_paciente, sub_total, total, adicional, valadicional, anulada)
  VALUES (7, '2026-12-05', 'maria', 1, 12545.5, 12555.5, 'Recargo', 10, 0);
INSERT INTO ordenDetalle (orden, cantidad, cod_descripcionexamen, precio, subtotal) VALUES
  (7, 1, 1, 150, 150), (7, 1, 5, 12345.5, 12345.5);
INSERT INTO historialcambios (usuario, fecha, Factura, plantilla, descripcion) VALUES
  ('admin', '2026-12-03', 10, 'Hematologia', 'Valor de hemoglobina mal escrito, se corrigio despues de la entrega');
DELETE FROM tempo;
INSERT INTO tempo (nombre, edad, sexo, fecha) VALUES ('Ana, Lopez', '36 Anos 7 meses', 'Femenino', '2026-12-14');
)"));
        // As in the other tests, these two commands print nothing until opened, so they are opened
        // over their whole tables.
        amb1().rsrepcambios.open(QStringLiteral("SELECT * FROM historialcambios"));
        amb1().rsRepAgotado.open(QStringLiteral("SELECT * FROM Insumos"));
    }
    void cleanupTestCase() {
        if (!db_)
            return;
        amb1().closeAll();
        db_.reset();
    }

    void draw_data() { addEveryLayoutRow(); }
    void draw() {
        QFETCH(QString, name);
        if (!db_)
            QSKIP("set TAV_LAYOUT_IMAGES to a folder to draw the layouts");
        tav::report::Layout* layout = tav::report::instance(name);
        QVERIFY(layout);
        // A plain 240×110 filled image gives the logo picture something visible to draw.
        QImage logo(240, 110, QImage::Format_RGB32);
        logo.fill(Qt::darkCyan);
        // Captions are set only on header controls that exist, because some layouts, such as
        // DataReport19, have no rtn control.
        const auto set = [layout](const char* control, const QString& text) {
            if (tav::report::Control* c = layout->reportHeader().control(QString::fromLatin1(control)))
                c->setCaption(text);
        };
        layout->reportHeader().control(QStringLiteral("logo"))->setPicture(logo);
        set("laboratorio", QStringLiteral("Laboratorio Clinico Central San Rafael"));
        set("direccion", QStringLiteral("Colonia Palmira, avenida Republica de Chile, edificio 1520, "
                                        "Tegucigalpa telefono: 2232-4455 fax: 2232-4456"));
        set("rtn", QStringLiteral("08019002123456"));
        const tav::report::Document doc = tav::report::render(*layout, {printedAt()});
        const QDir dir(qEnvironmentVariable("TAV_LAYOUT_IMAGES"));
        // At most the first two pages of each layout are written.
        for (std::size_t i = 0; i < doc.pages.size() && i < 2; ++i) {
            const QString path = dir.filePath(QStringLiteral("%1-%2.png").arg(name).arg(i + 1));
            // A narrow roll is drawn larger and cut into sheets a viewer can read.
            const tav::report::Page& page = doc.pages[i];
            // A page more than twice as tall as it is wide counts as a roll. It is drawn at double
            // the scale argument and later cut into slices.
            const bool roll = page.size.width() * 2 < page.size.height();
            const QImage image = tav::report::pageImage(page, roll ? 220 : 110);
            // Rolls are cut into slices of 1400 pixel rows, at most three per page, so anything
            // below 4200 rows is not written. Other pages are written whole as one slice.
            const int slice = roll ? 1400 : image.height();
            for (int top = 0, n = 0; top < image.height() && n < 3; top += slice, ++n) {
                // The first slice keeps the page's name, and later slices add a suffix. For
                // example, "DataReport16-1.png" is followed by "DataReport16-1-1.png" and
                // "DataReport16-1-2.png".
                const QString part =
                    n == 0 ? path : QString(path).replace(".png", QStringLiteral("-%1.png").arg(n));
                // The last slice is trimmed to what is left. An image 3000 rows tall gives slices
                // of 1400, 1400 and 200 rows.
                QVERIFY(image.copy(0, top, image.width(), std::min(slice, image.height() - top)).save(part));
            }
        }
        // Unloading drops the captions and logo set above, so they do not carry over to a later
        // use of the same layout.
        tav::report::unload(name);
    }
};

TAV_TEST(LayoutImagesTest);
#include "tst_layoutimages.moc"
