/*
 * Fills the "Encabezado" section of a report layout. layoutdereporte turns a report number into
 * its layout name. encabezadoreporte then loads logo.jpg from the program's folder into the "logo"
 * control and sets the laboratory's name, address line and RTN from the first row of `datos`, read
 * through the shared rsmultiusos recordset. Reports 26 and 19 differ in what their header shows.
 */
#include "shared/encabezadoreporte.h"

#include "platform/report/layout.h"
#include "shared/abrirbasedatos.h"
#include "shared/amb1.h"

#include <QDir>
#include <QImage>

#include <optional>

namespace funciones {

namespace {

// The laboratory row's columns, held as text.
struct Laboratorio {
    QString nombre;
    QString direccion;
    QString telefono;
    QString fax;
    QString rtn;
    QString correo;
};

// The first `datos` row, or nothing when the table is empty. A null column reads as empty text.
std::optional<Laboratorio> leerDatos() {
    // rsmultiusos is shared, so whatever query it held is closed first, and Closer closes it again
    // on every return or throw.
    tav::data::Recordset& rs = amb1().rsmultiusos;
    if (rs.isOpen())
        rs.close();
    struct Closer {
        tav::data::Recordset& rs;
        ~Closer() { rs.close(); }
    } closer{rs};
    // One row is all the header reads, so no more is fetched.
    rs.open(QStringLiteral("SELECT nombre_lab, direccion_lab, telefono_lab, fax_lab, rtn_lab, correo_lab "
                           "FROM datos LIMIT 1"));
    if (rs.eof())
        return std::nullopt;
    rs.moveFirst();
    const auto text = [&rs](const char* field) { return rs.field(QString::fromLatin1(field)).toString(); };
    return Laboratorio{text("nombre_lab"), text("direccion_lab"), text("telefono_lab"),
                       text("fax_lab"),    text("rtn_lab"),       text("correo_lab")};
}

// A control missing from the section is skipped without error.
void setCaption(tav::report::Section& section, const char* control, const QString& caption) {
    if (tav::report::Control* c = section.control(QString::fromLatin1(control)))
        c->setCaption(caption);
}

} // namespace

// Numbers 1 to 22 map straight to DataReportN. Numbers 23 to 27 are renamed, for example 24 gives
// DataReport23 and 27 gives DataReport24. Any other number gives an empty name.
QString layoutdereporte(int numeroreporte) {
    if (numeroreporte >= 1 && numeroreporte <= 22)
        return QStringLiteral("DataReport%1").arg(numeroreporte);
    switch (numeroreporte) {
    case 23:
        return QStringLiteral("ReporVentasTarjeta");
    case 24:
        return QStringLiteral("DataReport23");
    case 25:
        return QStringLiteral("reporOrden");
    case 26:
        return QStringLiteral("ReporComision");
    case 27:
        return QStringLiteral("DataReport24");
    default:
        return {};
    }
}

void encabezadoreporte(int numeroreporte) {
    const QString name = layoutdereporte(numeroreporte);
    if (name.isEmpty())
        return;
    // A name with no loaded instance, or a layout with no Encabezado section, leaves nothing to
    // fill.
    tav::report::Layout* layout = tav::report::instance(name);
    if (!layout)
        return;
    tav::report::Section* header = layout->section(QStringLiteral("Encabezado"));
    if (!header)
        return;

    // A missing or damaged file loads as a null image: the picture prints nothing.
    const QImage logo(QDir(carpetaprograma()).filePath(QStringLiteral("logo.jpg")));
    if (tav::report::Control* picture = header->control(QStringLiteral("logo")))
        picture->setPicture(logo);

    const std::optional<Laboratorio> datos = leerDatos();
    if (!datos) {
        // No laboratory row yet: no text of it, and no placeholder left showing.
        for (const char* label : {"laboratorio", "direccion", "rtn"})
            setCaption(*header, label, QString());
        return;
    }
    const Laboratorio& lab = *datos;
    // For example, direccion "Calle 1" and telefono "555" give "Calle 1 telefono: 555".
    QString direccion = lab.direccion + QStringLiteral(" telefono: ") + lab.telefono;
    QString rtn = lab.rtn;
    // Report 26 adds the fax only when it is longer than five characters, always adds the email
    // and prefixes the RTN with "RTN: ". Every other report adds the fax even when it is empty.
    if (numeroreporte == 26) {
        if (lab.fax.size() > 5)
            direccion += QStringLiteral(" fax: ") + lab.fax;
        direccion += QStringLiteral(" email: ") + lab.correo;
        rtn = QStringLiteral("RTN: ") + lab.rtn;
    } else {
        direccion += QStringLiteral(" fax: ") + lab.fax;
    }
    setCaption(*header, "laboratorio", lab.nombre);
    setCaption(*header, "direccion", direccion);
    // Report 19 keeps whatever its rtn control showed, although the no-data branch above clears it
    // for every report.
    if (numeroreporte != 19)
        setCaption(*header, "rtn", rtn);
}

} // namespace funciones
