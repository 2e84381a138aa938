// The benchmark's actions of supplies and inventory.

#include "gestures.h"

#include "inventory/descargo.h"
#include "inventory/form14.h"
#include "inventory/form15.h"
#include "inventory/form16.h"
#include "inventory/form26.h"
#include "inventory/form28.h"
#include "inventory/form29.h"
#include "inventory/ingresocompra.h"
#include "inventory/proveedores.h"
#include "inventory/provinsumos.h"
#include "inventory/reglas/relacion.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/funciones.h"

#include <QListWidget>
#include <QSqlQuery>

#include <memory>

namespace bench {

namespace {

// The list row of supply `codigo` in Form16.
int rowOfSupply(const tav::widgets::FlexGrid* grid, qint64 codigo) {
    // Row 0 is skipped, so the search starts at the first data row; a supply's code is compared
    // with the data stored on the row, not with its visible text, and a missing supply stops the
    // action with an error instead of acting on a wrong row.
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->rowData(r).toLongLong() == codigo)
            return r;
    throw std::runtime_error("the supply is not listed");
}

// The row of the list entry `codigo` (an exam type or an exam) in form14's exam list.
int rowOfEntry(const tav::widgets::FlexGrid* grid, qint64 codigo) {
    // Rows without stored data are skipped before the data is read as a relacion::Entrada, so only
    // rows carrying an entry are compared by their codigo.
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->rowData(r).isValid() && grid->rowData(r).value<relacion::Entrada>().codigo == codigo)
            return r;
    throw std::runtime_error("the entry is not listed");
}

// Reproduces a user's click by first placing the grid's current cell on `row` and column 2, then
// emitting the grid's click signal, so the form's handler sees the row as the one clicked.
void clickRow(tav::widgets::FlexGrid* grid, int row) {
    grid->setRow(row);
    grid->setCol(2);
    emit grid->click();
}

// An exam of five supplies, listed under exam type 1.
constexpr qint64 kFiveSupplyExam = 220;

// form14 open with the exams of the type of kFiveSupplyExam listed.
form14& examsOfTheType(World& w) {
    signedIn();
    form14& f = get<form14>();
    f.showModeless();
    // The expected message is registered right after Command1 is clicked and answered Yes, so the
    // subcategory question is accepted and the exam types are listed.
    click(f.Command1);
    w.dialogs.expectMessage(QStringLiteral("Desea presentar la subcategoria"), tav::dialogs::Answer::Yes);
    // The type row is found by the same rule that names kFiveSupplyExam's type: 1 + 220 % 20 = 1 +
    // 0 = 1, so exam type 1 is clicked and its exams are listed.
    clickRow(f.Grid1, rowOfEntry(f.Grid1, 1 + kFiveSupplyExam % lab::kExamTypes));
    return f;
}

// The row of a list whose first column shows `codigo`.
int rowOfCode(const tav::widgets::FlexGrid* grid, qint64 codigo) {
    // Unlike rowOfSupply, this matches the visible text of column 0, for lists whose rows carry
    // the code only as text.
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, 0) == QString::number(codigo))
            return r;
    throw std::runtime_error("the code is not listed");
}

// The supplier that sells the most supplies, and a supply it does not sell yet.
constexpr int kFirstSupplier = 0;
// The common supply (301) is the one chosen as not yet linked to the first supplier; the Agregar
// action links it and its after step removes exactly that link.
constexpr qint64 kUnlinkedSupply = lab::kCommonSupply;

} // namespace

