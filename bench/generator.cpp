/*
 * Builds a laboratory database whose rows are the same for a given scale, and caches it on disk by
 * schema digest, schema version and scale name. cachedLaboratory makes a probe database from the
 * schema to read its version, then returns an existing file or calls generate. generate creates
 * the schema, drops its indexes, and fills the tables through Generator's steps inside one
 * transaction. It then rebuilds the indexes before the commit. Generator draws its varying values
 * from mix of row numbers, while Sqlite and Insert wrap the raw connection and prepared statements
 * and throw on any failure.
 */
#include "generator.h"

#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/password.h"
#include "results/reglas/disposicion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// Bump when the generated rows change, so that cached databases are made again.
constexpr int kRevision = 12;
// This is the day count of the ten-year scale. Counts below scale linearly by scale.days /
// kTenYears.
constexpr int kTenYears = 3652;

// Women's names at even places, men's at odd ones.
const char* const kFirstNames[] = {"Maria", "Jose",  "Ana",   "Luis",  "Carmen", "Carlos", "Rosa",  "Juan",
                                   "Marta", "Mario", "Sofia", "Pedro", "Elena",  "Jorge",  "Lucia", "Miguel"};
// Surnames are picked by remainders mod 12 and exam names by remainders mod 20. First names are
// picked mod 16 in lab::firstName.
const char* const kSurnames[] = {"Lopez",  "Martinez", "Perez", "Garcia", "Rodriguez", "Diaz",
                                 "Flores", "Reyes",    "Mejia", "Cruz",   "Hernandez", "Castro"};
const char* const kExamNames[] = {"Hemograma",   "Glucosa",  "Colesterol", "Trigliceridos", "Creatinina",
                                  "Acido Urico", "Urea",     "Orina",      "Heces",         "Tiroides",
                                  "Hepatitis",   "Dengue",   "Prolactina", "Ferritina",     "Insulina",
                                  "Cultivo",     "Embarazo", "Vitamina D", "Hemoglobina",   "Plaquetas"};

// A fixed pseudo-random number for `i`: the same laboratory every time.
quint64 mix(quint64 i) {
    // The function adds a constant, then applies two xor-shift-multiply rounds and a final
    // xor-shift. Each caller offsets the row number and reads different bit ranges of one result
    // for different fields.
    i += 0x9E3779B97F4A7C15ULL;
    i = (i ^ (i >> 30)) * 0xBF58476D1CE4E5B9ULL;
    i = (i ^ (i >> 27)) * 0x94D049BB133111EBULL;
    return i ^ (i >> 31);
}

