// The benchmark's actions of the work queue: the exam view, the work bench and the pending paths.

#include "generator.h"
#include "gestures.h"
#include "measure.h"

#include "app/mdiform1.h"
#include "billing/reglas/tasas.h"
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/widgets/clickablelabel.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flexgrid.h"
#include "results/form20.h"
#include "results/reglas/hoja.h"
#include "shared/abrirbasedatos.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/funciones.h"
#include "shared/reglas/sesion.h"
#include "support/caja.h"
#include "support/gestos.h"
#include "support/typing.h"
#include "workqueue/form17.h"
#include "workqueue/form18.h"
#include "workqueue/form27.h"
#include "workqueue/form3view.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// Opens the work bench with the first queued row of the exam view in its selection and the
// hematology template chosen, as the technician leaves it before "Llenar Resultado".
void benchReady(World&) {
    // The tree is walked in pre-order, and the first item with both a parent and a grandparent, at
    // the third level, is taken as the exam row. It is made current and itemClicked is emitted as
    // a click would, then Command4 and the template pick follow. If no such item exists, the
    // action stops.
    Form3view& f = get<Form3view>();
    f.showModeless();
    for (QTreeWidgetItemIterator it(f.TreeView1); *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (item->parent() && item->parent()->parent()) {
            f.TreeView1->setCurrentItem(item);
            emit f.TreeView1->itemClicked(item, 0);
            click(f.Command4);
            pick(f.Combo1, f.Combo1->findText(QStringLiteral("2  Hematologia")));
            return;
        }
    }
    throw std::runtime_error("no exam is pending on the work bench");
}

// A queue row as it stood, to put back after an action took it.
struct FilaCola {
    // The field order follows filascola's SELECT: `examen` holds cod_descripcionexamen, and
    // `nombre` holds the examen column as a QVariant, so a null name goes back as null.
    qint64 correlativo, factura, examen;
    QVariant nombre;
    int decrementado;
};

QList<FilaCola> filascola(const QString& where, const QVariantList& valores) {
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT correlativo, factura, cod_descripcionexamen, examen, "
                                       "decrementado FROM EvaluadoTemporal WHERE ") +
                            where,
                        valores);
    QList<FilaCola> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3),
                    q.value(4).toInt()});
    return out;
}

// Puts the invoice's queue back as it stood before the action.
void devolver(qint64 factura, const QList<FilaCola>& filas) {
    // Every queue row of the invoice is deleted first, including any the action added. The saved
    // rows then go back with their original correlativo.
    tav::data::exec(QStringLiteral("DELETE FROM EvaluadoTemporal WHERE factura = ?"), {factura});
    for (const FilaCola& f : filas)
        tav::data::exec(
            QStringLiteral("INSERT INTO EvaluadoTemporal (correlativo, factura, cod_descripcionexamen, "
                           "examen, decrementado) VALUES (?, ?, ?, ?, ?)"),
            {f.correlativo, f.factura, f.examen, f.nombre, f.decrementado});
}

void clickGrid(tav::widgets::FlexGrid* grid, int row, int col) {
    QTest::mouseClick(grid->cellWidget(row, col), Qt::LeftButton, {}, grid->cellRect(row, col).center());
}

// The older pending path's state an action changes, kept to be put back.
struct Pendiente {
    qint64 factura = 0;
    QList<FilaCola> cola;
    QList<QVariantList> lineas; // id, evaluado, tecnico, fecha_llenado, iduniversalformato
    QList<std::pair<qint64, double>> stocks;
    Added decremento{"decremento", "id"};
    Added detalle{"decrementodetalle", "id"};

    // Records the invoice and a snapshot of its detail lines. devolverlineas writes those four
    // columns back by id and leaves rows added since untouched.
    void guardarlineas(qint64 f) {
        factura = f;
        lineas.clear();
        QSqlQuery q =
            tav::data::exec(QStringLiteral("SELECT id, evaluado, tecnico, fecha_llenado, iduniversalformato "
                                           "FROM FacturaDetalle WHERE factura = ?"),
                            {f});
        while (q.next())
            lineas.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    }
    void devolverlineas() const {
        for (const QVariantList& l : lineas)
            tav::data::exec(
                QStringLiteral("UPDATE FacturaDetalle SET evaluado = ?, tecnico = ?, fecha_llenado = ?, "
                               "iduniversalformato = ? WHERE id = ?"),
                {l[1], l[2], l[3], l[4], l[0]});
    }
};

// A function-local static, so every action and hook works on the same state.
Pendiente& pendiente() {
    static Pendiente p;
    return p;
}

// A pending invoice with four units still to decrement, found once; the action gives it a fifth.
qint64 facturaDeCuatro() {
    // The query runs on the first call only, and its result, 0 included, is kept, so if nothing
    // matched every call throws. The candidates are unevaluated invoices whose queue holds exactly
    // four undecremented rows; the lowest invoice number wins.
    static const qint64 f =
        tav::data::scalar(
            QStringLiteral("SELECT t.factura FROM EvaluadoTemporal t INNER JOIN Factura f "
                           "ON f.factura = t.factura WHERE f.evaluada = 0 AND t.decrementado = 0 "
                           "GROUP BY t.factura HAVING COUNT(*) = 4 ORDER BY t.factura LIMIT 1"))
            .toLongLong();
    if (f == 0)
        throw std::runtime_error("no pending invoice has four units");
    return f;
}

} // namespace