void inventoryActions(std::vector<Action>& a) {
    // The supplies a purchase changes, as they were before it.
    struct Existencia {
        // The supply's code, price and stock as read before the purchase, so the after step can
        // write them back.
        qint64 codigo;
        double precio;
        double stock;
    };
    // Shared between the before and after steps of the purchase action, which are stored apart;
    // before fills it and after reads it, so they must run in that order.
    auto antes = std::make_shared<std::vector<Existencia>>();
    a.push_back(
        {.name = QStringLiteral("Ingresocompra: Ingresar a purchase of 50 lines"),
         .act =
             [](World& w) {
                 // Both messages are registered before Command1 is clicked: the save question is
                 // answered Yes, and the success message that follows is expected too.
                 w.dialogs.expectMessage(QStringLiteral("Desea Guardar la factura. "),
                                         tav::dialogs::Answer::Yes);
                 w.dialogs.expectMessage(QStringLiteral("La compra se guardo Satisfactoriamente."));
                 click(get<Ingresocompra>().Command1);
             },
         .before =
             [antes](World&) {
                 signedIn();
                 Ingresocompra& f = get<Ingresocompra>();
                 f.showModeless();
                 // Entry 0 of the supplier combo is the supplier whose supplies fill Grid1, from
                 // which the 50 lines are taken.
                 pick(f.Combo1, 0); // the first supplier sells sixty and more
                 antes->clear();
                 for (int r = 1; r <= 50; ++r) {
                     // Each of Grid1's first 50 rows is made current and added with Command4,
                     // which appends a line to Grid2; that new line is Grid2's last row.
                     f.Grid1->setRow(r);
                     click(f.Command4);
                     const int linea = f.Grid2->rows() - 1;
                     // Column 3 gets 1 + r % 7, values from 1 to 7 (r = 6 gives 7, r = 7 gives 1),
                     // and column 4 gets "r.25" (r = 3 gives "3.25").
                     f.Grid2->setTextMatrix(linea, 3, QString::number(1 + r % 7));
                     f.Grid2->setTextMatrix(linea, 4, QStringLiteral("%1.25").arg(r));
                     // The supply's price and stock are read while the purchase is not yet saved;
                     // a code not found in Insumos is not recorded and so not restored.
                     QSqlQuery q = tav::data::exec(
                         QStringLiteral(
                             "SELECT Cod_Item, precio_Item, stock FROM Insumos WHERE Cod_Item = ?"),
                         {f.Grid2->textMatrix(linea, 0).toLongLong()});
                     if (q.next())
                         antes->push_back(
                             {q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble()});
                 }
                 // After the lines are built, row 1 of Grid2 is made current and generar is
                 // clicked, then Text1 is given 900000, the purchase number that the after step
                 // deletes.
                 f.Grid2->setRow(1);
                 click(f.generar);
                 f.Text1->clear();
                 type(f.Text1, QStringLiteral("900000"));
             },
         .after =
             [antes](World& w) {
                 close<Ingresocompra>(w);
                 // The purchase's detail rows are removed before its header row with the same
                 // numcompra.
                 tav::data::exec(QStringLiteral("DELETE FROM compradetalle WHERE numcompra = 900000"));
                 tav::data::exec(QStringLiteral("DELETE FROM compra WHERE numcompra = 900000"));
                 // Every recorded supply gets its earlier price and stock back; a supply listed
                 // twice is written twice with the same values.
                 for (const Existencia& e : *antes)
                     tav::data::exec(
                         QStringLiteral("UPDATE Insumos SET precio_Item = ?, stock = ? WHERE Cod_Item = ?"),
                         {e.precio, e.stock, e.codigo});
                 // With the prices restored, the exams' values are computed again so that they
                 // match the restored prices.
                 funciones::calcularvalorexamenes();
             }});
    // The common supply's price before the change, shared by the before and after steps.
    auto precio = std::make_shared<double>(0);
    a.push_back(
        {.name = QStringLiteral("Form16: Modificar the price of a supply used by 200 exams"),
         .act =
             [](World& w) {
                 // The success message is registered before Command3 saves the new price.
                 w.dialogs.expectMessage(QStringLiteral("Registro modificado satisfactoriamente"));
                 click(get<Form16>().Command3);
             },
         .before =
             [precio](World&) {
                 signedIn();
                 *precio =
                     tav::data::scalar(QStringLiteral("SELECT precio_Item FROM Insumos WHERE Cod_Item = ?"),
                                       {lab::kCommonSupply})
                         .toDouble();
                 Form16& f = get<Form16>();
                 f.showModeless();
                 // The common supply's row is made current with column 2 before the click signal,
                 // as clickRow does, so the form loads that supply into its fields.
                 f.Grid1->setRow(rowOfSupply(f.Grid1, lab::kCommonSupply));
                 f.Grid1->setCol(2);
                 emit f.Grid1->click();
                 f.Text3->clear();
                 type(f.Text3, QStringLiteral("3.75"));
             },
         .after =
             [precio](World& w) {
                 // The old price is written back and the exams' values computed again, since the
                 // price is used by the first 200 exams.
                 close<Form16>(w);
                 tav::data::exec(QStringLiteral("UPDATE Insumos SET precio_Item = ? WHERE Cod_Item = ?"),
                                 {*precio, lab::kCommonSupply});
                 funciones::calcularvalorexamenes();
             }});
    a.push_back({.name = QStringLiteral("form14: a click on an exam loads its supplies"),
                 .act =
                     [](World&) {
                         form14& f = get<form14>();
                         clickRow(f.Grid1, rowOfEntry(f.Grid1, kFiveSupplyExam));
                         // Grid2 keeps a row 0 above its lines, so five supplies make six rows.
                         if (f.Grid2->rows() != 6)
                             throw std::runtime_error("the exam's five supplies are not listed");
                     },
                 .before = [](World& w) { examsOfTheType(w); },
                 .after = [](World& w) { close<form14>(w); }});
    // The exam's value before the save, which the after step restores.
    auto valor = std::make_shared<double>(0);
    a.push_back(
        {.name = QStringLiteral("form14: Guardar Relacion of an exam of five supplies"),
         .act =
             [](World& w) {
                 w.dialogs.expectMessage(QStringLiteral("Insumos relacionados con el examen exitosamente"));
                 click(get<form14>().Command4);
             },
         .before =
             [valor](World& w) {
                 *valor = tav::data::scalar(
                              QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"),
                              {kFiveSupplyExam})
                              .toDouble();
                 form14& f = examsOfTheType(w);
                 clickRow(f.Grid1, rowOfEntry(f.Grid1, kFiveSupplyExam));
             },
         .after =
             [valor](World& w) {
                 close<form14>(w);
                 tav::data::exec(
                     QStringLiteral("UPDATE Examenes SET valor = ? WHERE cod_descripcionexamen = ?"),
                     {*valor, kFiveSupplyExam});
             }});
    auto stock = std::make_shared<double>(0);
    // Added records the highest id of descargar before the action and its undo deletes every row
    // with a higher id, which removes the rows the discharge added.
    auto descargos = std::make_shared<Added>(Added{"descargar", "id"});
    a.push_back({.name = QStringLiteral("descargo: Descargar one supply"),
                 .act =
                     [](World& w) {
                         w.dialogs.expectMessage(QStringLiteral("descargo exitoso"));
                         click(get<descargo>().Command1);
                     },
                 .before =
                     [stock, descargos](World&) {
                         signedIn();
                         *stock =
                             tav::data::scalar(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"),
                                               {lab::kCommonSupply})
                                 .toDouble();
                         // The mark is taken before the window opens, so rows added by this action
                         // are the only ones above it.
                         descargos->note();
                         descargo& f = get<descargo>();
                         f.showModeless();
                         // The supply is found by the code in column 0 and made current; selChange
                         // is emitted so the form reacts to the new selection.
                         f.Grid1->setRow(rowOfCode(f.Grid1, lab::kCommonSupply));
                         emit f.Grid1->selChange();
                         type(f.Text3, QStringLiteral("1"));
                         type(f.Text4, QStringLiteral("Vencido"));
                     },
                 .after =
                     [stock, descargos](World& w) {
                         close<descargo>(w);
                         // The discharge rows are removed and the supply's stock set back to the
                         // value read before the action.
                         descargos->undo();
                         tav::data::exec(QStringLiteral("UPDATE Insumos SET stock = ? WHERE Cod_Item = ?"),
                                         {*stock, lab::kCommonSupply});
                     }});
    a.push_back({.name = QStringLiteral("ProvInsumos: choosing a supplier lists its supplies"),
                 .act = [](World&) { pick(get<ProvInsumos>().Combo1, kFirstSupplier); },
                 .before =
                     [](World&) {
                         signedIn();
                         get<ProvInsumos>().showModeless();
                     },
                 .after = [](World& w) { close<ProvInsumos>(w); }});
    a.push_back(
        {.name = QStringLiteral("ProvInsumos: Agregar the 66 links of a supplier"),
         .act =
             [](World& w) {
                 w.dialogs.expectMessage(QStringLiteral("Los Insumos se asignaron exitosamente"));
                 click(get<ProvInsumos>().Command3);
             },
         .before =
             [](World&) {
                 signedIn();
                 ProvInsumos& f = get<ProvInsumos>();
                 f.showModeless();
                 pick(f.Combo1, kFirstSupplier);
                 f.Grid1->setRow(rowOfCode(f.Grid1, kUnlinkedSupply));
                 click(f.Command1);
             },
         .after =
             [](World& w) {
                 // The supplier's code is read from the combo while the window is still loaded,
                 // before close unloads it.
                 const qint64 proveedor = get<ProvInsumos>().Combo1->itemData(kFirstSupplier).toLongLong();
                 close<ProvInsumos>(w);
                 // Only the link of the first supplier to supply 301 is removed, the one the
                 // action added.
                 tav::data::exec(
                     QStringLiteral("DELETE FROM proveedoresinsumos WHERE prvcod = ? AND cod_item = ?"),
                     {proveedor, kUnlinkedSupply});
             }});
    // A copy of forgetReports that the lambdas below capture by value.
    const auto forget = forgetReports;
    a.push_back({.name = QStringLiteral("Form29: profit report of one month"),
                 .kind = Kind::Report,
                 .act = fromMenu<Form29>(&MDIForm1::FMganancias,
                                         [](Form29& f) {
                                             // setRange makes the range end today and start 29
                                             // days earlier, so 30 days are counted with both ends
                                             // included.
                                             setRange(f.DT1, f.DT2, 30);
                                             click(f.Command1);
                                         }),
                 .after = forget});
    a.push_back({.name = QStringLiteral("Form28: Insumos Agotados opened from the menu"),
                 .act = fromMenu<Form28>(&MDIForm1::FMagotados)});
    a.push_back({.name = QStringLiteral("Form28: Imprimir the low-stock report"),
                 .kind = Kind::Report,
                 .act = [](World&) { click(get<Form28>().Command1); },
                 .before =
                     [](World&) {
                         signedIn();
                         get<Form28>().showModeless();
                     },
                 .after =
                     [forget](World& w) {
                         close<Form28>(w);
                         forget(w);
                     }});
    // Entry 0 lists every supplier, entry 1 the first of them.
    for (const auto& [nombre, entrada] : {std::pair{"Form26: purchases of every supplier", 0},
                                          std::pair{"Form26: purchases of one supplier", 1}})
        a.push_back({.name = QString::fromLatin1(nombre),
                     .kind = Kind::Report,
                     .act =
                         [entrada](World&) {
                             Form26& f = get<Form26>();
                             // The list entry is made current before Command2 is clicked, so the
                             // report is made for that entry.
                             f.List1->setCurrentRow(entrada);
                             click(f.Command2);
                         },
                     .before =
                         [](World&) {
                             signedIn();
                             get<Form26>().showModeless();
                         },
                     .after =
                         [forget](World& w) {
                             close<Form26>(w);
                             forget(w);
                         }});
    auto proveedores = std::make_shared<Added>(Added{"proveedor", "prvcod"});
    a.push_back({.name = QStringLiteral("Proveedores: Guardar a new supplier"),
                 .act =
                     [](World& w) {
                         w.dialogs.expectMessage(
                             QStringLiteral("El nuevo proveedor se ha sido ingresado a sus datos"));
                         click(get<Proveedores>().guardar);
                     },
                 .before =
                     [proveedores](World&) {
                         signedIn();
                         // The highest prvcod is noted before the window opens; the after step
                         // deletes every supplier above it.
                         proveedores->note();
                         Proveedores& f = get<Proveedores>();
                         f.showModeless();
                         // agregar is clicked first to start a new supplier, then its two names
                         // are typed.
                         click(f.agregar);
                         type(f.Text2, QStringLiteral("Proveedor Nuevo"));
                         type(f.Text3, QStringLiteral("Agente Nuevo"));
                     },
                 .after =
                     [proveedores](World& w) {
                         close<Proveedores>(w);
                         proveedores->undo();
                     }});
    // The picker lists every supply; the first one the exam does not use yet is clicked.
    a.push_back({.name = QStringLiteral("Form15: Agregar Insumos opens the supplies and a pick adds one"),
                 .act =
                     [](World& w) {
                         form14& f = get<form14>();
                         // The handler is registered before Command3, which opens Form15 as a
                         // modal window, and runs inside it.
                         w.forms.onModal<Form15>([&f](Form15& p) {
                             for (int i = 0; i < p.List1->count(); ++i) {
                                 QListWidgetItem* item = p.List1->item(i);
                                 const qint64 codigo = item->data(Qt::UserRole).toLongLong();
                                 // A supply is counted as used when one of form14's Grid2 rows
                                 // carries its code as data; row 0 is skipped.
                                 bool usado = false;
                                 for (int r = 1; r < f.Grid2->rows() && !usado; ++r)
                                     usado = f.Grid2->rowData(r).toLongLong() == codigo;
                                 if (usado)
                                     continue;
                                 // The first unused supply is made current and clicked; if every
                                 // listed supply is used, none is picked.
                                 p.List1->setCurrentItem(item);
                                 emit p.List1->itemClicked(item);
                                 return;
                             }
                         });
                         click(f.Command3);
                         // The pick must close the picker and add one line to the exam's five
                         // supplies, so Grid2 must then have seven rows including row 0.
                         if (tav::forms::isLoaded<Form15>() || f.Grid2->rows() != 7)
                             throw std::runtime_error("the picked supply was not added");
                     },
                 .before =
                     [](World& w) {
                         form14& f = examsOfTheType(w);
                         clickRow(f.Grid1, rowOfEntry(f.Grid1, kFiveSupplyExam));
                     },
                 .after =
                     [](World& w) {
                         // The picker is closed in case it is still open, before form14 is closed.
                         close<Form15>(w);
                         close<form14>(w);
                     }});
}

} // namespace bench
