/*
 * Builds and tears down the world of a window test, and writes or reads back the rows tests need
 * through the data layer's exec and scalar. Before the constructor body runs, the members are
 * built in declaration order: database, window runtime, dialogs and clock. The body then acts on
 * the scene in a fixed order: preview recording, emptied registries, registered windows, closed
 * recordsets, and finally the sign-in. When the scene asked for closed recordsets, the destructor
 * closes them again. addParameter and addTemplateVersion pick a code or version when given zero,
 * and each wraps its inserts in one transaction. filas, celdas and versionCodes read stored
 * results and template lines back, and the sign-in helpers drive the login window as a user would.
 */
#include "support/mundo.h"

#include "app/form7.h"
#include "app/mdiform1.h"
#include "app/registro.h"
#include "billing/reglas/colatrabajo.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/sesion.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace tav::data;

namespace tavtest {

// The result windows' scene sets only the time and a user with code 7 and role 2; every switch
// keeps its false default, so no windows are registered and no previews are recorded.
Escena escenaTecnico() {
    return {.ahora = QDateTime(QDate(2014, 8, 1), QTime(9, 0)),
            .usuario = QStringLiteral("tecnico1"),
            .codigo = 7,
            .rol = 2};
}

// The clock gets the scene's time in the initializer, so it already stands at that time when the
// body starts a session.
Mundo::Mundo(const Escena& escena) : clock(escena.ahora), recordsetsCerrados_(escena.recordsetsCerrados) {
    if (escena.previews)
        previews.emplace();
    if (escena.registrosVacios)
        tav::forms::testing::clearRegistries();
    if (escena.ventanas)
        registrarventanas();
    // Paired with the same call in the destructor, so with the switch on the recordsets are closed
    // both before and after the test.
    if (recordsetsCerrados_)
        amb1().closeAll();
    // With an empty user no session is started, and codigo and rol are ignored.
    if (!escena.usuario.isEmpty())
        sesion::iniciar(escena.usuario, escena.codigo, escena.rol);
}

Mundo::~Mundo() {
    if (recordsetsCerrados_)
        amb1().closeAll();
}

// Each Mundo owns its own temporary folder, so two worlds never share a path; the file itself is
// not created here.
QString Mundo::pdf(const QString& nombre) const {
    return salida_.filePath(nombre);
}

void addInsurer(qint64 code, const QString& name) {
    exec(QStringLiteral("INSERT INTO seguros (Cod_Seguro, Empresa) VALUES (?, ?)"), {code, name});
}

void addExamCode(qint64 code, const QString& name, double price) {
    exec(QStringLiteral("INSERT INTO Examenes (cod_descripcionexamen, cod_tipo_examen, examen, precio) "
                        "VALUES (?, 1, ?, ?)"),
         {code, name, price});
}

void addInsurerPrice(qint64 insurer, qint64 exam, double price) {
    exec(QStringLiteral("INSERT INTO RelSeguroPrecios (cod_seguro, Cod_descripcionexamen, precio) "
                        "VALUES (?, ?, ?)"),
         {insurer, exam, price});
}

qint64 addDoctor(const QString& nombre, const QString& apellido) {
    return exec(QStringLiteral("INSERT INTO doctores (nombre_doctor, apellido_doctor) VALUES (?, ?)"),
                {nombre, apellido})
        .lastInsertId()
        .toLongLong();
}

// Deleting first keeps datos at one row: a second call leaves only the last switches, and it also
// removes a row addLab stored. The booleans are stored as 1 or 0.
void setSwitches(bool terceraedad, bool contrasena) {
    exec(QStringLiteral("DELETE FROM datos"));
    exec(QStringLiteral("INSERT INTO datos (terceraedadauto, pidecontrasena) VALUES (?, ?)"),
         {terceraedad ? 1 : 0, contrasena ? 1 : 0});
}

void setSeniorRate(double rate) {
    // Updates every DTE row; with no row present nothing is stored.
    exec(QStringLiteral("UPDATE DTE SET DTE = ?"), {rate});
}

void addFormat(qint64 area, const QString& name, const QString& body) {
    exec(QStringLiteral("INSERT INTO submenusformatoblanco (codigo_formatoblanco, submenu, valorsubmenu) "
                        "VALUES (?, ?, ?)"),
         {area, name, body});
}

QList<qint64> addQueueRows(qint64 factura) {
    return colatrabajo::encolarfactura(factura);
}

// The chosen code and all the inserts share one transaction. With codigo 0, stored codes 1 to 40
// give 41, and an empty table gives 1 through COALESCE.
qint64 addParameter(const Parameter& p) {
    Transaction transaction;
    const qint64 codigo =
        p.codigo != 0 ? p.codigo
                      : scalar(QStringLiteral("SELECT COALESCE(MAX(Cod_parametro), 0) + 1 FROM parametros"))
                            .toLongLong();
    exec(QStringLiteral("INSERT INTO parametros (Cod_parametro, Parametro, unidad) VALUES (?, ?, ?)"),
         {codigo, p.nombre, p.unidad});
    // One valparametros row per map entry, in ascending category order as QMap iterates; a map
    // with categories 1 and 2 stores two rows.
    for (auto it = p.referencias.begin(); it != p.referencias.end(); ++it)
        exec(QStringLiteral(
                 "INSERT INTO valparametros (cod_parametro, cod_sexo, valor_normal) VALUES (?, ?, ?)"),
             {codigo, it.key(), it.value()});
    transaction.commit();
    return codigo;
}

void addReference(qint64 parametro, int categoria, const QString& guardado) {
    exec(QStringLiteral("INSERT INTO valparametros (cod_parametro, cod_sexo, valor_normal) VALUES (?, ?, ?)"),
         {parametro, categoria, guardado});
}

// Found by its stored name, not by a fixed code.
qint64 lineBreak() {
    return scalar(QStringLiteral("SELECT Cod_parametro FROM parametros WHERE Parametro = ?"),
                  {QStringLiteral("_____SALTO DE LINEA_____")})
        .toLongLong();
}

// Version 0 counts only this template's versions: with versions 1 and 2 stored it becomes 3.
qint64 addTemplateVersion(plantillas::Plantilla plantilla, const QList<qint64>& codigos, qint64 version) {
    Transaction transaction;
    const qint64 codigo = plantillas::codigo(plantilla);
    if (version == 0)
        version = scalar(QStringLiteral("SELECT COALESCE(MAX(version), 0) + 1 FROM PlantillaParametro "
                                        "WHERE Cod_Plantilla = ?"),
                         {codigo})
                      .toLongLong();
    // orden is the position in codigos, starting at 0; versionCodes checks that sequence back.
    for (qsizetype i = 0; i < codigos.size(); ++i)
        exec(QStringLiteral("INSERT INTO PlantillaParametro (Cod_Plantilla, cod_Parametro, version, orden) "
                            "VALUES (?, ?, ?, ?)"),
             {codigo, codigos[i], version, qint64(i)});
    transaction.commit();
    return version;
}

void addLab(const Lab& lab) {
    exec(QStringLiteral("INSERT INTO datos (nombre_lab, eslogan_lab, direccion_lab, telefono_lab, fax_lab) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {lab.nombre, lab.eslogan, lab.direccion, lab.telefono, lab.fax});
}

// Pairs the invoice number with each queue correlativo, in the order of cola.
QList<resultados::EntradaCola> Factura::entradas() const {
    QList<resultados::EntradaCola> out;
    for (qint64 c : cola)
        out.append({numero, c});
    return out;
}

// The exam is added at price 150.0, and the invoice of one line of cantidad units is dated
// 2014-08-01 by "admin"; its queue rows are then made by the invoice save's own function.
Factura facturaConCola(const Patient& paciente, qint64 cantidad, const QString& examen) {
    Factura f;
    f.examen = addExam({0, examen, 150.0, true});
    f.numero = addInvoice({0,
                           addPatient(paciente),
                           QStringLiteral("2014-08-01"),
                           QStringLiteral("admin"),
                           {{f.examen, cantidad, 0}},
                           false});
    f.cola = addQueueRows(f.numero);
    return f;
}

qint64 count(const QString& sql, const QVariantList& args) {
    return scalar(sql, args).toLongLong();
}

// Ordered by diferenciador, which stands for insertion order here.
QList<Fila> filas(qint64 factura) {
    QSqlQuery q = exec(QStringLiteral("SELECT num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                                      "version, iduniversalformato FROM resultados "
                                      "WHERE num_factura = ? ORDER BY diferenciador"),
                       {factura});
    QList<Fila> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(),
                    q.value(3).toString(), q.value(4), q.value(5), q.value(6)});
    return out;
}

// A null valor prints as an empty text, giving a line such as "B1=".
QStringList celdas(qint64 factura) {
    QStringList out;
    for (const Fila& f : filas(factura))
        out << f.celda + QLatin1Char('=') + f.valor.toString();
    return out;
}

// The stored orden must run 0, 1, 2 with no gap: orders 0, 1, 3 stop at the third row and return
// {-1}, and a version with no rows returns an empty list.
QList<qint64> versionCodes(plantillas::Plantilla plantilla, qint64 version) {
    QSqlQuery q = exec(QStringLiteral("SELECT cod_Parametro, orden FROM PlantillaParametro WHERE "
                                      "Cod_Plantilla = ? AND version = ? ORDER BY orden"),
                       {plantillas::codigo(plantilla), version});
    QList<qint64> out;
    int expected = 0;
    while (q.next()) {
        if (q.value(1).toInt() != expected++)
            return {-1};
        out.append(q.value(0).toLongLong());
    }
    return out;
}

Form7& abrirlogin() {
    Form7& login = tav::forms::get<Form7>();
    login.showModeless();
    return login;
}

void ingresar(const QString& usuario, const QString& password) {
    Form7& login = abrirlogin();
    typeText(login.Text1, usuario);
    typeText(login.Text2, password);
    QTest::mouseClick(login.Command1, Qt::LeftButton);
    processDeletes();
}

// The main window is fetched after the sign-in; whether the sign-in succeeded is not checked here.
MDIForm1& entrar(const QString& usuario, const QString& password) {
    ingresar(usuario, password);
    return tav::forms::get<MDIForm1>();
}

} // namespace tavtest
