#include "masterdata/fsegurosprecios.h"

#include "platform/data/db.h"
#include "platform/data/search.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/money.h"
#include "platform/text/number.h"
#include "platform/widgets/celltext.h"
#include "platform/widgets/flexgrid.h"
#include "shared/titulo.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

using tav::data::exec;
using tav::dialogs::msgbox;
using tav::text::Money;
using tav::widgets::FlexGrid;

namespace {

const QColor verde(0, 255, 0);

// A price cell holds a number to store: empty (stored as 0) or digits with at most one point, an
// amount a box takes (neither negative nor above the ceiling).
bool preciovalido(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = texto.trimmed();
    return t.isEmpty() || (numero.match(t).hasMatch() && tav::text::typedAmount(t));
}

// The number at the start of the search text in plain decimal digits, or the text itself when that
// number is 0.
QString prefijocodigo(const QString& dato) {
    const double numero = tav::text::val(dato);
    if (numero == 0)
        return dato;
    if (numero == std::trunc(numero) && std::fabs(numero) < 1e18)
        return QString::number(tav::text::valInt(dato));
    return QString::number(numero, 'g', 15);
}

} // namespace

FSegurosPrecios::FSegurosPrecios() {
    setWindowTitle(QStringLiteral("Precios por seguros"));

    Label4 = make<QLabel>(QStringLiteral("Label4"));
    ponertitulo(Label4, QStringLiteral("Precios  x Seguros"), Label4->font().pointSize() + 4);

    Frame3 = make<QGroupBox>(QStringLiteral("Frame3"));
    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"), Frame3);
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame2);
    Option1->setText(QStringLiteral("Por Codigo"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame2);
    Option2->setText(QStringLiteral("Por Descripcion"));
    auto* opciones = new QHBoxLayout(Frame2);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"), Frame3);
    auto* busqueda = new QHBoxLayout(Frame3);
    busqueda->addWidget(Frame2);
    busqueda->addWidget(new QLabel(QStringLiteral("Dato:"), Frame3));
    busqueda->addWidget(Text1, 1);

    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setMinimumSize(420, 360);

    Command7 = make<QPushButton>(QStringLiteral("Command7"));
    Command7->setText(QStringLiteral(">>"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("<"));
    for (QPushButton* b : {Command7, Command2})
        b->setAutoDefault(false);

    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(260);
    SSTab1 = make<QTabWidget>(QStringLiteral("SSTab1"));
    Grid2 = make<FlexGrid>(QStringLiteral("Grid2"));
    Grid2->setMinimumSize(420, 300);
    SSTab1->addTab(Grid2, QStringLiteral("A INGRESAR"));

    Shape2 = make<QFrame>(QStringLiteral("Shape2"));
    Shape2->setFixedSize(16, 16);
    Shape2->setAutoFillBackground(true);
    QPalette cuadro = Shape2->palette();
    cuadro.setColor(QPalette::Window, verde);
    Shape2->setPalette(cuadro);
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("NUEVOS ASIGNADOS"));
    txttotal = make<QLineEdit>(QStringLiteral("txttotal"));
    txttotal->setMaximumWidth(80);
    // Typing is discarded; read-only also keeps Delete and pasting out, so the count stays true.
    txttotal->setReadOnly(true);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    auto* panel = new QHBoxLayout(Frame1);
    Command3 = make<QPushButton>(QStringLiteral("Command3"), Frame1);
    Command3->setText(QStringLiteral("&Guardar"));
    Command4 = make<QPushButton>(QStringLiteral("Command4"), Frame1);
    Command4->setText(QStringLiteral("&Cancelar"));
    Command5 = make<QPushButton>(QStringLiteral("Command5"), Frame1);
    Command5->setText(QStringLiteral("&Salir"));
    for (QPushButton* b : {Command3, Command4, Command5}) {
        b->setAutoDefault(false);
        panel->addWidget(b);
    }

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Frame3);
    izquierda->addWidget(Grid1, 1);

    auto* centro = new QVBoxLayout;
    centro->addStretch();
    centro->addWidget(Command7);
    centro->addWidget(Command2);
    centro->addStretch();

    auto* seguro = new QHBoxLayout;
    seguro->addWidget(new QLabel(QStringLiteral("SEGURO:"), this));
    seguro->addWidget(Combo1, 1);
    auto* leyenda = new QHBoxLayout;
    leyenda->addWidget(Shape2);
    leyenda->addWidget(Label1);
    leyenda->addStretch();
    leyenda->addWidget(new QLabel(QStringLiteral("TOTAL ARTICULOS ASIGNADOS:"), this));
    leyenda->addWidget(txttotal);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(seguro);
    derecha->addWidget(SSTab1, 1);
    derecha->addLayout(leyenda);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(centro);
    cuerpo->addLayout(derecha, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label4, 0, Qt::AlignHCenter);
    raiz->addLayout(cuerpo, 1);
    raiz->addWidget(Frame1);

    on(Combo1, &QComboBox::activated, &FSegurosPrecios::Combo1_Click);
    onKeyPress(Combo1, &FSegurosPrecios::Combo1_KeyPress);
    on(Text1, &QLineEdit::textChanged, &FSegurosPrecios::Text1_Change);
    on(Command7, &QPushButton::clicked, &FSegurosPrecios::Command7_Click);
    on(Command2, &QPushButton::clicked, &FSegurosPrecios::Command2_Click);
    on(Grid2, &FlexGrid::keyPress, &FSegurosPrecios::Grid2_KeyPress);
    on(Command3, &QPushButton::clicked, &FSegurosPrecios::Command3_Click);
    on(Command4, &QPushButton::clicked, &FSegurosPrecios::Command4_Click);
    on(Command5, &QPushButton::clicked, &FSegurosPrecios::Command5_Click);
    onKeyPress(txttotal, &FSegurosPrecios::txttotal_KeyPress);
}

