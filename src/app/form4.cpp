/*
 * Builds the main panel strip and handles its clicks. The strip has a row of five shortcut pairs,
 * a picture and a caption that do the same thing, followed by a grid with the date, clock, user
 * and version. Timer1 refreshes only the clock. Form_Load writes the date once, and the login
 * routine in accesos writes the user name into Label2. accesos also disables Image2, Image3,
 * Label7 and Label8 by looking them up under the names given here to make. The remaining public
 * methods open other windows or set a filter on a shared amb1 recordset before previewing a
 * report.
 */
#include "app/form4.h"

#include "app/salida.h"
#include "billing/form8.h"
#include "billing/form9.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/preview.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/text/number.h"
#include "platform/widgets/clickablelabel.h"
#include "shared/paneles.h"
#include "shared/reglas/amb1.h"
#include "shared/reportes/datareport2.h"
#include "shared/reportes/datareport3.h"
#include "shared/reportes/datareport4.h"
#include "shell/imagenes.h"
#include "workqueue/form3view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>

using tav::widgets::ClickableLabel;

namespace {

// Size passed to imagenes::atajo for every shortcut picture.
constexpr int kIcono = 40;

// Gives a panel label a 10-point font: bold labels (the values) are dark blue, plain ones (the
// captions) grey. The same pointer is returned so the call can wrap make<>.
QLabel* dato(QLabel* l, bool negrita) {
    QFont f = l->font();
    f.setPointSize(10);
    f.setBold(negrita);
    l->setFont(f);
    l->setStyleSheet(negrita ? QStringLiteral("color: #1d4f86;") : QStringLiteral("color: #37474f;"));
    return l;
}

} // namespace

// Removes every run of 't' letters, and the whitespace before it, from the system's long time
// format, because in Qt formats those letters stand for the time zone. For example, "HH:mm:ss t"
// becomes "HH:mm:ss", so 14:05:09 shows without a zone. Trimming clears any leftover edge spaces.
QString textohora(const QTime& hora) {
    QString formato = QLocale::system().timeFormat(QLocale::LongFormat);
    formato.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return QLocale::system().toString(hora, formato.trimmed());
}

Form4::Form4() {
    setWindowFlags(Qt::FramelessWindowHint);
    setStrip(true);
    resizeTwips(13995, 1095);
    // Without this attribute a QWidget subclass ignores its own stylesheet background, so the
    // Form4 gradient below would not paint.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Form4 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #fdfefe, stop:1 #dfe8f1); border-bottom: 1px solid #9fb3c8; }"));

    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(10, 2, 14, 2);
    fila->setSpacing(4);

    // Builds one shortcut: a clickable picture and caption, stacked in a box of fixed width 84
    // that is added to the row. The member pointers are filled through the references. Each widget
    // gets the name the role limits search for.
    auto atajo = [&](ClickableLabel*& imagen, ClickableLabel*& rotulo, const char* nImagen,
                     const char* nRotulo, imagenes::Atajo cual, const QString& texto) {
        imagen = make<ClickableLabel>(QString::fromLatin1(nImagen));
        imagen->setPixmap(imagenes::atajo(cual, kIcono));
        imagen->setAlignment(Qt::AlignCenter);
        imagen->setCursor(Qt::PointingHandCursor);
        rotulo = make<ClickableLabel>(QString::fromLatin1(nRotulo));
        rotulo->setText(texto);
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setCursor(Qt::PointingHandCursor);
        auto* columna = new QVBoxLayout;
        columna->setSpacing(1);
        columna->addWidget(imagen);
        columna->addWidget(rotulo);
        auto* caja = new QWidget(this);
        caja->setFixedWidth(84);
        caja->setLayout(columna);
        columna->setContentsMargins(0, 0, 0, 0);
        fila->addWidget(caja);
    };
    atajo(Image1, Label6, "Image1", "Label6", imagenes::Atajo::Pacientes, QStringLiteral("Pacientes"));
    atajo(Image2, Label7, "Image2", "Label7", imagenes::Atajo::Examenes, QStringLiteral("Examenes"));
    atajo(Image3, Label8, "Image3", "Label8", imagenes::Atajo::Empleados, QStringLiteral("Empleados"));
    atajo(Image4, Label9, "Image4", "Label9", imagenes::Atajo::Facturacion, QStringLiteral("Facturación"));
    atajo(Image5, Label10, "Image5", "Label10", imagenes::Atajo::Resultados, QStringLiteral("Resultados"));
    // The stretch keeps the shortcuts on the left and pushes the data grid to the right edge.
    fila->addStretch();

    // Three rows: "Hoy" with date and clock, "Usuario" with the name spanning two columns, and
    // "Version" with its number. Captions are right-aligned in column 0.
    auto* datos = new QGridLayout;
    datos->setHorizontalSpacing(8);
    datos->setVerticalSpacing(2);
    Label3 = dato(make<QLabel>(QStringLiteral("Label3")), false);
    Label3->setText(QStringLiteral("Hoy "));
    // The placeholder texts are replaced later: the date by Form_Load, the clock by the first
    // timer tick, and the user name by the login routine.
    Label4 = dato(make<QLabel>(QStringLiteral("Label4")), true);
    Label4->setText(QStringLiteral("00/00/0000"));
    Label5 = dato(make<QLabel>(QStringLiteral("Label5")), true);
    Label5->setText(QStringLiteral("00:00:00"));
    Label1 = dato(make<QLabel>(QStringLiteral("Label1")), false);
    Label1->setText(QStringLiteral("Usuario"));
    Label2 = dato(make<QLabel>(QStringLiteral("Label2")), true);
    Label2->setText(QStringLiteral("Ussname"));
    Label15 = dato(make<QLabel>(QStringLiteral("Label15")), false);
    Label15->setText(QStringLiteral("Version"));
    Label16 = dato(make<QLabel>(QStringLiteral("Label16")), true);
    Label16->setText(QStringLiteral("4.0"));
    datos->addWidget(Label3, 0, 0, Qt::AlignRight);
    datos->addWidget(Label4, 0, 1);
    datos->addWidget(Label5, 0, 2);
    datos->addWidget(Label1, 1, 0, Qt::AlignRight);
    datos->addWidget(Label2, 1, 1, 1, 2);
    datos->addWidget(Label15, 2, 0, Qt::AlignRight);
    datos->addWidget(Label16, 2, 1);
    fila->addLayout(datos);

    // Drives the clock through Timer1_Timer; the clock label keeps 00:00:00 until the first
    // timeout.
    Timer1 = new tav::forms::Timer(this, QStringLiteral("Timer1"), 1000);

    on(Timer1, &tav::forms::Timer::timeout, &Form4::Timer1_Timer);
    on(Image1, &ClickableLabel::clicked, &Form4::Image1_Click);
    on(Label6, &ClickableLabel::clicked, &Form4::Label6_Click);
    on(Image2, &ClickableLabel::clicked, &Form4::Image2_Click);
    on(Label7, &ClickableLabel::clicked, &Form4::Label7_Click);
    on(Image3, &ClickableLabel::clicked, &Form4::Image3_Click);
    on(Label8, &ClickableLabel::clicked, &Form4::Label8_Click);
    on(Image4, &ClickableLabel::clicked, &Form4::Image4_Click);
    on(Label9, &ClickableLabel::clicked, &Form4::Label9_Click);
    on(Image5, &ClickableLabel::clicked, &Form4::Image5_Click);
    on(Label10, &ClickableLabel::clicked, &Form4::Label10_Click);
}

