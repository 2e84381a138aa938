#include "masterdata/fseguro.h"

#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/number.h"
#include "platform/widgets/datagrid.h"
#include "shared/titulo.h"

#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;
using tav::dialogs::msgbox;

namespace {

const QString listaSeguros = QStringLiteral("SELECT * FROM seguros");

// The next code: the highest plus one, 1 on an empty table. Callers saving a row hold the transaction.
qint64 siguientecodigo() {
    const QVariant alto = scalar(QStringLiteral("SELECT MAX(Cod_Seguro) FROM seguros"));
    return alto.isNull() ? 1 : alto.toLongLong() + 1;
}

bool tienepacientes(qint64 codigo) {
    return scalar(QStringLiteral("SELECT cod_paciente FROM Pacientes WHERE cod_seguro = ?"), {codigo})
        .isValid();
}

} // namespace

Fseguro::Fseguro() {
    setWindowTitle(QStringLiteral("Seguros"));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, QStringLiteral("Seguros y/o Empresas Afiliadas"), Label1->font().pointSize() + 4);

    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Text5 = make<QLineEdit>(QStringLiteral("Text5"));
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    Text4 = make<QLineEdit>(QStringLiteral("Text4"));
    Text6 = make<QLineEdit>(QStringLiteral("Text6"));
    Text1->setEnabled(false);
    auto* cajas = new QFormLayout;
    cajas->addRow(QStringLiteral("Codigo:"), Text1);
    cajas->addRow(QStringLiteral("Empresa:"), Text2);
    cajas->addRow(QStringLiteral("Contacto:"), Text5);
    cajas->addRow(QStringLiteral("Telefono:"), Text3);
    cajas->addRow(QStringLiteral("Banco:"), Text4);
    cajas->addRow(QStringLiteral("Cuenta:"), Text6);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    auto boton = [this](const QString& name, const QString& caption, const QString& tip) {
        auto* b = make<QPushButton>(name, Frame1);
        b->setText(caption);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        Frame1->layout()->addWidget(b);
        return b;
    };
    new QHBoxLayout(Frame1);
    agregar =
        boton(QStringLiteral("agregar"), QStringLiteral("Agregar"), QStringLiteral("Agregar un Seguro"));
    eliminar =
        boton(QStringLiteral("eliminar"), QStringLiteral("Eliminar"), QStringLiteral("Elimina el Seguro"));
    modificar = boton(QStringLiteral("modificar"), QStringLiteral("Modificar"), QString());
    guardar =
        boton(QStringLiteral("guardar"), QStringLiteral("Guardar"), QStringLiteral("Almacena el Seguro"));
    cancelar = boton(QStringLiteral("cancelar"), QStringLiteral("Cancelar"),
                     QStringLiteral("Limpia todas las casillas para comenzar de nuevo"));
    salir =
        boton(QStringLiteral("salir"), QStringLiteral("Salir"), QStringLiteral("Volver al menu principal"));
    modificar->setEnabled(false);

    tav::data::Command lista;
    lista.name = QStringLiteral("Adodc1");
    Adodc1 = new tav::data::Recordset(lista, this);
    DataGrid1 = make<tav::widgets::DataGrid>(QStringLiteral("DataGrid1"));
    // The widths share the list's 640 pixels out by what the columns hold: names are the longest.
    DataGrid1->setColumns({{QStringLiteral("Cod_Seguro"), QStringLiteral("CODIGO"), 1000},
                           {QStringLiteral("Empresa"), QStringLiteral("EMPRESA"), 2700},
                           {QStringLiteral("Contacto"), QStringLiteral("CONTACTO"), 1900},
                           {QStringLiteral("Tel"), QStringLiteral("TELEFONO"), 1300},
                           {QStringLiteral("Banco"), QStringLiteral("BANCO"), 1300},
                           {QStringLiteral("Cuenta"), QStringLiteral("CUENTA"), 1300}});
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->setMinimumSize(640, 220);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label1, 0, Qt::AlignHCenter);
    raiz->addLayout(cajas);
    raiz->addWidget(Frame1);
    raiz->addWidget(DataGrid1, 1);

    // The window keeps the size it has when it loads.
    setFixedSize(sizeHint());

    setTabOrder(Text2, Text5);
    setTabOrder(Text5, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Text6);

    on(agregar, &QPushButton::clicked, &Fseguro::agregar_Click);
    on(modificar, &QPushButton::clicked, &Fseguro::modificar_Click);
    on(guardar, &QPushButton::clicked, &Fseguro::guardar_Click);
    on(cancelar, &QPushButton::clicked, &Fseguro::cancelar_Click);
    on(eliminar, &QPushButton::clicked, &Fseguro::eliminar_Click);
    on(salir, &QPushButton::clicked, &Fseguro::salir_Click);
    on(DataGrid1, &tav::widgets::DataGrid::selChange, &Fseguro::DataGrid1_SelChange);
    onKeyPress(Text2, &Fseguro::Text2_KeyPress);
    for (QPushButton* b : {agregar, modificar, eliminar, cancelar, salir}) {
        onEvent(b, QEvent::FocusIn, [b] { colorfoco(b, true); });
        onEvent(b, QEvent::FocusOut, [b] { colorfoco(b, false); });
    }
}

