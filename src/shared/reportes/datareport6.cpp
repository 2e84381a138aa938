/*
 * Builds a grouped list over `InsuProv_Grouping`, with `InsuProv` as the child member. The page
 * header has a title. Each group header has a grey box with the supplier's code, name, contact,
 * phone, email and address, followed by item captions. The detail band lists items.
 */
#include "shared/reportes/datareport6.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport6::DataReport6() : Layout(QStringLiteral("DataReport6")) {
    width = 8535;
    setDataMember(QStringLiteral("InsuProv_Grouping"), {QStringLiteral("InsuProv")});
    setDataSource(&amb1().rsInsuProv_Grouping);
    encabezado(*this);

    titulo(pageHeader().setHeight(450), QStringLiteral("titulo"), {0, 0, width, 400},
           QStringLiteral("Insumos por Proveedor"));

    auto& cabecera = groupHeader(0).setHeight(2050);
    // The box is 1650 high and covers the title row at 50 and the data rows from 350 to 1600. The
    // column captions at 1750 sit below it.
    cabecera.box(QStringLiteral("caja_proveedor"), {0, 0, width, 1650}).setBackColor(kGris);
    titulo(cabecera, QStringLiteral("lbl_datos"), {0, 50, width, 250}, QStringLiteral("DATOS DELPROVEEDOR"),
           9);
    // The returned x is where the code field ends, so the supplier name is placed right after it
    // on the same row.
    const int x =
        etiquetaCampo(cabecera, 100, 350, QStringLiteral("CODIGO"), 1300, QStringLiteral("prvcod"), 800);
    cabecera.field(QStringLiteral("txt_prvnom"), {x, 350, 5000, 250}, QStringLiteral("prvnom"));
    etiquetaCampo(cabecera, 100, 600, QStringLiteral("CONTACTO"), 1300, QStringLiteral("prvref"), 5800);
    etiquetaCampo(cabecera, 100, 850, QStringLiteral("TELEFONO"), 1300, QStringLiteral("prvtel"), 5800);
    etiquetaCampo(cabecera, 100, 1100, QStringLiteral("CORREO"), 1300, QStringLiteral("prvcor"), 5800);
    etiquetaCampo(cabecera, 100, 1350, QStringLiteral("DIRECCION"), 1300, QStringLiteral("prvdir"), 7000);
    // The widths 1000+2500+3535+1500 add up to 8535, the layout width.
    columnas(cabecera, 1750, detail().setHeight(250), 0,
             {{QStringLiteral("Codigo"), QStringLiteral("Cod_Item"), 1000},
              {QStringLiteral("Nombre"), QStringLiteral("nombre_Item"), 2500},
              {QStringLiteral("Descripcion Item"), QStringLiteral("descripcion_Item"), 3535},
              {QStringLiteral("Precio"), QStringLiteral("precio_Item"), 1500, {}, Qt::AlignRight}});
}
