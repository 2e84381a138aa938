/*
 * Drives the benchmark as a Qt test run. main parses the command line into Options, builds a
 * Runner and hands it to QTest::qExec. initTestCase copies the cached generated laboratory into a
 * temporary folder, points the data layer at it, opens the connection, registers windows and
 * report layouts and builds a World. run_data makes one row per action whose name matches --only,
 * and run measures that action with bench::measure. cleanupTestCase takes the program state down,
 * then prints the table and writes it as Markdown.
 */
#include "generator.h"
#include "measure.h"
#include "table.h"

#include "app/registro.h"
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/forms/enterkey.h"
#include "platform/text/language.h"
#include "platform/widgets/wheelfocus.h"
#include "shared/reglas/sesion.h"
#include "shared/reportes/registroreportes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

struct Options {
    // Set either by --month or by --years, never both.
    bench::Scale scale;
    // main stores at least 1 here, since measure needs at least one timed run to take a median and
    // a best.
    int runs = 5;
    bool explain = false;
    QString out;
    // Folder where cachedLaboratory keeps the generated databases, reused between runs of the
    // benchmark.
    QString cache;
    // Case-insensitive part of an action name; empty selects every action.
    QString only;
};

// Progress goes to stderr and is flushed at once, so it shows while the run goes on and stays
// apart from the table that cleanupTestCase prints on stdout.
void say(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

// The benchmark runs as a test object with one row per action, so that the scripted dialogs and
// windows report an action that went out of step as that action's failure.
class Runner : public QObject {
    Q_OBJECT
public:
    explicit Runner(Options o) : o_(std::move(o)) {}

private slots:
    // Anything open throws becomes a failure of the whole test case, so no action row is run
    // against a half-opened laboratory.
    void initTestCase() {
        try {
            open();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Each row carries the action's position in actions_, the same vector run reads from; its name
    // is the row's tag. With --only orden, "FbuscarOrden: a key narrows by number" is kept because
    // the match ignores case.
    void run_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(actions_.size()); ++i)
            if (o_.only.isEmpty() || actions_[i].name.contains(o_.only, Qt::CaseInsensitive))
                QTest::newRow(qPrintable(actions_[i].name)) << i;
    }

    void run() {
        // Without a data tag there is no row to fetch an index from, so the run is skipped with
        // the reason shown.
        if (!QTest::currentDataTag())
            QSKIP("no action matches --only");
        QFETCH(int, index);
        const bench::Action& a = actions_[index];
        // Wall time of the whole measurement, including the untimed and raw runs, reported in
        // whole seconds beside the median in milliseconds.
        QElapsedTimer t;
        t.start();
        // measure catches its own exceptions, so a failure arrives as text in the result rather
        // than as a throw, and the result is kept either way.
        results_.push_back(bench::measure(*world_, a, o_.runs));
        const bench::Result& r = results_.back();
        if (r.failure.isEmpty())
            say(QStringLiteral("%1: %2 ms (%3 s)")
                    .arg(a.name)
                    .arg(r.median, 0, 'f', 1)
                    .arg(t.elapsed() / 1000));
        else
            say(QStringLiteral("%1: FAILED: %2").arg(a.name, r.failure));
        // The old World is destroyed before the new one is built, so two sets of scripts and clock
        // scopes never exist at once. QFAIL comes last because it returns from run.
        if (!r.failure.isEmpty()) {
            // What the failed action left scripted or open must not reach the next one.
            world_.reset();
            makeWorld();
            QFAIL(qPrintable(r.failure));
        }
    }

    // Teardown runs roughly in reverse of open: the World first, then the windows, the connection
    // and the folders. The temporary folder holding the database copy goes last, after the
    // connection to it is closed.
    void cleanupTestCase() {
        world_.reset();
        tav::forms::unloadAll();
        tav::data::closeConnection();
        tav::data::setConfigFolder(QString());
        tav::data::setDefaultDataFolder(QString());
        work_.reset();
        // With no results, as when every row was skipped, no table is printed or written.
        if (results_.empty())
            return;
        const bench::Table table{o_.scale, o_.runs, results_};
        std::fputs(qPrintable(table.text(o_.explain)), stdout);
        std::fflush(stdout);
        QFile md(o_.out);
        // A Markdown file that cannot be opened fails the test case, with its path as the message.
        QVERIFY2(md.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(o_.out));
        md.write(table.markdown(o_.explain).toUtf8());
        say(QStringLiteral("Table written to %1").arg(QFileInfo(md).absoluteFilePath()));
    }

private:
    // Copies the generated laboratory into a folder of the run and opens it as the program does.
    void open() {
        // Yields the path of a generated database for the chosen scale, reporting its progress
        // through say.
        const QString source = bench::cachedLaboratory(o_.cache, o_.scale, say);
        work_ = std::make_unique<QTemporaryDir>();
        if (!work_->isValid())
            throw std::runtime_error("no temporary folder");
        const QDir dir(work_->path());
        dir.mkpath(QStringLiteral("config"));
        dir.mkpath(QStringLiteral("scratch"));
        // The run works on a copy, so actions that write never touch the cached database. Because
        // QFile::copy carries the source's permissions over, owner read and write are set on the
        // copy explicitly.
        const QString db = dir.filePath(QStringLiteral("lab.db"));
        if (!QFile::copy(source, db))
            throw std::runtime_error("cannot copy the generated laboratory");
        QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        reiniciarEstadoGlobal();
        // The folders and the data source are set before the connection opens; windows and layouts
        // are registered after it, and the World is built last.
        tav::data::setConfigFolder(dir.filePath(QStringLiteral("config")));
        tav::data::setDefaultDataFolder(work_->path());
        tav::data::registerDataSource({QStringLiteral("QSQLITE"), db, QString(), QString()});
        tav::data::openConnection(db, tav::data::OpenMode::ExistingOnly);
        registrarventanas();
        reportesbase::registrarlayouts();
        makeWorld();
    }

    // Needs work_ from open, since the scratch folder lives inside it. The clock is fixed at 09:00
    // of bench::today(), and the totals come from the scale.
    void makeWorld() {
        world_ = std::make_unique<bench::World>();
        world_->clock.set(QDateTime(bench::today(), QTime(9, 0)));
        world_->invoices = o_.scale.invoices();
        world_->patients = o_.scale.patients();
        world_->scratch = QDir(work_->path()).filePath(QStringLiteral("scratch"));
    }

    Options o_;
    // Built once with the Runner, so the indices that run_data hands out stay valid in run.
    std::vector<bench::Action> actions_ = bench::actions();
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<bench::World> world_;
    std::vector<bench::Result> results_;
};

} // namespace

