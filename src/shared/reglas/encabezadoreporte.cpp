/*
 * Fills the header of a report layout just before it is shown. The report number is mapped to a
 * layout name, then to its registered instance, then to its "Encabezado" section. If any of these
 * three is missing, the function returns without touching anything. The logo is set first, and
 * then the text labels are filled from the laboratory row.
 */
#include "shared/reglas/encabezadoreporte.h"

#include "platform/data/databasefiles.h"
#include "platform/report/layout.h"
#include "shared/abrirbasedatos.h"

#include <QDir>
#include <QImage>

#include <optional>

namespace funciones {

namespace {

void setCaption(tav::report::Section& section, const char* control, const QString& caption) {
    // A layout without one of these controls is not an error; that caption is just skipped.
    if (tav::report::Control* c = section.control(QString::fromLatin1(control)))
        c->setCaption(caption);
}

} // namespace

std::optional<DatosLaboratorio> datoslaboratorio() {
    return laboratorio::leer();
}

QString lineadireccion(const DatosLaboratorio& datos) {
    return datos.direccion + QStringLiteral(" telefono: ") + datos.telefono + QStringLiteral(" fax: ") +
           datos.fax;
}

QImage logolaboratorio() {
    // A missing or damaged file loads as a null image; a name that reaches the database's files is
    // never opened.
    const QString path = QDir(carpetaprograma()).filePath(QStringLiteral("logo.jpg"));
    return tav::data::isDatabaseFile(path) ? QImage() : QImage(path);
}

QString layoutdereporte(int numeroreporte) {
    // From 1 to 22 the number and the layout name agree, for example 5 gives "DataReport5". Above
    // 22 they differ: 24 gives "DataReport23".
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
    tav::report::Layout* layout = tav::report::instance(name);
    if (!layout)
        return;
    tav::report::Section* header = layout->section(QStringLiteral("Encabezado"));
    if (!header)
        return;

    // A null logo prints nothing.
    if (tav::report::Control* picture = header->control(QStringLiteral("logo")))
        picture->setPicture(logolaboratorio());

    // The row is read after the logo has been placed. A DbError thrown here therefore leaves the
    // logo already set on the instance.
    const std::optional<DatosLaboratorio> datos = datoslaboratorio();
    if (!datos) {
        // No laboratory row yet: no text of it, and no placeholder left showing.
        for (const char* label : {"laboratorio", "direccion", "rtn"})
            setCaption(*header, label, QString());
        return;
    }
    const DatosLaboratorio& lab = *datos;
    QString direccion = lineadireccion(lab);
    QString rtn = lab.rtn;
    // Number 26 builds its own line in place of lineadireccion(). A fax "12345" (5 characters) is
    // left out, while "123456" is kept.
    if (numeroreporte == 26) {
        direccion = lab.direccion + QStringLiteral(" telefono: ") + lab.telefono;
        if (lab.fax.size() > 5)
            direccion += QStringLiteral(" fax: ") + lab.fax;
        direccion += QStringLiteral(" email: ") + lab.correo;
        rtn = QStringLiteral("RTN: ") + lab.rtn;
    }
    setCaption(*header, "laboratorio", lab.nombre);
    setCaption(*header, "direccion", direccion);
    // For number 19 the `rtn` label keeps whatever caption the instance already holds.
    if (numeroreporte != 19)
        setCaption(*header, "rtn", rtn);
}

} // namespace funciones
