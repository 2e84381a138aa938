/*
 * Edits the laboratory's one data row and its logo file. Form_Load fills the boxes and switches
 * from laboratorio::leer and opens with everything locked; "Modificar" (or "Nuevo" when no row
 * exists) unlocks them through setEditing. "Buscar Logo" only reads and previews a picture into
 * elegido_; nothing reaches disk until "Guardar". Guardar writes the row with
 * laboratorio::guardar, locks the window again, and then rewrites logo.jpg from elegido_ if a
 * picture was chosen since the window opened.
 */
#include "shell/fdatos.h"

#include "platform/data/databasefiles.h"
#include "platform/dialogs/dialogs.h"
#include "shared/abrirbasedatos.h"
#include "shared/reglas/laboratorio.h"
#include "shared/titulo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// The logo always lives beside the program, so loading and saving agree on one path.
QString rutaLogo() {
    return carpetaprograma() + QStringLiteral("/logo.jpg");
}

// The reader opens the file to tell its format: a file of the database is refused unread, as what is
// no picture.
QImage leerImagen(const QString& path) {
    // This check comes before the reader is built, so a database file is never opened by
    // QImageReader.
    if (tav::data::isDatabaseFile(path))
        return {};
    QImageReader reader(path);
    // The picture is read upright, following any orientation stored in the file, and it is saved
    // that way later.
    reader.setAutoTransform(true);
    return reader.read();
}