void Fseguro::Form_Load() {
    guardar->setEnabled(false);
    cancelar->setEnabled(false);
    habilitarcajas(false);
    Adodc1->open(listaSeguros);
    if (Adodc1->recordCount() == 0) {
        msgbox(QStringLiteral("No existe ningun seguro ingresado hasta el momento "));
        return;
    }
    Adodc1->moveFirst();
    copiarfila();
}

void Fseguro::CANCELA() {
    modoedicion = 0;
    agregar->setEnabled(true);
    modificar->setEnabled(true);
    eliminar->setEnabled(true);
    guardar->setEnabled(false);
    cancelar->setEnabled(false);
    habilitarcajas(false);
    DataGrid1->setEnabled(true);
    Adodc1->open(listaSeguros);
    if (Adodc1->recordCount() == 0) {
        eliminar->setEnabled(false);
        modificar->setEnabled(false);
        return;
    }
    Adodc1->moveFirst();
    copiarfila();
}

void Fseguro::copiarfila() {
    Text1->setText(QString::number(tav::text::valInt(DataGrid1->columnText(0))));
    Text2->setText(DataGrid1->columnText(1));
    Text5->setText(DataGrid1->columnText(2));
    Text3->setText(DataGrid1->columnText(3));
    Text4->setText(DataGrid1->columnText(4));
    Text6->setText(DataGrid1->columnText(5));
}

void Fseguro::limpiarcajas() {
    for (QLineEdit* caja : {Text1, Text2, Text5, Text3, Text4, Text6})
        caja->clear();
}

void Fseguro::habilitarcajas(bool enabled) {
    // The code box only shows the code: it stays disabled.
    for (QLineEdit* caja : {Text2, Text5, Text3, Text4, Text6})
        caja->setEnabled(enabled);
}

void Fseguro::DataGrid1_SelChange() {
    copiarfila();
}

void Fseguro::agregar_Click() {
    modoedicion = 1;
    DataGrid1->setEnabled(false);
    agregar->setEnabled(false);
    modificar->setEnabled(false);
    eliminar->setEnabled(false);
    for (QLineEdit* caja : {Text2, Text5, Text3, Text4, Text6})
        caja->clear();
    habilitarcajas(true);
    guardar->setEnabled(true);
    cancelar->setEnabled(true);
    Text2->setFocus();
    // A proposal: the code is taken again when the row is saved.
    Text1->setText(QString::number(siguientecodigo()));
}

void Fseguro::modificar_Click() {
    if (tav::text::valInt(Text1->text()) == 0) {
        msgbox(QStringLiteral("el Seguro con codigo 0 Sin seguro no puede ser Modificado"));
        return;
    }
    modoedicion = 2;
    habilitarcajas(true);
    agregar->setEnabled(false);
    eliminar->setEnabled(false);
    modificar->setEnabled(false);
    DataGrid1->setEnabled(false);
    guardar->setEnabled(true);
    cancelar->setEnabled(true);
}

void Fseguro::guardar_Click() {
    if (modoedicion == 1)
        guardarnuevo();
    else
        guardarcambio();
}