void FSegurosPrecios::Form_Load() {
    Option2->setChecked(true);
    txttotal->setText(QStringLiteral("0"));
    configurargrid(Grid1, 2);
    configurargrid(Grid2, 1);

    QSqlQuery examenes = exec(QStringLiteral("SELECT cod_descripcionexamen, examen, precio FROM Examenes "
                                             "ORDER BY examen"));
    agregarexamenes(examenes);

    QSqlQuery seguros = exec(QStringLiteral("SELECT Cod_Seguro, Empresa FROM seguros ORDER BY Empresa"));
    while (seguros.next())
        Combo1->addItem(seguros.value(0).toString() + QStringLiteral("  ") + seguros.value(1).toString());
    Combo1->setCurrentIndex(-1);
}

void FSegurosPrecios::configurargrid(FlexGrid* grid, int rows) {
    grid->clear();
    grid->setFixedCols(0);
    grid->setCols(3);
    grid->setRows(rows);
    grid->setColWidth(0, 800);
    grid->setColWidth(1, 3800);
    grid->setColWidth(2, 1200);
    grid->setTextMatrix(0, 0, QStringLiteral("COD."));
    grid->setTextMatrix(0, 1, QStringLiteral("DESCRIPCION"));
    grid->setTextMatrix(0, 2, QStringLiteral("PRECIO"));
    if (rows > 1) {
        grid->setRow(1);
        grid->setCol(0);
    }
}

void FSegurosPrecios::agregarexamenes(QSqlQuery& query) {
    // Each exam fills the bottom row, and a new empty row follows it.
    while (query.next()) {
        const int fila = Grid1->rows() - 1;
        Grid1->setTextMatrix(fila, 0, query.value(0).toString());
        Grid1->setTextMatrix(fila, 1, query.value(1).toString());
        Grid1->setTextMatrix(fila, 2, tav::text::moneyText(query.value(2).toDouble()));
        Grid1->setRow(fila);
        Grid1->setCol(2);
        Grid1->setCellAlignment(tav::widgets::alignmentFromCode(6));
        Grid1->setRows(fila + 2);
    }
    Grid1->setRow(1);
    Grid1->setCol(0);
}

void FSegurosPrecios::contar() {
    txttotal->setText(QString::number(Grid2->rows() - 1));
}

void FSegurosPrecios::CANCELA() {
    configurargrid(Grid2, 1);
    txttotal->setText(QStringLiteral("0"));
    Combo1->setCurrentIndex(-1);
}

bool FSegurosPrecios::validar_grilla(const QString& codigo) const {
    for (int fila = 1; fila < Grid2->rows(); ++fila) {
        if (Grid2->textMatrix(fila, 0) == codigo)
            return false;
    }
    return true;
}