// Writes `image` as JPEG over logo.jpg only once the whole file is written; a transparent picture
// is laid on white first, as JPEG has no transparency.
bool guardarLogo(const QImage& image) {
    // The canvas keeps the source size and is filled white first. Drawing the image over it blends
    // any alpha into white. For example, a half-transparent black pixel comes out mid grey.
    QImage opaca(image.size(), QImage::Format_RGB32);
    opaca.fill(Qt::white);
    {
        QPainter p(&opaca);
        p.drawImage(0, 0, image);
    }
    // QSaveFile writes to a temporary file. cancelWriting drops that file, and only commit
    // replaces logo.jpg, so a failed save leaves the old logo whole.
    QSaveFile file(rutaLogo());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // JPEG at quality 90 out of 100.
    if (!opaca.save(&file, "JPG", 90)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

FDatos::FDatos() {
    setWindowTitle(QStringLiteral("Datos generales"));

    Label2 = make<QLabel>(QStringLiteral("Label2"));
    ponertitulo(Label2, QStringLiteral("CONFIGURACION DE SISTEMA"), 14);

    auto* datos = new QGridLayout;
    // Each caption is the buddy of its box, so the caption's shortcut moves focus into the box.
    // Rows run 0 to 6 in the first two grid columns.
    auto caja = [&](const QString& name, const QString& caption, int row) {
        auto* label = new QLabel(caption, this);
        auto* text = make<QLineEdit>(name);
        label->setBuddy(text);
        datos->addWidget(label, row, 0);
        datos->addWidget(text, row, 1);
        return text;
    };
    Text1 = caja(QStringLiteral("Text1"), QStringLiteral("Laboratorio:"), 0);
    Text2 = caja(QStringLiteral("Text2"), QStringLiteral("Eslogan:"), 1);
    Text3 = caja(QStringLiteral("Text3"), QStringLiteral("RTN:"), 2);
    Text4 = caja(QStringLiteral("Text4"), QStringLiteral("Direccion:"), 3);
    Text5 = caja(QStringLiteral("Text5"), QStringLiteral("Telefono:"), 4);
    Text6 = caja(QStringLiteral("Text6"), QStringLiteral("Fax:"), 5);
    Text7 = caja(QStringLiteral("Text7"), QStringLiteral("Correo:"), 6);

    auto marco = [&](const QString& name, const QString& caption) {
        auto* frame = make<QGroupBox>(name);
        frame->setTitle(caption);
        frame->setLayout(new QVBoxLayout);
        return frame;
    };
    // Each pair of options shares one group box, so checking one unchecks the other within that
    // frame only.
    auto opcion = [&](QGroupBox* frame, const QString& name, const QString& caption) {
        auto* option = make<QRadioButton>(name, frame);
        option->setText(caption);
        frame->layout()->addWidget(option);
        return option;
    };
    Frame1 = marco(QStringLiteral("Frame1"), QStringLiteral("DEFINICION DE TAMAÑO DE FACTURA"));
    Option1 = opcion(Frame1, QStringLiteral("Option1"), QStringLiteral("Ticketera"));
    Option2 = opcion(Frame1, QStringLiteral("Option2"), QStringLiteral("Media Hoja tamaño carta"));
    Frame2 = marco(QStringLiteral("Frame2"), QStringLiteral("DEFINICION DE PERMISOS PARA DESCUENTO"));
    Option3 = opcion(Frame2, QStringLiteral("Option3"), QStringLiteral("Solicitar Contraseña"));
    Option4 = opcion(Frame2, QStringLiteral("Option4"), QStringLiteral("Aplicar descuento sin contraseña"));
    Frame3 = marco(QStringLiteral("Frame3"), QStringLiteral("DESCUENTO DE LA TERCERA EDAD"));
    Option5 = opcion(Frame3, QStringLiteral("Option5"), QStringLiteral("Deshabilitar descuento automatico"));
    Option6 = opcion(Frame3, QStringLiteral("Option6"),
                     QStringLiteral("Habilitar descuento automatico tercera edad"));

    Picture1 = make<QLabel>(QStringLiteral("Picture1"));
    // The preview keeps a fixed square size; showPicture scales into exactly this size, so a large
    // picture never grows the window.
    Picture1->setFixedSize(tav::forms::toPixels(2400), tav::forms::toPixels(2400));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAlignment(Qt::AlignCenter);
    // The chosen file's path gets a line of its own across the window: a long path never widens the
    // window nor pushes into the picture's frame; what does not fit is cut, the whole path in its tip.
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    boton2 = make<QPushButton>(QStringLiteral("boton2"));
    boton2->setText(QStringLiteral("Modificar"));
    boton = make<QPushButton>(QStringLiteral("boton"));
    boton->setText(QStringLiteral("Guardar"));
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Buscar Logo"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Salir"));
    // Without auto-default, Enter in a box does not press whichever button last had focus.
    for (QPushButton* b : {boton2, boton, Command1, Command2})
        b->setAutoDefault(false);
    // "Buscar Logo" stands beside the boxes: Tab reaches it after the last box, before the switches.
    setTabOrder(Text7, Command1);
    setTabOrder(Command1, Option1);

    auto* logo = new QVBoxLayout;
    logo->addWidget(Picture1);
    logo->addWidget(Command1);
    logo->addStretch();
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(datos, 1);
    arriba->addLayout(logo);
    auto* marcos = new QHBoxLayout;
    for (QGroupBox* f : {Frame1, Frame2, Frame3})
        marcos->addWidget(f);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {boton2, boton, Command2})
        botones->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label2);
    todo->addLayout(arriba);
    todo->addWidget(Label1);
    todo->addLayout(marcos);
    todo->addLayout(botones);

    on(boton2, &QPushButton::clicked, &FDatos::boton2_Click);
    on(boton, &QPushButton::clicked, &FDatos::boton_Click);
    on(Command1, &QPushButton::clicked, &FDatos::Command1_Click);
    on(Command2, &QPushButton::clicked, &FDatos::Command2_Click);
    setCancelButton(Command2);
}