int main(int argc, char** argv) {
    // Windows are drawn offscreen unless the caller chose a platform, so the benchmark needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // One function runs the whole benchmark: no time limit on it.
    qputenv("QTEST_FUNCTION_TIMEOUT", "864000000");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavirelmon-bench"));
    tav::text::useSpanish();
    tav::forms::installEnterPressesFocusedButton();
    tav::widgets::installWheelOnlyWhenFocused();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times what users do on a generated laboratory beside the raw SQL each action needs."));
    parser.addHelpOption();
    const QCommandLineOption years(QStringLiteral("years"), QStringLiteral("Years of history (default 10)."),
                                   QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption month(QStringLiteral("month"),
                                   QStringLiteral("One month of history, the smallest scale."));
    const QCommandLineOption runs(QStringLiteral("runs"),
                                  QStringLiteral("Timed runs per action (default 5)."), QStringLiteral("n"),
                                  QStringLiteral("5"));
    const QCommandLineOption explain(
        QStringLiteral("explain"),
        QStringLiteral("A bar per action: where its time goes (SQL, model, layout)."));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("The Markdown table (default bench-SCALE.md)."),
                                 QStringLiteral("file"));
    const QCommandLineOption cache(
        QStringLiteral("cache"),
        QStringLiteral("Folder of the generated databases (default the user's cache folder)."),
        QStringLiteral("folder"));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Only the actions whose name holds this text."),
                                  QStringLiteral("text"));
    parser.addOptions({years, month, runs, explain, out, cache, only});
    parser.process(app);

    Options o;
    // --month takes precedence over --years. A years value that is not a number, or lies outside 1
    // to 50, exits with code 2 before any window or database is opened; "--years abc", for
    // instance, leaves ok false.
    if (parser.isSet(month)) {
        o.scale = bench::Scale::month();
    } else {
        bool ok = false;
        const int n = parser.value(years).toInt(&ok);
        if (!ok || n < 1 || n > 50) {
            say(QStringLiteral("--years takes a number from 1 to 50"));
            return 2;
        }
        o.scale = bench::Scale::years(n);
    }
    // A value that is not a number reads as 0, so it, 0 and negative counts all become 1 run.
    o.runs = std::max(1, parser.value(runs).toInt());
    o.explain = parser.isSet(explain);
    // With no --out, a scale named "month" writes bench-month.md.
    o.out = parser.isSet(out) ? parser.value(out) : QStringLiteral("bench-%1.md").arg(o.scale.name);
    o.cache = parser.isSet(cache)
                  ? parser.value(cache)
                  : QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                        .filePath(QStringLiteral("tavirelmon-bench"));
    o.only = parser.value(only);

    Runner runner(o);
    // QTest sees only the program name and -silent, so the benchmark's own options never reach its
    // argument parser.
    const char* args[] = {argv[0], "-silent"};
    // Any failed row makes the exit code 1.
    return QTest::qExec(&runner, 2, const_cast<char**>(args)) == 0 ? 0 : 1;
}

#include "main.moc"