class Sqlite {
public:
    // The file is opened read-write without a create flag, so a missing file fails the open, and
    // the failure throws.
    explicit Sqlite(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            fail("open");
    }
    ~Sqlite() { sqlite3_close_v2(db_); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    void exec(const QString& sql) {
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }
    // The thrown message is what was attempted, usually the SQL text, followed by SQLite's last
    // error on this connection.
    [[noreturn]] void fail(const QString& what) const {
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db_))).toStdString());
    }
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// One prepared INSERT, run once per row with its values bound in order.
class Insert {
public:
    // The statement is prepared once. A statement that fails to prepare throws with its SQL text.
    Insert(Sqlite& db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &st_, nullptr) != SQLITE_OK)
            db.fail(QString::fromLatin1(sql));
    }
    ~Insert() { sqlite3_finalize(st_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Each argument binds to parameters 1, 2, ... in order, through the overload for its type. The
    // statement is then stepped once and reset for the next row, and any result other than
    // SQLITE_DONE throws. For example, tipos(3, "Area 3") binds 3 to parameter 1 and "Area 3" to
    // parameter 2.
    template <class... V> void operator()(const V&... values) {
        int i = 0;
        (bind(++i, values), ...);
        if (sqlite3_step(st_) != SQLITE_DONE)
            db_.fail(QString::fromUtf8(sqlite3_sql(st_)));
        sqlite3_reset(st_);
        ++rows_;
    }
    qint64 rows() const { return rows_; }

private:
    void bind(int i, qint64 v) { sqlite3_bind_int64(st_, i, v); }
    void bind(int i, int v) { sqlite3_bind_int64(st_, i, v); }
    void bind(int i, double v) { sqlite3_bind_double(st_, i, v); }
    void bind(int i, std::nullptr_t) { sqlite3_bind_null(st_, i); }
    // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because the QByteArray made
    // from a QString is destroyed as soon as bind returns.
    void bind(int i, const QByteArray& v) {
        sqlite3_bind_text(st_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, const QString& v) { bind(i, v.toUtf8()); }
    void bind(int i, QLatin1String v) { bind(i, QString(v)); }
    // SQLITE_STATIC lets SQLite keep the pointer without copying. The callers pass string
    // literals, which live for the whole program.
    void bind(int i, const char* v) { sqlite3_bind_text(st_, i, v, -1, SQLITE_STATIC); }
    // A value that may be NULL.
    void bind(int i, const QVariant& v) {
        // A default QVariant has no type and binds NULL. Int and LongLong bind as 64-bit integers
        // and Double as real. Every other type, including strings, binds as the text from
        // toByteArray.
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            sqlite3_bind_null(st_, i);
            break;
        case QMetaType::LongLong:
        case QMetaType::Int:
            bind(i, v.toLongLong());
            break;
        case QMetaType::Double:
            bind(i, v.toDouble());
            break;
        default:
            bind(i, v.toByteArray());
        }
    }

    Sqlite& db_;
    sqlite3_stmt* st_ = nullptr;
    qint64 rows_ = 0;
};

// Dates are stored as ISO yyyy-MM-dd text.
QByteArray iso(const QDate& d) {
    return d.toString(Qt::ISODate).toLatin1();
}

// Prices run from 100 to 499 by exam number, for example 141 for exam 41 and 100 for exam 400.
double examPrice(qint64 exam) {
    return 100 + double(exam % 400);
}

// say is held by reference. The callback passed to generate outlives the Generator, since both
// live within that call.
struct Generator {
    Sqlite& db;
    Scale scale;
    const std::function<void(const QString&)>& say;

    void catalogues() {
        Insert datos(db, "INSERT INTO datos (nombre_lab, eslogan_lab, rtn_lab, direccion_lab, telefono_lab, "
                         "fax_lab, correo_lab) VALUES ('Laboratorio Clinico Central', 'Calidad y confianza', "
                         "'08011999000123', 'Avenida Principal 100', '2222-0000', '2222-0001', "
                         "'lab@example.org')");
        datos();
        Insert tipos(db, "INSERT INTO TipoExamen (cod_tipo_examen, tipo_examen) VALUES (?, ?)");
        for (int t = 1; t <= lab::kExamTypes; ++t)
            tipos(t, QStringLiteral("Area %1").arg(t));
        // One exam in twenty is sent to another laboratory: its name starts with "r.".
        Insert examenes(db,
                        "INSERT INTO Examenes (cod_descripcionexamen, cod_tipo_examen, examen, precio, "
                        "precioo, tiempo_entrega, llenaresultado, valor) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // For e = 40, e % 20 == 0 gives the r. prefix and kExamNames[0]. For e = 41, the name is
        // Glucosa 41, the price 141 and precioo 131. Odd exams get llenaresultado 1.
        for (qint64 e = 1; e <= lab::kExams; ++e) {
            const QString name =
                QStringLiteral("%1%2 %3")
                    .arg(e % 20 == 0 ? QStringLiteral("r.") : QString(), QLatin1String(kExamNames[e % 20]))
                    .arg(e);
            examenes(e, 1 + e % lab::kExamTypes, name, examPrice(e), examPrice(e) - 10, "1 dia", int(e % 2),
                     10.0 + double(e % 7));
        }
        Insert seguros(db, "INSERT INTO seguros (Cod_Seguro, Empresa, Contacto, Tel, Banco, Cuenta) "
                           "VALUES (?, ?, ?, ?, ?, ?)");
        Insert precios(db, "INSERT INTO RelSeguroPrecios (cod_seguro, Cod_descripcionexamen, precio) "
                           "VALUES (?, ?, ?)");
        // Each insurer gets a price for every exam at 90% of the list price, so kInsurers × kExams
        // rows.
        for (qint64 s = 1; s <= lab::kInsurers; ++s) {
            seguros(s, QStringLiteral("Aseguradora %1").arg(s), QStringLiteral("Contacto %1").arg(s),
                    QStringLiteral("2200-%1").arg(s, 4, 10, QLatin1Char('0')), "Banco",
                    QString::number(s * 1000));
            for (qint64 e = 1; e <= lab::kExams; ++e)
                precios(s, e, examPrice(e) * 0.9);
        }
        Insert doctores(db, "INSERT INTO doctores (cod_doctor, nombre_doctor, apellido_doctor, porsentaje) "
                            "VALUES (?, ?, ?, ?)");
        // porsentaje cycles through 5, 10, 15 and 20 by d % 4.
        for (qint64 d = 1; d <= lab::kDoctors; ++d)
            doctores(d, QStringLiteral("Doctor%1").arg(d), QLatin1String(kSurnames[d % 12]),
                     5.0 + double(d % 4) * 5);
        // Ten parameters a line each on version 1 of the three grid sheets, with reference values for
        // every category.
        Insert parametros(db,
                          "INSERT INTO parametros (Cod_parametro, Parametro, unidad) VALUES (?, ?, 'mg/dL')");
        Insert referencias(
            db, "INSERT INTO valparametros (cod_parametro, cod_sexo, valor_normal) VALUES (?, ?, ?)");
        Insert lineas(db, "INSERT INTO PlantillaParametro (Cod_Plantilla, cod_Parametro, version, orden) "
                          "VALUES (?, ?, 1, ?)");
        // Sheets 2 to 4 take consecutive parameter codes from 2. Sheet 2's orden 0 is code 2, and
        // sheet 3's orden 0 is 2 + kCellsPerSheet. Each parameter gets four reference rows, for
        // example '20 - 40' for categoria 2.
        for (int plantilla = 2; plantilla <= 4; ++plantilla)
            for (int orden = 0; orden < lab::kCellsPerSheet; ++orden) {
                const qint64 codigo = 2 + (plantilla - 2) * lab::kCellsPerSheet + orden;
                parametros(codigo, QStringLiteral("Parametro %1").arg(codigo));
                for (int categoria = 1; categoria <= 4; ++categoria)
                    referencias(codigo, categoria,
                                QStringLiteral("%1 - %2").arg(categoria * 10).arg(categoria * 20));
                lineas(plantilla, codigo, orden);
            }
        Insert insumos(db, "INSERT INTO Insumos (Cod_Item, nombre_Item, precio_Item, unidad, stock, cminima) "
                           "VALUES (?, ?, ?, 'unidad', ?, 10)");
        // Supply prices are 0.25 × (1 + i % 40), so they run from 0.25 to 10.00. Stock runs from 0
        // to 49.
        for (qint64 i = 1; i <= 300; ++i)
            insumos(i, QStringLiteral("Insumo %1").arg(i), 0.25 * double(1 + i % 40), double(i % 50));
        Insert relacion(db,
                        "INSERT INTO Relacion (cod_descripcionexamen, Cod_Item, cantidad) VALUES (?, ?, ?)");
        // Each exam uses five supplies spaced by 61 modulo 300. Exam 1, for example, uses items 8,
        // 69, 130, 191 and 252.
        for (qint64 e = 1; e <= lab::kExams; ++e)
            for (qint64 k = 0; k < 5; ++k)
                relacion(e, 1 + (e * 7 + k * 61) % 300, 1);
        // One reagent that many exams share, whose price change moves all their costs.
        insumos(lab::kCommonSupply, "Reactivo comun", 2.5, 100.0);
        for (qint64 e = 1; e <= lab::kCommonSupplyExams; ++e)
            relacion(e, lab::kCommonSupply, 1);
    }

    void suppliers() {
        Insert proveedor(db, "INSERT INTO proveedor (prvcod, prvnom, prvref, prvdir, prvtel, prvcor) "
                             "VALUES (?, ?, ?, 'Zona Industrial', ?, ?)");
        for (qint64 p = 1; p <= lab::kSuppliers; ++p)
            proveedor(p, QStringLiteral("PROVEEDOR %1").arg(p), QStringLiteral("Agente %1").arg(p),
                      QStringLiteral("2555-%1").arg(p, 4, 10, QLatin1Char('0')),
                      QStringLiteral("ventas%1@example.org").arg(p));
        // Each supply from one supplier; the first supplier also sells the first sixty.
        Insert enlace(db, "INSERT INTO proveedoresinsumos (prvcod, cod_item) VALUES (?, ?)");
        // Supply i goes to supplier 1 + i % kSuppliers. Supplies 1 to 60 whose supplier is another
        // one are also linked to supplier 1. The p != 1 check keeps a link to supplier 1 from
        // being written twice.
        for (qint64 i = 1; i <= 300; ++i) {
            const qint64 p = 1 + i % lab::kSuppliers;
            enlace(p, i);
            if (p != 1 && i <= 60)
                enlace(1, i);
        }
    }

    void purchases() {
        // There are 3000 purchases at ten years, with a floor of 10. A month gives llround(24.64)
        // = 25.
        const qint64 n = std::max<qint64>(10, std::llround(3000.0 * scale.days / kTenYears));
        const QDate first = today().addDays(1 - scale.days);
        Insert compra(db, "INSERT INTO compra (numcompra, prvcod, fecha, total) VALUES (?, ?, ?, ?)");
        Insert detalle(db,
                       "INSERT INTO compradetalle (numcompra, cod_item, cantidad, preciodecompra, subtotal) "
                       "VALUES (?, ?, ?, ?, ?)");
        for (qint64 c = 1; c <= n; ++c) {
            const quint64 r = mix(c + 7000003);
            const qint64 p = 1 + qint64(r % lab::kSuppliers);
            // A purchase has 1 to 6 lines. Each line takes a quantity of 1 to 20 and a price of 25
            // to 1000 cents from its own bits of r. The total is summed in whole cents and divided
            // only when stored.
            const int lineas = 1 + int((r >> 8) % 6);
            qint64 total = 0;
            for (int l = 0; l < lineas; ++l) {
                // The supplies this supplier sells: those whose code leaves p - 1 over 50.
                const qint64 item = (p - 1) + lab::kSuppliers * qint64(l) + (p == 1 ? lab::kSuppliers : 0);
                const qint64 cantidad = 1 + qint64((r >> (16 + 4 * l)) % 20);
                const qint64 precio = 25 * (1 + qint64((r >> (40 + l)) % 40)); // cents
                detalle(c, item, double(cantidad), double(precio) / 100.0, double(cantidad * precio) / 100.0);
                total += cantidad * precio;
            }
            // Purchases are spread evenly from first = today() - days + 1. With 30 days and 25
            // purchases, the last lands on day 24 × 30 / 25 = 28, one day before today().
            compra(c, p, iso(first.addDays((c - 1) * scale.days / n)), double(total) / 100.0);
        }
    }

    void employees() {
        // Every employee but the benchmark's own shares one hash of full cost: the login reads one row.
        const QString own = tav::data::hashPassword(QString::fromLatin1(lab::kPassword));
        const QString shared = tav::data::hashPassword(QStringLiteral("clave"));
        Insert empleados(db, "INSERT INTO empleados (cod_empleado, nombre_empleado, apellido_empleado, "
                             "direccion_empleado, tel_empleado, rol, usuario, Password) "
                             "VALUES (?, ?, ?, 'Colonia Centro', ?, ?, ?, ?)");
        Insert modulos(db, "INSERT INTO usuariosmodulos (cod_empleado, cod_modulo) VALUES (?, ?)");
        // Employee 1 is the admin: rol 1, the benchmark's user name and password, and modules 1 to
        // 3. The others get rol 2, user<c>, and 1 + c % 3 modules, so employee 5 gets modules 1 to
        // 3.
        for (qint64 c = 1; c <= lab::kEmployees; ++c) {
            const bool admin = c == 1;
            empleados(c, admin ? QStringLiteral("Admin") : QStringLiteral("Empleado%1").arg(c),
                      QLatin1String(kSurnames[c % 12]), QStringLiteral("9900-%1").arg(c), admin ? 1 : 2,
                      admin ? QString::fromLatin1(lab::kUser) : QStringLiteral("user%1").arg(c),
                      admin ? own : shared);
            for (int m = 1; m <= (admin ? 3 : 1 + int(c % 3)); ++m)
                modulos(c, m);
        }
    }

    void patients() {
        const QDate hoy = today();
        Insert pacientes(db, "INSERT INTO Pacientes (cod_paciente, nombre_paciente, apellido_paciente, sexo, "
                             "fecha_nacimiento, tel_paciente, cel_paciente, direccion_paciente, correo, "
                             "cod_seguro, asegurado, eadulto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (qint64 p = 1; p <= scale.patients(); ++p) {
            const quint64 r = mix(p);
            // Births fall between 365 and 365 + 85 × 365 - 1 days before today(). eadulto is 1
            // from 60 × 365 days of age.
            const QDate nacimiento = hoy.addDays(-qint64(365 + r % (85 * 365)));
            // Every fifth patient is insured, with insurer 1 + (r >> 20) % kInsurers. All others
            // get 0 and asegurado 0.
            const qint64 seguro = p % 5 == 0 ? 1 + qint64(r >> 20) % lab::kInsurers : 0;
            // Even patients are Femenino, and lab::firstName gives them an even index into
            // kFirstNames, the women's places.
            pacientes(p, lab::firstName(p),
                      QStringLiteral("%1 %2").arg(QLatin1String(kSurnames[(p * 7) % 12]),
                                                  QLatin1String(kSurnames[r % 12])),
                      p % 2 == 0 ? "Femenino" : "Masculino", iso(nacimiento),
                      QStringLiteral("2%1").arg(r % 10000000, 7, 10, QLatin1Char('0')),
                      QStringLiteral("9%1").arg((r >> 24) % 10000000, 7, 10, QLatin1Char('0')),
                      QStringLiteral("Barrio %1, casa %2").arg(r % 300).arg(p),
                      QStringLiteral("p%1@example.org").arg(p), seguro, seguro != 0 ? 1 : 0,
                      nacimiento.daysTo(hoy) >= 60 * 365 ? 1 : 0);
        }
    }

    void invoices() {
        const qint64 n = scale.invoices();
        const qint64 patientsCount = scale.patients();
        const QDate first = today().addDays(1 - scale.days);
        // Exams that take no result sheet stay on the work queue for good: about 500,000 rows at ten
        // years. Exams with a sheet leave it when the sheet is saved: the last five days', about 2,000
        // rows, are still pending on the work bench. Results are kept for every invoice.
        const QDate queueFrom = today().addDays(-qint64(scale.days) * 1217 / 3652);
        const QDate benchFrom = today().addDays(-5);
        const QDate pendingFrom = today().addDays(-2);
        // Insurers pay late and credit is slow: the receivables of the last half of the history, about
        // 100,000 at ten years, are still pending, and the credit invoices of its last 1,918 days, about
        // 20,000, still owe half their total.
        const QDate receivablesFrom = today().addDays(-qint64(scale.days) / 2);
        const QDate creditFrom = today().addDays(-qint64(scale.days) * 1918 / 3652);
        // Evaluated lines are printed, but for those of the last ten days: about 5,300 wait to print.
        const QDate printFrom = today().addDays(-9);
        Insert factura(
            db, "INSERT INTO Factura (factura, fecha, faturado, cod_paciente, sub_total, total, "
                "efectivo, tarjeta, pagada, credito, abono, edad_paciente, cod_doctor, valadicional, "
                "adicional, anulada, motivo_anulacion, fecha_anulacion, evaluada, pagada_doc, "
                "tipo_factura) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
        Insert detalle(db, "INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal, "
                           "evaluado, tecnico, fecha_llenado, iduniversalformato, num_impresion, impreso) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert tarjeta(db, "INSERT INTO Datostarjeta (factura, num_autorizacion, Num_Tarjeta, num_identidad) "
                           "VALUES (?, ?, ?, ?)");
        Insert cxc(db, "INSERT INTO cxc (factura, cod_paciente, estado, fecha_pago, referencia) "
                       "VALUES (?, ?, ?, ?, ?)");
        Insert creditos(db, "INSERT INTO creditos (factura, fecha, abono, numero) VALUES (?, ?, ?, ?)");
        Insert cola(db, "INSERT INTO EvaluadoTemporal (factura, cod_descripcionexamen, examen, decrementado) "
                        "VALUES (?, ?, ?, ?)");
        Insert celda(db, "INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                         "version, iduniversalformato) VALUES (?, 1, ?, ?, ?, ?, ?)");
        Insert cambios(db, "INSERT INTO historialcambios (usuario, fecha, Factura, plantilla, descripcion) "
                           "VALUES (?, ?, ?, ?, ?)");
        Insert respaldos(db, "INSERT INTO respaldos (fecha_res, usuario) VALUES (?, 'admin')");

        // The clock only times the progress messages written every 100,000 invoices.
        QElapsedTimer clock;
        clock.start();
        QDate lastBackup;
        for (qint64 f = 1; f <= n; ++f) {
            const quint64 r = mix(f + 1000003);
            const QDate fecha = first.addDays((f - 1) * scale.days / n);
            const QByteArray dia = iso(fecha);
            // A backup row is written only for the first invoice of each Saturday (dayOfWeek 6).
            // lastBackup stops later invoices of that day from adding more.
            if (fecha != lastBackup && fecha.dayOfWeek() == 6) {
                respaldos(dia);
                lastBackup = fecha;
            }
            // Invoices with f % 1000 == 7 go to the regular patient, one in a thousand. The rest
            // draw a patient from r.
            const qint64 paciente =
                f % 1000 == 7 ? lab::kRegularPatient : 1 + qint64(r % quint64(patientsCount));
            const bool asegurado = paciente % 5 == 0;
            // An invoice has 2 to 4 lines. Exams come from bits 12, 22, 32 and 42 of r. A line is
            // doubled when its 4-bit field is zero, one in sixteen, and insured patients pay 90%.
            const int lineas = 2 + int((r >> 8) % 3);
            qint64 examenes[4];
            double subtotales[4];
            double suma = 0;
            for (int l = 0; l < lineas; ++l) {
                examenes[l] = 1 + qint64((r >> (12 + 10 * l)) % lab::kExams);
                const qint64 cantidad = (r >> (40 + l)) % 16 == 0 ? 2 : 1;
                subtotales[l] = double(cantidad) * examPrice(examenes[l]) * (asegurado ? 0.9 : 1.0);
                suma += subtotales[l];
            }
            const bool descuento = (r >> 50) % 20 == 0;
            // Discounted totals are 90% rounded to cents. For suma 250.50, the code computes
            // round(22545) / 100 = 225.45.
            const double total = descuento ? std::round(suma * 90.0) / 100.0 : suma;
            const bool anulada = (r >> 52) % 200 == 0;
            const bool conTarjeta = (r >> 54) % 10 == 0;
            const bool credito = !conTarjeta && (r >> 56) % 20 == 0;
            const bool reciente = fecha >= pendingFrom;
            // About 100,000 invoices at ten years wait on the older pending path: not evaluated, their
            // queue rows and the lines of exams without a sheet still open. The work bench lists
            // neither: those exams take no sheet, and the invoices' result lines are closed.
            bool enCola = false;
            for (int l = 0; l < lineas; ++l)
                enCola = enCola || (examenes[l] % 2 == 0 && fecha >= queueFrom);
            // A pending invoice is queued, older than two days and not voided. A separate mix
            // stream then keeps 351 of every 1000 of those.
            const bool pendiente = enCola && !reciente && !anulada && mix(f + 7777777) % 1000 < 351;
            const bool debe = credito && fecha >= creditFrom;
            // An invoice that still owes pays half its total first. For total 300, primera is 150,
            // abono 150 and pagada 0. A settled credit invoice pays 100, then 200 fifteen days
            // later, with abono 300.
            const double primera = debe ? std::round(total * 50.0) / 100.0 : 100.0;
            // Doctor 1 sends one invoice in fifty (20,000 at ten years); the others share a fifth of the
            // rest, about 4,000 each.
            const QVariant doctor =
                f % lab::kDoctors == 3
                    ? QVariant(qint64(1))
                    : ((r >> 44) % 5 == 0 ? QVariant(qint64(2 + qint64((r >> 30) % (lab::kDoctors - 1))))
                                          : QVariant());
            // efectivo holds the total only when the invoice is neither card nor credit. evaluada
            // is 0 for recent or pending invoices. pagada_doc is 1 for invoices with a doctor
            // dated more than 32 days before today().
            factura(
                f, dia, QStringLiteral("user%1").arg(2 + f % 12), paciente, suma, total,
                conTarjeta || credito ? 0.0 : total, conTarjeta ? total : 0.0, debe ? 0 : 1, credito ? 1 : 0,
                credito ? (debe ? primera : total) : 0.0, QStringLiteral("%1 Años ").arg(1 + r % 85), doctor,
                descuento ? QVariant(suma - total) : QVariant(),
                descuento ? QVariant("Descuento") : QVariant(), anulada ? 1 : 0,
                anulada ? QVariant("Error de digitacion") : QVariant(), anulada ? QVariant(dia) : QVariant(),
                reciente || pendiente ? 0 : 1, !doctor.isNull() && fecha < pendingFrom.addDays(-30) ? 1 : 0);
            for (int l = 0; l < lineas; ++l) {
                const bool conHoja = examenes[l] % 2 == 1; // `llenaresultado`
                // A line stays unevaluated on recent invoices, for sheet exams of the last five
                // days, and for sheet-less exams of pending invoices.
                const int evaluado =
                    reciente || (conHoja && fecha >= benchFrom) || (pendiente && !conHoja) ? 0 : 1;
                // The quantity is recovered from the subtotal. A doubled line exceeds the list
                // price even at 90% (1.8 ×), and a single line never does. Only the first line
                // carries iduniversalformato, equal to f as in the result rows.
                detalle(f, subtotales[l] > examPrice(examenes[l]) ? 2 : 1, examenes[l], subtotales[l],
                        evaluado, evaluado ? QVariant("tecnico") : QVariant(),
                        evaluado ? QVariant(dia) : QVariant(), l == 0 ? QVariant(qint64(f)) : QVariant(),
                        evaluado && fecha < printFrom ? 1 : 0, evaluado);
                // Sheet exams are queued while unevaluated. Sheet-less exams are queued for good
                // from queueFrom on. decrementado is 0 on pending invoices and otherwise follows
                // evaluado.
                if (conHoja ? !evaluado : fecha >= queueFrom)
                    cola(f, examenes[l],
                         QStringLiteral("%1 %2")
                             .arg(QLatin1String(kExamNames[examenes[l] % 20]))
                             .arg(examenes[l]),
                         pendiente ? 0 : evaluado);
            }
            if (conTarjeta)
                tarjeta(f, 100000 + f, "4111",
                        QStringLiteral("0801-19%1").arg(r % 100000, 5, 10, QLatin1Char('0')));
            if (asegurado) {
                const bool pagado = fecha < receivablesFrom;
                cxc(f, paciente, pagado ? 1 : 0, pagado ? QVariant(iso(fecha.addDays(45))) : QVariant(),
                    QStringLiteral("REF-%1").arg(f));
            }
            if (credito) {
                creditos(f, dia, primera, 1);
                if (!debe)
                    creditos(f, iso(fecha.addDays(15)), total - 100.0, 2);
            }
            // One result sheet per invoice, a stored value beside each of its lines.
            const qint64 plantilla = 2 + qint64(r % 4);
            const QVariant version = plantilla <= 4 ? QVariant(qint64(1)) : QVariant();
            for (int c = 1; c <= lab::kCellsPerSheet; ++c)
                celda(f, plantilla, resultados::direccioncelda(c, 2),
                      QString::number(double((r >> c) % 1000) / 10.0), version, f);
            // A change-history row is written for every fiftieth invoice.
            if (f % 50 == 0)
                cambios(QStringLiteral("user%1").arg(2 + f % 12), dia, f, "Hematologia", "Cambio de valor");
            if (f % 100000 == 0)
                say(QStringLiteral("  %1 of %2 invoices, %3 s").arg(f).arg(n).arg(clock.elapsed() / 1000));
        }
    }

    // Orders of two to four lines, one for every ten invoices; half of them still pending, the others
    // cancelled or billed.
    void orders() {
        // Orders use the same line, price and discount rules as invoices. Even orders stay
        // pending. Odd ones get anulada 1, an anulacion one day later, and quien_anulo.
        const qint64 n = scale.invoices() / 10;
        const qint64 patientsCount = scale.patients();
        const QDate first = today().addDays(1 - scale.days);
        Insert orden(db,
                     "INSERT INTO orden (orden, fecha, faturado, cod_paciente, sub_total, total, cod_doctor, "
                     "valadicional, adicional, anulada, anulacion, quien_anulo) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert detalle(db,
                       "INSERT INTO ordenDetalle (orden, cantidad, cod_descripcionexamen, precio, subtotal) "
                       "VALUES (?, ?, ?, ?, ?)");
        for (qint64 o = 1; o <= n; ++o) {
            const quint64 r = mix(o + 7000003);
            const QDate fecha = first.addDays((o - 1) * scale.days / n);
            const qint64 paciente = 1 + qint64(r % quint64(patientsCount));
            const double factor = paciente % 5 == 0 ? 0.9 : 1.0;
            const int lineas = 2 + int((r >> 8) % 3);
            double suma = 0;
            for (int l = 0; l < lineas; ++l) {
                const qint64 examen = 1 + qint64((r >> (12 + 10 * l)) % lab::kExams);
                const qint64 cantidad = (r >> (40 + l)) % 16 == 0 ? 2 : 1;
                const double precio = examPrice(examen) * factor;
                detalle(o, cantidad, examen, precio, double(cantidad) * precio);
                suma += double(cantidad) * precio;
            }
            const bool descuento = (r >> 50) % 20 == 0;
            const double total = descuento ? std::round(suma * 90.0) / 100.0 : suma;
            const bool pendiente = o % 2 == 0;
            const QVariant doctor =
                (r >> 44) % 5 == 0 ? QVariant(qint64(1 + qint64((r >> 30) % lab::kDoctors))) : QVariant();
            orden(o, iso(fecha), QStringLiteral("user%1").arg(2 + o % 12), paciente, suma, total, doctor,
                  descuento ? QVariant(suma - total) : QVariant(),
                  descuento ? QVariant("Descuento") : QVariant(), pendiente ? 0 : 1,
                  pendiente ? QVariant() : QVariant(iso(fecha.addDays(1))),
                  pendiente ? QVariant() : QVariant(QStringLiteral("user%1").arg(2 + o % 12)));
        }
    }
};

// The digest is the first eight hex digits of SHA-1 over the schema resource followed by
// kRevision. A change to either gives the cached files new names.
QString schemaDigest() {
    QFile file(QStringLiteral(":/src/platform/data/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the schema resource is missing");
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(file.readAll());
    hash.addData(QByteArray::number(kRevision));
    return QString::fromLatin1(hash.result().toHex().left(8));
}

// The version is 0 when the table is missing or empty, because prepare or step then fails and no
// row is read.
int schemaVersion(const QString& path) {
    Sqlite db(path);
    sqlite3_stmt* st = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db.handle(), "SELECT version FROM schema_version", -1, &st, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return version;
}

void generate(const QString& path, const Scale& scale, const std::function<void(const QString&)>& say) {
    tav::data::createDatabase(path);
    tav::data::closeConnection();
    Sqlite db(path);
    // With no journal and no syncs, a failed run leaves a broken file. That is acceptable here,
    // since the file is the .part that cachedLaboratory removes. A negative cache_size counts KiB,
    // so 262144 KiB is 256 MiB.
    db.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.exec(QStringLiteral("PRAGMA cache_size=-262144"));
    db.exec(QStringLiteral("PRAGMA threads=4"));
    // Rows go in without the indexes, which are then built once each, as the schema defines them.
    std::vector<QByteArray> indexes;
    {
        // Only indexes with SQL text are listed, since automatic ones have none. Names are
        // collected first and dropped after finalize, so sqlite_master is not changed while it is
        // being read. The CREATE texts run again after the rows.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db.handle(),
                           "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", -1,
                           &st, nullptr);
        std::vector<QByteArray> names;
        while (sqlite3_step(st) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
        for (const QByteArray& name : names)
            db.exec(QStringLiteral("DROP INDEX \"%1\"").arg(QString::fromUtf8(name)));
    }
    QElapsedTimer clock;
    clock.start();
    // Every row and index goes in under one BEGIN. A throw before COMMIT leaves the .part file,
    // which the caller deletes.
    db.exec(QStringLiteral("BEGIN"));
    Generator g{db, scale, say};
    g.catalogues();
    g.suppliers();
    g.purchases();
    g.employees();
    g.patients();
    say(QStringLiteral("  catalogues, employees and %1 patients, %2 s")
            .arg(scale.patients())
            .arg(clock.elapsed() / 1000));
    g.invoices();
    g.orders();
    for (const QByteArray& sql : indexes)
        db.exec(QString::fromUtf8(sql));
    db.exec(QStringLiteral("COMMIT"));
    say(QStringLiteral("  indexes built, %1 s").arg(clock.elapsed() / 1000));
}

} // namespace

QString cachedLaboratory(const QString& folder, const Scale& scale,
                         const std::function<void(const QString&)>& say) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error(("cannot create the folder " + folder).toStdString());
    const QString digest = schemaDigest();
    const QDir dir(folder);
    // The version is read from a database the schema makes, so a bumped version names a new file.
    const QString probe = dir.filePath(QStringLiteral("schema-%1.db").arg(digest));
    // The probe is created under .part and renamed only when complete, so an interrupted creation
    // leaves no probe for a later run to trust.
    if (!QFile::exists(probe)) {
        tav::data::createDatabase(probe + QStringLiteral(".part"));
        tav::data::closeConnection();
        QFile::rename(probe + QStringLiteral(".part"), probe);
    }
    // The file name has the form lab-<scale>-v<version>-<digest>.db, for example
    // lab-10y-v<version>-<digest>.db. A new scale, schema version or digest each name a new file.
    const QString path = dir.filePath(
        QStringLiteral("lab-%1-v%2-%3.db").arg(scale.name).arg(schemaVersion(probe)).arg(digest));
    if (QFile::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part");
    // Any .part left by an earlier interrupted run is removed before generating.
    QFile::remove(part);
    say(QStringLiteral("Generating %1 (%2 invoices, once for this scale and schema)")
            .arg(path)
            .arg(scale.invoices()));
    // Any exception removes the partial file and is rethrown. Only a complete database is renamed
    // to the cached name.
    try {
        generate(part, scale, say);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    if (!QFile::rename(part, path))
        throw std::runtime_error(("cannot rename " + part).toStdString());
    return path;
}

Scale Scale::years(int n) {
    Scale s;
    // For n = 10 the result is exactly kTenYears. Otherwise it is rounded, so 3 years gives
    // llround(1095.6) = 1096 days.
    s.days = n == 10 ? kTenYears : int(std::lround(kTenYears * n / 10.0));
    s.name = QStringLiteral("%1y").arg(n);
    return s;
}

Scale Scale::month() {
    Scale s;
    s.days = 30;
    s.name = QStringLiteral("1m");
    return s;
}

qint64 Scale::invoices() const {
    // There are 1,000,000 invoices at ten years. A 30-day month gives llround(8214.67) = 8215.
    return std::llround(1000000.0 * days / kTenYears);
}

qint64 Scale::patients() const {
    // There are 100,000 patients at ten years, with a floor of 1000. A month's 821 is raised to
    // 1000.
    return std::max<qint64>(1000, std::llround(100000.0 * days / kTenYears));
}

QDate today() {
    // The date is fixed, so every generated date, and with them the cached files, stays the same
    // across runs.
    return QDate(2026, 12, 14);
}

QString lab::firstName(qint64 patient) {
    // For patient 118, 118 % 16 = 6 gives Rosa118.
    return QStringLiteral("%1%2").arg(QLatin1String(kFirstNames[patient % 16])).arg(patient);
}

} // namespace bench