void FDatos::showPicture(const QImage& image) {
    // A null image, such as a missing file or a refused one, clears the label instead of showing
    // an empty pixmap.
    if (image.isNull()) {
        Picture1->clear();
        return;
    }
    // The picture is scaled to fit while keeping its shape. For example, an 800x400 picture in a
    // 200-pixel square shows at 200x100, centred by the label's alignment.
    Picture1->setPixmap(
        QPixmap::fromImage(image.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Guardar and Modificar are always in opposite states: one is usable while locked, the other while
// editing.
void FDatos::setEditing(bool editing) {
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text6, Text7})
        t->setEnabled(editing);
    for (QRadioButton* o : {Option1, Option2, Option3, Option4, Option5, Option6})
        o->setEnabled(editing);
    boton->setEnabled(editing);
    boton2->setEnabled(!editing);
}

void FDatos::Form_Load() {
    // A missing or unreadable logo leaves the preview empty.
    showPicture(leerImagen(rutaLogo()));
    setEditing(false);

    const std::optional<laboratorio::Datos> datos = laboratorio::leer();
    // With no row, the boxes stay as they are, no switch is checked, and Modificar reads "Nuevo".
    if (!datos) {
        boton2->setText(QStringLiteral("Nuevo"));
        nuevo_ = 1;
        return;
    }
    const std::pair<QLineEdit*, const QString*> cajas[] = {
        {Text1, &datos->nombre},    {Text2, &datos->eslogan},  {Text3, &datos->rtn},
        {Text4, &datos->direccion}, {Text5, &datos->telefono}, {Text6, &datos->fax},
        {Text7, &datos->correo}};
    for (const auto& [box, valor] : cajas)
        box->setText(*valor);
    (datos->ticketera ? Option1 : Option2)->setChecked(true);
    (datos->pidecontrasena ? Option3 : Option4)->setChecked(true);
    (datos->terceraedadauto ? Option6 : Option5)->setChecked(true);
    nuevo_ = 0;
    boton2->setText(QStringLiteral("Modificar"));
}

void FDatos::boton2_Click() {
    setEditing(true);
    // The button just disabled itself: typing goes on in the first box, not to the next button.
    Text1->setFocus();
}

void FDatos::Command1_Click() {
    // An empty path means the dialog was cancelled.
    const QString path = tav::dialogs::provider().openFile({});
    if (path.isEmpty()) {
        // A cancelled dialog keeps the picture chosen before; with none, the preview empties.
        if (elegido_.isNull()) {
            Picture1->clear();
            Label1->clear();
            Label1->setToolTip(QString());
        }
        return;
    }
    const QImage image = leerImagen(path);
    // An unreadable or refused file warns and keeps any earlier choice in elegido_ and the
    // preview.
    if (image.isNull()) {
        tav::dialogs::msgbox(QStringLiteral("El archivo elegido no es una imagen valida."),
                             tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Warning);
        return;
    }
    // The image is kept as read, unscaled; only the preview is scaled.
    elegido_ = image;
    showPicture(image);
    Label1->setText(path);
    Label1->setToolTip(path);
}

void FDatos::boton_Click() {
    // Each flag is read from its first option alone, so a pair with neither option checked (a new
    // row never set) saves as false.
    laboratorio::Datos datos;
    datos.nombre = Text1->text();
    datos.eslogan = Text2->text();
    datos.rtn = Text3->text();
    datos.direccion = Text4->text();
    datos.telefono = Text5->text();
    datos.fax = Text6->text();
    datos.correo = Text7->text();
    datos.ticketera = Option1->isChecked();
    datos.pidecontrasena = Option3->isChecked();
    datos.terceraedadauto = Option6->isChecked();
    laboratorio::guardar(datos);
    // The row exists now: a further save in this opening updates it instead of adding another.
    nuevo_ = 0;
    boton2->setText(QStringLiteral("Modificar"));
    setEditing(false);

    // The logo is written after the data row and only when a picture was chosen in this opening.
    // Otherwise the logo file on disk is left untouched.
    if (!elegido_.isNull())
        guardarLogo(elegido_);
}

void FDatos::Command2_Click() {
    unload();
}
