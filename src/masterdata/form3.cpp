/*
 * Edits exam types in a fixed-size tool window. The grid is bound to the shared recordset
 * amb1().rstipoexamen, and a click on a row loads its code and name for renaming. "Agregar" and
 * "Modificar" write through examenes and then reopen the recordset so the grid shows the change.
 * Every path that changes the buttons leaves exactly one of the two enabled and then calls
 * botonpordefecto, which makes that one the Enter target.
 */
#include "masterdata/form3.h"

#include "masterdata/reglas/examenes.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/datagrid.h"
#include "shared/reglas/amb1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Form3::Form3() {
    setWindowTitle(QStringLiteral("Examenes"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    resizeTwips(6500, 5400);
    // Fixes the window at the size just set from twips, so it cannot be resized.
    setFixedSize(size());

    auto* raiz = new QGridLayout(this);
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Pantalla Edicion de Tipos Examen"));
    QFont titulo = Label2->font();
    titulo.setBold(true);
    Label2->setFont(titulo);
    raiz->addWidget(Label2, 0, 0, 1, 3);

    DataGrid1 = make<tav::widgets::DataGrid>(QStringLiteral("DataGrid1"));
    DataGrid1->setColumns({{QStringLiteral("cod_tipo_examen"), QStringLiteral("Codigo"), 1000},
                           {QStringLiteral("tipo_examen"), QStringLiteral("     Tipo de Examen"), 4000}});
    raiz->addWidget(DataGrid1, 1, 0, 1, 3);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Tipo Examen:"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    raiz->addWidget(Label1, 2, 0);
    raiz->addWidget(Text1, 2, 1, 1, 2);

    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Agregar"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Modificar"));
    Command3 = make<QPushButton>(QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Salir"));
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    raiz->addWidget(Command1, 3, 0);
    raiz->addWidget(Command2, 3, 1);
    raiz->addWidget(Command3, 3, 2);

    on(DataGrid1, &tav::widgets::DataGrid::click, &Form3::DataGrid1_Click);
    on(Command1, &QPushButton::clicked, &Form3::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form3::Command2_Click);
    on(Command3, &QPushButton::clicked, &Form3::Command3_Click);
    setCancelButton(Command3);
}

// Enter presses whichever of "Agregar" and "Modificar" the state enables.
void Form3::botonpordefecto() {
    setDefaultButton(Command1->isEnabled() ? Command1 : Command2);
}

void Form3::Form_Load() {
    // The window starts in the adding state: "Modificar" stays off until a row is clicked.
    Command2->setEnabled(false);
    botonpordefecto();
    // Reopened before it is bound, so the grid's first view already holds the stored types.
    releer();
    DataGrid1->setDataSource(&amb1().rstipoexamen);
}

// The grid shows the types as stored, after this window's own writes.
void Form3::releer() {
    tav::data::Recordset& tipos = amb1().rstipoexamen;
    // Closing before opening forces a fresh read, not a reuse of the rows already held.
    tipos.close();
    tipos.open();
}

void Form3::DataGrid1_Click() {
    // A click where the grid shows no type picks nothing.
    if (DataGrid1->row() < 0)
        return;
    Command2->setEnabled(true);
    Command1->setEnabled(false);
    botonpordefecto();
    // Kept for "Modificar", which renames this code until another row is clicked.
    codigo = DataGrid1->field(QStringLiteral("cod_tipo_examen")).toLongLong();
    Text1->setText(DataGrid1->fieldText(QStringLiteral("tipo_examen")));
    // The name's column is left current, where the reading of the row ended.
    DataGrid1->setCol(1);
}

void Form3::Command1_Click() {
    if (Text1->text().isEmpty())
        return;
    examenes::agregartipo(Text1->text());
    releer();
    Text1->clear();
}

void Form3::Command2_Click() {
    // The list is read again and the message shown only when a name is typed and renombrartipo
    // reports success.
    if (!Text1->text().isEmpty() && examenes::renombrartipo(codigo, Text1->text())) {
        releer();
        tav::dialogs::msgbox(QStringLiteral("Se ha modificado el registro"));
    }
    // Whatever the outcome, the window returns to the adding state with an empty box.
    Command1->setEnabled(true);
    Command2->setEnabled(false);
    botonpordefecto();
    Text1->clear();
}

void Form3::Command3_Click() {
    unload();
}