void FSegurosPrecios::Combo1_Click() {
    txttotal->setText(QStringLiteral("0"));
    configurargrid(Grid2, 1);
    const qint64 seguro = tav::text::valInt(Combo1->currentText());
    QSqlQuery lista = exec(QStringLiteral("SELECT RelSeguroPrecios.Cod_descripcionexamen, Examenes.examen, "
                                          "RelSeguroPrecios.precio "
                                          "FROM RelSeguroPrecios, Examenes, seguros "
                                          "WHERE RelSeguroPrecios.Cod_descripcionexamen = "
                                          "Examenes.cod_descripcionexamen "
                                          "AND RelSeguroPrecios.cod_seguro = seguros.Cod_Seguro "
                                          "AND RelSeguroPrecios.cod_seguro = ?"),
                           {seguro});
    while (lista.next()) {
        Grid2->addItem(lista.value(0).toString() + QLatin1Char('\t') + lista.value(1).toString() +
                       QLatin1Char('\t') + tav::widgets::cellText(lista.value(2)));
    }
    contar();
}

void FSegurosPrecios::Combo1_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

void FSegurosPrecios::txttotal_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

void FSegurosPrecios::Text1_Change() {
    buscararticulo();
}

void FSegurosPrecios::buscararticulo() {
    configurargrid(Grid1, 2);
    const QString dato = tav::data::searchText(Text1->text());
    QSqlQuery examenes;
    if (Option1->isChecked()) {
        examenes = exec(QStringLiteral("SELECT cod_descripcionexamen, examen, precio FROM Examenes "
                                       "WHERE CAST(cod_descripcionexamen AS VARCHAR(20)) LIKE ? ESCAPE '\\'"),
                        {tav::data::likeEscape(prefijocodigo(dato)) + QLatin1Char('%')});
    } else {
        const tav::data::SqlCondition condicion =
            tav::data::likeAnyCase(QStringLiteral("examen"), dato, tav::data::LikeMatch::Prefix);
        examenes = exec(QStringLiteral("SELECT cod_descripcionexamen, examen, precio FROM Examenes WHERE ") +
                            condicion.sql,
                        condicion.values);
    }
    agregarexamenes(examenes);
}

QString FSegurosPrecios::preciocopiado(const QString& catalogo) {
    // The currency sign ("L.") and the sign stand before the first digit; grouping commas inside.
    qsizetype i = 0;
    bool negativo = false;
    for (; i < catalogo.size() && !catalogo.at(i).isDigit(); ++i) {
        if (catalogo.at(i) == QLatin1Char('-'))
            negativo = true;
    }
    QString numero;
    for (; i < catalogo.size(); ++i) {
        const QChar c = catalogo.at(i);
        if (c.isDigit() || c == QLatin1Char('.'))
            numero.append(c);
        else if (c != QLatin1Char(','))
            break;
    }
    const Money precio = negativo ? -Money::fromText(numero) : Money::fromText(numero);
    const qint64 centavos = precio.cents();
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    QString texto = QString::number(absoluto / 100);
    if (absoluto % 100 != 0) {
        QString decimales = QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
        while (decimales.endsWith(QLatin1Char('0')))
            decimales.chop(1);
        texto += QLatin1Char('.') + decimales;
    }
    return (centavos < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + texto;
}

void FSegurosPrecios::Command7_Click() {
    if (Combo1->currentText().isEmpty()) {
        msgbox(QStringLiteral("debe seleccionar un seguro"));
        return;
    }
    const int desde = std::min(Grid1->row(), Grid1->rowSel());
    const int hasta = std::max(Grid1->row(), Grid1->rowSel());
    for (int fila = std::max(desde, 1); fila <= hasta; ++fila) {
        const QString codigo = Grid1->textMatrix(fila, 0);
        if (codigo.isEmpty() || !validar_grilla(codigo))
            continue;
        Grid2->addItem(codigo + QLatin1Char('\t') + Grid1->textMatrix(fila, 1) + QLatin1Char('\t') +
                       preciocopiado(Grid1->textMatrix(fila, 2)));
        Grid2->setRow(Grid2->rows() - 1);
        for (int col = 0; col < 3; ++col) {
            Grid2->setCol(col);
            Grid2->setCellBackColor(verde);
            Grid2->setCellFontBold(true);
        }
        Grid2->setCellAlignment(tav::widgets::alignmentFromCode(6));
    }
    if (Grid2->rows() > 1)
        Grid2->setRow(Grid2->rows() - 1);
    contar();
}

void FSegurosPrecios::Command2_Click() {
    const int fila = Grid2->row();
    if (fila < 1 || fila >= Grid2->rows())
        return;
    const int col = Grid2->col();
    Grid2->setCol(1);
    const bool nuevo = Grid2->cellFontBold();
    Grid2->setCol(col);
    if (!nuevo)
        return;
    switch (Grid2->removeItem(fila)) {
    case tav::widgets::RemoveResult::Removed:
        contar();
        break;
    case tav::widgets::RemoveResult::LastDataRow:
        configurargrid(Grid2, 1);
        txttotal->setText(QStringLiteral("0"));
        break;
    default:
        break;
    }
}

void FSegurosPrecios::Grid2_KeyPress(int& KeyAscii) {
    const int fila = Grid2->row();
    if (Grid2->col() != 2 || fila < 1 || fila >= Grid2->rows())
        return;
    const QString texto = Grid2->text();
    if (KeyAscii == 8) {
        if (!texto.trimmed().isEmpty())
            Grid2->setText(texto.chopped(1));
    } else if (KeyAscii == 13) {
        if (tav::text::val(texto) == 0)
            Grid2->setText(QStringLiteral("0"));
        else if (fila < Grid2->rows() - 1)
            Grid2->setRow(fila + 1);
    } else if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.') {
        // A key that would take the price above the ceiling is refused.
        if (tav::text::typedAmount(texto + QChar(KeyAscii)))
            Grid2->setText(texto + QChar(KeyAscii));
    }
}