void Fseguro::guardarnuevo() {
    const QString empresa = Text2->text().trimmed();
    // A name of blanks alone would be stored empty: it counts as no name.
    if (empresa.isEmpty()) {
        msgbox(QStringLiteral("Debe Ingresar la Empresa."), tav::dialogs::Buttons::Ok,
               tav::dialogs::Icon::Warning);
        Text2->setFocus();
        return;
    }
    bool repetido = false;
    qint64 codigo = 0;
    {
        Transaction t;
        repetido =
            scalar(QStringLiteral("SELECT Cod_Seguro FROM seguros WHERE Empresa = ?"), {empresa}).isValid();
        if (!repetido) {
            codigo = siguientecodigo();
            exec(QStringLiteral("INSERT INTO seguros (Cod_Seguro, Empresa, Contacto, Tel, Banco, Cuenta) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {codigo, empresa, Text5->text().trimmed(), Text3->text().trimmed(), Text4->text().trimmed(),
                  Text6->text().trimmed()});
            t.commit();
        }
    }
    if (repetido) {
        msgbox(QStringLiteral("El nombre de esa Empresa ya existe, verifique el nombre"));
        Text2->clear();
        Text2->setFocus();
        return;
    }
    // The code box shows the stored code, which may differ from the proposal.
    Text1->setText(QString::number(codigo));
    msgbox(QStringLiteral("El nuevo seguro ha sido ingresado a sus datos"));
    limpiarcajas();
    CANCELA();
}

void Fseguro::guardarcambio() {
    Adodc1->setField(QStringLiteral("Empresa"), Text2->text().trimmed());
    Adodc1->setField(QStringLiteral("Contacto"), Text5->text().trimmed());
    Adodc1->setField(QStringLiteral("Tel"), Text3->text().trimmed());
    Adodc1->setField(QStringLiteral("Banco"), Text4->text().trimmed());
    Adodc1->setField(QStringLiteral("Cuenta"), Text6->text().trimmed());
    Adodc1->update();
    msgbox(QStringLiteral("El seguro ha sido modificado exitosamente"));
    Text1->clear();
    Text2->clear();
    CANCELA();
}

void Fseguro::cancelar_Click() {
    CANCELA();
}

void Fseguro::eliminar_Click() {
    if (Text1->text().isEmpty()) {
        tav::dialogs::msgboxSinTitulo(QStringLiteral("Debe seleccionar el dato a eliminar."),
                                      tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Warning);
        return;
    }
    const qint64 codigo = tav::text::valInt(Text1->text());
    if (codigo == 0) {
        msgbox(QStringLiteral("el Seguro con codigo 0 Sin seguro no puede ser eliminado"));
        return;
    }
    const QString relacionados =
        QStringLiteral("No puede eliminar el seguro porque tiene pacientes relacionados");
    if (tienepacientes(codigo)) {
        msgbox(relacionados);
        CANCELA();
        return;
    }
    if (msgbox(QStringLiteral("Esta seguro de querer eliminar el seguro"), tav::dialogs::Buttons::YesNo) !=
        tav::dialogs::Answer::Yes) {
        CANCELA();
        return;
    }
    bool enuso = false;
    {
        Transaction t;
        // A patient may have been given this insurer while the question was open.
        enuso = tienepacientes(codigo);
        if (!enuso) {
            exec(QStringLiteral("DELETE FROM RelSeguroPrecios WHERE cod_seguro = ?"), {codigo});
            tav::data::execOne(QStringLiteral("DELETE FROM seguros WHERE Cod_Seguro = ?"), {codigo});
            t.commit();
        }
    }
    if (enuso) {
        msgbox(relacionados);
        CANCELA();
        return;
    }
    msgbox(QStringLiteral("El seguro se elimino extosamente"));
    limpiarcajas();
    CANCELA();
}

void Fseguro::salir_Click() {
    Adodc1->close();
    unload();
}

void Fseguro::Text2_KeyPress(int& KeyAscii) {
    if (KeyAscii != 8 && KeyAscii != 32 && (KeyAscii < 65 || KeyAscii > 122))
        KeyAscii = 0;
}