void workQueueActions(std::vector<Action>& a) {
    a.push_back({.name = QStringLiteral("Menu: Llenado de Resultados opens Form3view (pending exams)"),
                 .act = fromMenu<Form3view>(&MDIForm1::llenaresul),
                 .after = close<Form3view>});
    a.push_back({.name = QStringLiteral("Form3view: Actualizar Pendientes rebuilds the tree by patient"),
                 .act = [](World&) { click(get<Form3view>().Command3); },
                 .before =
                     [](World&) {
                         Form3view& f = get<Form3view>();
                         f.showModeless();
                         // Option2 is chosen before Actualizar so the rebuild groups the tree by
                         // patient.
                         choose(f.Option2);
                     },
                 .after = close<Form3view>});
    a.push_back({.name = QStringLiteral("Form3view: Llenar Resultado shows a new hematology sheet"),
                 .act =
                     [](World& w) {
                         // Llenar Resultado opens the Form20 sheet modally; its unload is queued
                         // first so the click can return.
                         w.forms.onModal<Form20>([](Form20& f) { f.unload(); });
                         click(get<Form3view>().Command6);
                     },
                 .before = benchReady,
                 .after = close<Form3view>});

    // `lista` only shows the window. listavista also settles it so the first page is laid out, and
    // it is static so the capture-less hooks below can call it.
    const auto lista = [](World&) { get<Form17>().showModeless(); };
    // The list shown, its first page laid out.
    static const auto listavista = []() -> Form17& {
        Form17& f = get<Form17>();
        f.showModeless();
        settle();
        return f;
    };
    // fire() runs the tick's handler at once instead of waiting out the interval.
    a.push_back({.name = QStringLiteral("Form17: the 15-second rebuild (sincronia)"),
                 .act = [](World&) { get<Form17>().Timer2->fire(); },
                 .before = lista,
                 .after = close<Form17>});
    // The tick above finds nothing changed; here the first invoice listed was evaluated meanwhile.
    static qint64 evaluada = 0;
    a.push_back(
        {.name = QStringLiteral("Form17: the 15-second tick after an invoice left the list rebuilds it"),
         .act = [](World&) { get<Form17>().Timer2->fire(); },
         .before =
             [](World&) {
                 // The first listed invoice, at row 1, column 1, is marked evaluated so the tick
                 // finds a change, and `after` sets it back to 0. evaluada is static so both
                 // capture-less hooks can reach it.
                 evaluada = listavista().Grid1->textMatrix(1, 1).toLongLong();
                 tav::data::exec(QStringLiteral("UPDATE Factura SET evaluada = 1 WHERE factura = ?"),
                                 {evaluada});
             },
         .after =
             [](World& w) {
                 tav::data::exec(QStringLiteral("UPDATE Factura SET evaluada = 0 WHERE factura = ?"),
                                 {evaluada});
                 close<Form17>(w);
             }});
    // The list holds its first page; the clerk's Ctrl+End reads its last page, today's invoices, at once.
    a.push_back(
        {.name = QStringLiteral("Form17: Ctrl+End shows the last invoice of the list"),
         .act = [](World&) { QTest::keyClick(get<Form17>().Grid1, Qt::Key_End, Qt::ControlModifier); },
         .before = [](World&) { listavista(); },
         .after = close<Form17>});
    // The clerk is on today's invoices at the end of the list when a write comes: the tick reads that
    // stretch again, keyed from its first invoice.
    a.push_back(
        {.name = QStringLiteral("Form17: the 15-second tick after a write rebuilds the list at its end"),
         .act = [](World&) { get<Form17>().Timer2->fire(); },
         .before =
             [](World&) {
                 Form17& f = listavista();
                 QTest::keyClick(f.Grid1, Qt::Key_End, Qt::ControlModifier);
                 // Setting evaluada to itself writes the row without changing its value, on the
                 // invoice key of the row Ctrl+End made current. A row without a key gives invoice
                 // 0.
                 tav::data::exec(QStringLiteral("UPDATE Factura SET evaluada = evaluada WHERE factura = ?"),
                                 {f.Grid1->rowKey(f.Grid1->row()).value_or(0)});
             },
         .after = close<Form17>});
    a.push_back({.name = QStringLiteral("Form17: a click queues an invoice and opens Form18"),
                 .act =
                     [](World& w) {
                         // Form18 opens modally from the click and is unloaded at once.
                         w.forms.onModal<Form18>([](Form18& f) { f.unload(); });
                         clickGrid(get<Form17>().Grid1, 1, 1);
                     },
                 .before =
                     [](World&) {
                         // The first listed invoice's queue rows are saved and deleted so the
                         // click queues it anew; `after` writes them back through devolver.
                         Pendiente& p = pendiente();
                         p.factura = listavista().Grid1->textMatrix(1, 1).toLongLong();
                         p.cola = filascola(QStringLiteral("factura = ?"), {p.factura});
                         tav::data::exec(QStringLiteral("DELETE FROM EvaluadoTemporal WHERE factura = ?"),
                                         {p.factura});
                     },
                 .after =
                     [](World& w) {
                         const Pendiente& p = pendiente();
                         devolver(p.factura, p.cola);
                         close<Form17>(w);
                     }});
    a.push_back(
        {.name = QStringLiteral("Form18: the decrement of an invoice of five exams"),
         .act =
             [](World& w) {
                 // One message is expected from the decrement before Command2 runs it.
                 w.dialogs.expectMessage();
                 click(get<Form18>().Command2);
             },
         .before =
             [](World&) {
                 Pendiente& p = pendiente();
                 p.factura = facturaDeCuatro();
                 p.cola = filascola(QStringLiteral("factura = ?"), {p.factura});
                 // The fifth unit copies the first unit's exam code and name with decrementado 0,
                 // turning the four-unit invoice into one of five. correlativo is left out of the
                 // INSERT.
                 const FilaCola& u = p.cola.first();
                 tav::data::exec(
                     QStringLiteral("INSERT INTO EvaluadoTemporal (factura, cod_descripcionexamen, "
                                    "examen, decrementado) VALUES (?, ?, ?, 0)"),
                     {u.factura, u.examen, u.nombre});
                 // Rows the decrement adds to decremento and decrementodetalle are noted here and
                 // undone in `after`.
                 p.decremento.note();
                 p.detalle.note();
                 Form18& f = get<Form18>();
                 f.showModeless();
                 // cargar gets a fixed patient name and date. The first list item is made current
                 // and its itemClicked signal is emitted before Grid2 is read for the unit's
                 // items.
                 f.cargar(p.factura, QStringLiteral("Paciente"), QStringLiteral("01/12/2026"));
                 f.List1->setCurrentRow(0);
                 emit f.List1->itemClicked(f.List1->item(0));
                 // Enough stock for the unit, whatever the generated stock.
                 p.stocks.clear();
                 // Grid2 row 0 is skipped. For each later row, column 1 is the item code, whose
                 // stock is saved and then set to 1000.
                 for (int r = 1; r < f.Grid2->rows(); ++r) {
                     const qint64 item = f.Grid2->textMatrix(r, 1).toLongLong();
                     p.stocks.append(
                         {item, tav::data::scalar(
                                    QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {item})
                                    .toDouble()});
                     tav::data::exec(QStringLiteral("UPDATE Insumos SET stock = 1000 WHERE Cod_Item = ?"),
                                     {item});
                 }
             },
         .after =
             [](World& w) {
                 const Pendiente& p = pendiente();
                 // The stocks go back first, then the added decrement rows are undone, then the
                 // queue is restored, which also drops the fifth unit because devolver deletes all
                 // of the invoice's rows. The invoice is finally marked unevaluated.
                 for (const auto& [item, stock] : p.stocks)
                     tav::data::exec(QStringLiteral("UPDATE Insumos SET stock = ? WHERE Cod_Item = ?"),
                                     {stock, item});
                 p.decremento.undo();
                 p.detalle.undo();
                 devolver(p.factura, p.cola);
                 tav::data::exec(QStringLiteral("UPDATE Factura SET evaluada = 0 WHERE factura = ?"),
                                 {p.factura});
                 close<Form18>(w);
             }});
    a.push_back(
        {.name = QStringLiteral("Form27: Llenar formatos de Resultados lists the invoices with queue rows"),
         .act =
             [](World& w) {
                 w.forms.onModal<Form27>([](Form27& f) { f.unload(); });
                 // Form17's llenar action opens Form27 modally, so its unload is queued first.
                 get<Form17>().llenar->trigger();
             },
         .before = lista,
         .after = close<Form17>});
    a.push_back({.name = QStringLiteral("Form27: Command6 closes a unit without a sheet"),
                 .act =
                     [](World& w) {
                         w.dialogs.expectMessage(tav::dialogs::Answer::Yes);
                         click(get<Form27>().Command6);
                     },
                 .before =
                     [](World&) {
                         Form27& f = get<Form27>();
                         f.showModeless();
                         // The first index of List1 is made current and clicked is emitted.
                         // f.factura() then names the invoice whose detail lines and queue rows
                         // are saved for `after`.
                         const QModelIndex primera = f.List1->model()->index(0, 0);
                         f.List1->setCurrentIndex(primera);
                         emit f.List1->clicked(primera);
                         Pendiente& p = pendiente();
                         p.guardarlineas(f.factura());
                         p.cola = filascola(QStringLiteral("factura = ?"), {p.factura});
                     },
                 .after =
                     [](World& w) {
                         // The queue rows and detail lines go back as they stood before Command6
                         // closed the unit.
                         const Pendiente& p = pendiente();
                         devolver(p.factura, p.cola);
                         p.devolverlineas();
                         close<Form27>(w);
                     }});
}

} // namespace bench
