/*
 * Counts how many times each exam was billed, and for what amount, over a date range, and shows
 * the result in a grid. Command1_Click reads the range, rebuilds the grid layout, and fills one
 * row per result of estadistico::examenes. Clicking the quantity or subtotal column sorts by it,
 * alternating direction through orden_. Command2_Click writes the data rows to a workbook in the
 * program folder. Form_Load resets the dates, the sort direction and the empty layout.
 */
#include "shell/festadistico.h"

#include "platform/dialogs/dialogs.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/text/dates.h"
#include "platform/text/money.h"
#include "platform/widgets/flexgrid.h"
#include "shared/abrirbasedatos.h"
#include "shared/titulo.h"
#include "shell/rangofechas.h"
#include "shell/reglas/estadistico.h"

#include "platform/widgets/datebox.h"
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A figure of the grid as a number: the whole text must read as one ("12", "1500.50", ".50").
bool cifra(const QString& text, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && !text.trimmed().isEmpty();
}

} // namespace

FESTADISTICO::FESTADISTICO() {
    setWindowTitle(QStringLiteral("Examenes mas realizados"));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, QStringLiteral("Examenes mas Facturados"), 14);
    DT1 = make<tav::widgets::DateBox>(QStringLiteral("DT1"));
    DT2 = make<tav::widgets::DateBox>(QStringLiteral("DT2"));
    QFormLayout* fechas = rangofechas::disponer(DT1, DT2);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Calcular"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Exportar"));
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);
    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);

    auto* botones = new QHBoxLayout;
    botones->addLayout(fechas);
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addLayout(botones);
    todo->addWidget(Grid1, 1);
    resizeTwips(8000, 7000);

    on(Command1, &QPushButton::clicked, &FESTADISTICO::Command1_Click);
    on(Command2, &QPushButton::clicked, &FESTADISTICO::Command2_Click);
    on(Grid1, &tav::widgets::FlexGrid::click, &FESTADISTICO::Grid1_Click);
}

// The layout is a header row plus one empty row, in three columns: exam, units and amount.
void FESTADISTICO::disponergrid() {
    Grid1->setCols(3);
    Grid1->setRows(2);
    const int anchos[] = {4000, 1500, 1500};
    const char* titulos[] = {"EXAMEN", "CANTIDAD", "SUB TOTAL"};
    for (int c = 0; c < 3; ++c) {
        Grid1->setColWidth(c, anchos[c]);
        Grid1->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    }
}

void FESTADISTICO::Form_Load() {
    rangofechas::hoy(DT1, DT2);
    // After each opening, the first sort is descending.
    orden_ = 0;
    disponergrid();
}

void FESTADISTICO::Command1_Click() {
    const std::optional<rangofechas::Rango> rango = rangofechas::leer(DT1, DT2);
    // An unreadable range leaves the grid as it was.
    if (!rango)
        return;
    Grid1->clear();
    Grid1->setRows(2);
    disponergrid();

    int fila = 0;
    for (const estadistico::Fila& e : estadistico::examenes(rango->desde, rango->hasta)) {
        ++fila;
        // The grid is kept one row longer than the rows filled. For example, with three exams the
        // rows grow 3, 4, 5 and end at 5: the header, three exams and one empty row.
        Grid1->setRows(fila + 2);
        Grid1->setTextMatrix(fila, 0, e.examen);
        Grid1->setCellAlignment(fila, 0, tav::widgets::alignmentFromCode(2));
        Grid1->setTextMatrix(fila, 1, QString::number(e.cantidad));
        Grid1->setCellAlignment(fila, 1, tav::widgets::alignmentFromCode(3));
        Grid1->setTextMatrix(fila, 2, tav::text::amountText(e.subtotal));
        Grid1->setCellAlignment(fila, 2, tav::widgets::alignmentFromCode(1));
    }
    // The layout's second row is left over below the last exam.
    Grid1->setRows(Grid1->rows() - 1);
}

void FESTADISTICO::Grid1_Click() {
    const int col = Grid1->col();
    // Only the two numeric columns sort; a click on the exam column does nothing.
    if (col != 1 && col != 2)
        return;
    // orden_ is shared by both columns, so the direction alternates per click whichever column was
    // clicked.
    if (orden_ == 0) {
        Grid1->sort(col, tav::widgets::SortMode::NumericDescending);
        orden_ = 1;
    } else {
        Grid1->sort(col, tav::widgets::SortMode::NumericAscending);
        orden_ = 0;
    }
}

void FESTADISTICO::Command2_Click() {
    const QString carpeta = carpetaprograma();
    // The file name is fixed, so each export writes to the same path in the program folder.
    QString archivo = carpeta + QStringLiteral("/estadistico.xlsx");
    if (Exportar_Excel(archivo, Grid1))
        tav::dialogs::msgbox(QStringLiteral(" Datos exportados en ") + QDir::toNativeSeparators(carpeta) +
                                 QStringLiteral(" con el nombre estadistico"),
                             tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Information);
}

bool FESTADISTICO::Exportar_Excel(QString& path, tav::widgets::FlexGrid* grid) {
    tav::spreadsheet::Workbook libro;
    // Only the exam column is widened; the others keep the workbook's default width.
    libro.setColumnWidth(0, 40);
    // Grid row 1 goes to sheet row 0, since the header row is left out.
    for (int r = 1; r < grid->rows(); ++r) {
        for (int c = 0; c < grid->cols(); ++c) {
            const QString texto = grid->textMatrix(r, c);
            double valor = 0;
            // Column 0 always goes in as text. Elsewhere "1500.50" becomes a number shown as 0.00,
            // "12" a plain number, and anything else text.
            if (c > 0 && cifra(texto, valor) && texto.contains(QLatin1Char('.')))
                // An amount goes in as the cents it shows.
                libro.writeNumber(r - 1, c, tav::text::Money::fromDouble(valor).toDouble(),
                                  QStringLiteral("0.00"));
            else if (c > 0 && cifra(texto, valor))
                libro.writeNumber(r - 1, c, valor);
            else
                libro.writeText(r - 1, c, texto);
        }
    }
    QString error;
    if (!libro.save(path, &error)) {
        tav::dialogs::avisar(error, tav::dialogs::Icon::Critical);
        return false;
    }
    return true;
}