void FSegurosPrecios::Command3_Click() {
    if (Combo1->currentText().isEmpty()) {
        msgbox(QStringLiteral("Debe ingresar un Seguro"));
        return;
    }
    if (tav::text::val(txttotal->text()) == 0) {
        msgbox(QStringLiteral("Debe asignar al menos un examen al seguro"));
        return;
    }

    struct Fila {
        qint64 examen;
        Money precio;
        bool nuevo;
    };
    std::vector<Fila> filas;
    const int actual = Grid2->row();
    const int columna = Grid2->col();
    // Every price is checked before anything is written.
    for (int fila = 1; fila < Grid2->rows(); ++fila) {
        const QString codigo = Grid2->textMatrix(fila, 0);
        const QString precio = Grid2->textMatrix(fila, 2);
        if (!preciovalido(precio)) {
            Grid2->setRow(fila);
            Grid2->setCol(2);
            Grid2->setFocus();
            msgbox(QStringLiteral("El precio del examen ") + codigo +
                       QStringLiteral(" no es un numero valido"),
                   tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Warning);
            return;
        }
        Grid2->setRow(fila);
        Grid2->setCol(0);
        filas.push_back(
            {tav::text::valInt(codigo), Money::fromText(precio), Grid2->cellBackColor() == verde});
    }
    Grid2->setRow(actual);
    Grid2->setCol(columna);

    const qint64 seguro = tav::text::valInt(Combo1->currentText());
    {
        tav::data::Transaction t;
        // Deleting an insurer deletes its prices: none may be written for one deleted meanwhile.
        if (!tav::data::scalar(QStringLiteral("SELECT Cod_Seguro FROM seguros WHERE Cod_Seguro = ?"),
                               {seguro})
                 .isValid())
            throw tav::data::DbError(QStringLiteral("The insurer no longer exists"));
        for (const Fila& f : filas) {
            if (f.nuevo) {
                exec(
                    QStringLiteral("INSERT INTO RelSeguroPrecios (cod_seguro, Cod_descripcionexamen, precio) "
                                   "VALUES (?, ?, ?)"),
                    {seguro, f.examen, f.precio.toDouble()});
            } else {
                QSqlQuery cambio = exec(QStringLiteral("UPDATE RelSeguroPrecios SET precio = ? "
                                                       "WHERE cod_seguro = ? AND Cod_descripcionexamen = ?"),
                                        {f.precio.toDouble(), seguro, f.examen});
                if (cambio.numRowsAffected() != 1)
                    throw tav::data::DbError(QStringLiteral("A stored price row no longer exists"));
            }
        }
        t.commit();
    }
    msgbox(QStringLiteral("Los examenes se asignaron exitosamente"));
    CANCELA();
}

void FSegurosPrecios::Command4_Click() {
    CANCELA();
}

void FSegurosPrecios::Command5_Click() {
    unload();
}