// The date is written only here, and the timer touches only the clock. imprimircortediario reads
// this label back as its filter date, so a panel left open past midnight still cuts the day it was
// loaded.
void Form4::Form_Load() {
    Label4->setText(tav::text::dateText(tav::text::today()));
}

void Form4::Timer1_Timer() {
    Label5->setText(textohora(tav::text::now().time()));
}

// Each picture and its caption call the same entry, so a click on either one behaves the same.
void Form4::Image1_Click() {
    paneles::abrir(paneles::Entrada::Pacientes);
}

void Form4::Label6_Click() {
    paneles::abrir(paneles::Entrada::Pacientes);
}

void Form4::Image2_Click() {
    paneles::abrir(paneles::Entrada::Examenes);
}

void Form4::Label7_Click() {
    paneles::abrir(paneles::Entrada::Examenes);
}

void Form4::Image3_Click() {
    paneles::abrir(paneles::Entrada::Empleados);
}

void Form4::Label8_Click() {
    paneles::abrir(paneles::Entrada::Empleados);
}

void Form4::Image4_Click() {
    paneles::abrir(paneles::Entrada::FacturacionPanel);
}

void Form4::Label9_Click() {
    paneles::abrir(paneles::Entrada::FacturacionPanel);
}

// Results bypass paneles::abrir and open Form3view modally.
void Form4::Image5_Click() {
    tav::forms::get<Form3view>().showModal();
}

void Form4::Label10_Click() {
    tav::forms::get<Form3view>().showModal();
}

void Form4::confirmarsalida() {
    // Leaving drops what every window holds: Enter, or a letter typed by a clerk who did not see
    // the question, must not answer it.
    if (tav::dialogs::msgbox(QStringLiteral("Esta Seguro que Desea Salir del Sistema"),
                             tav::dialogs::Buttons::YesNo, tav::dialogs::Icon::None, {},
                             tav::dialogs::Answer::No) == tav::dialogs::Answer::Yes)
        salirdelsistema();
}

void Form4::mostrarbusquedafactura() {
    tav::forms::get<Form9>().showModal();
}

// The day is parsed back from Label4's text. The filter is set on the shared amb1 recordset before
// the preview, so DataReport2 only sees that day's rows.
void Form4::imprimircortediario() {
    amb1().rsrcorte_Grouping.setFilter(
        tav::data::Filter::equals(QStringLiteral("fecha"), tav::text::dateFromText(Label4->text())));
    tav::report::preview(tav::report::instance<DataReport2>());
}

void Form4::mostrarcorteintervalo() {
    tav::forms::get<Form8>().showModeless();
}

void Form4::imprimirlistaexamenes() {
    tav::report::preview(tav::report::instance<DataReport3>());
}

// Cancelling the box gives no value, which is passed on as an empty string. Only a parsed number
// of 0 is refused; any other number filters rsrfact1 to that invoice before DataReport4 is
// previewed.
void Form4::reimprimirfactura() {
    const std::optional<QString> respuesta =
        tav::dialogs::inputbox(QStringLiteral("Ingrese el numero de factura"));
    const qint64 numero = tav::text::valInt(respuesta.value_or(QString()));
    if (numero == 0) {
        tav::dialogs::msgbox(QStringLiteral("El numero de factura no puede ser Cero"));
        return;
    }
    amb1().rsrfact1.setFilter(tav::data::Filter::equals(QStringLiteral("factura"), numero));
    tav::report::preview(tav::report::instance<DataReport4>());
}

// Hides the strip without unloading it, so its labels and timer keep their state.
void Form4::ocultar() {
    hide();
}

// Places the strip at twip coordinates and shows it as a child.
void Form4::mostrar(int left, int top) {
    moveTwips(left, top);
    showChild();
}
