/*
 * Checks the search helpers and the database write rules against a new database file for each test
 * function. `likeAnyCase` conditions are run on a fixed set of names, and their query plans are
 * read, to show three things: Spanish letters match in either case, LIKE wildcards stay literal,
 * and prefix searches read the `Pacientes_nombre` index. Other tests cut long search text to whole
 * characters with `searchText` and `leftCharacters`, store a lone surrogate as the replacement
 * character, and show that `execOne` throws `DbError` in the cases tried where the update does not
 * hit a single row.
 */
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/search.h"
#include "support/queryplan.h"
#include "support/testmain.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tav::data;

namespace {

// Runs the condition's SQL with its bound values and returns the matching names, so each case
// checks what the database itself matched.
QStringList matches(const SqlCondition& c) {
    QStringList found;
    QSqlQuery q = exec(QStringLiteral("SELECT nombre_paciente FROM Pacientes WHERE ") + c.sql +
                           QStringLiteral(" ORDER BY nombre_paciente"),
                       c.values);
    while (q.next())
        found << q.value(0).toString();
    return found;
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    // Counts runs so that each `init` creates a file with a new name (lab1.db, lab2.db, …) inside
    // the shared temporary directory.
    int run_ = 0;

private slots:
    void init() {
        createDatabase(dir_.filePath(QStringLiteral("lab%1.db").arg(++run_)));
        // The names give case pairs of ñ and accented vowels, a Pena to tell n from ñ, a ü, and
        // the LIKE wildcards % and _ as plain characters.
        for (const char* n :
             {"PEÑA", "peña", "Pena", "Ñandú", "ÁLVARO", "álvaro", "Üriel", "100% Lab", "Ana_B"})
            exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES (?)"),
                 {QString::fromUtf8(n)});
    }
    void cleanup() { closeConnection(); }

    void spanishLettersMatchInEitherCase_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("contiene");
        QTest::addColumn<QStringList>("nombres");
        QTest::newRow("small ñ") << "peña" << false << QStringList{"PEÑA", "peña"};
        QTest::newRow("capital Ñ") << "PEÑA" << false << QStringList{"PEÑA", "peña"};
        // The prefix "pen" finds Pena but not Peña or PEÑA, because ñ is its own letter here.
        QTest::newRow("an n is no ñ") << "pen" << false << QStringList{"Pena"};
        QTest::newRow("first letter") << "ñ" << false << QStringList{"Ñandú"};
        QTest::newRow("accented vowel") << "álv" << false << QStringList{"ÁLVARO", "álvaro"};
        QTest::newRow("diaeresis inside") << "ÜR" << true << QStringList{"Üriel"};
        QTest::newRow("contains ú") << "NDÚ" << true << QStringList{"Ñandú"};
        QTest::newRow("percent is literal") << "100%" << false << QStringList{"100% Lab"};
        // If the _ were read as a wildcard, a search containing "a_" would also match "an" in
        // Ñandú and "al" in álvaro; read literally, it finds only Ana_B.
        QTest::newRow("underscore is literal") << "a_" << true << QStringList{"Ana_B"};
    }
    void spanishLettersMatchInEitherCase() {
        QFETCH(QString, texto);
        QFETCH(bool, contiene);
        QFETCH(QStringList, nombres);
        const SqlCondition c = likeAnyCase(QStringLiteral("nombre_paciente"), texto,
                                           contiene ? LikeMatch::Contains : LikeMatch::Prefix);
        QStringList found = matches(c);
        // Both lists are sorted here, so only the set of names is compared, not the order the
        // query returned them in.
        found.sort();
        nombres.sort();
        QCOMPARE(found, nombres);
    }

    // Every way of writing the prefix is one range of the NOCASE index, never a scan of the table.
    void prefixSearchReadsTheIndex_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("plain letters") << "ana";
        QTest::newRow("one ñ") << "peña";
        QTest::newRow("several accents") << "ñáéíóú";
    }
    void prefixSearchReadsTheIndex() {
        QFETCH(QString, texto);
        const SqlCondition c = likeAnyCase(QStringLiteral("nombre_paciente"), texto, LikeMatch::Prefix);
        // Even the six accented letters in "ñáéíóú" must build a condition with at most 16 bound
        // values.
        QVERIFY(c.values.size() <= 16);
        const QString text =
            tavtest::queryPlanSteps(QStringLiteral("SELECT cod_paciente FROM Pacientes WHERE ") + c.sql,
                                    c.values)
                .join(QLatin1Char('|'));
        // The plan may name the index as covering or not; either form counts as a read of its
        // range.
        QVERIFY2(text.contains(QStringLiteral("USING INDEX Pacientes_nombre")) ||
                     text.contains(QStringLiteral("USING COVERING INDEX Pacientes_nombre")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("SCAN Pacientes")), qPrintable(text));
    }

    // A pasted text of any length searches by its start and never makes a pattern the database refuses.
    void longTextIsCutToWholeCharacters() {
        // The text is "peña" followed by 60000 x's. It is cut to `kMaxSearchChars`, so the
        // Contains search still runs and matches no name, while the prefix "peña" alone matches
        // two names.
        const QString largo = QStringLiteral("peña") + QString(60000, QLatin1Char('x'));
        QCOMPARE(searchText(largo).size(), kMaxSearchChars);
        QCOMPARE(matches(likeAnyCase(QStringLiteral("nombre_paciente"), largo, LikeMatch::Contains)),
                 QStringList());
        QCOMPARE(
            matches(likeAnyCase(QStringLiteral("nombre_paciente"), QStringLiteral("peña"), LikeMatch::Prefix))
                .size(),
            2);

        // A character outside the first plane, or a letter with a combining accent, is never halved.
        const QString cara = QString(kMaxSearchChars - 1, QLatin1Char('a')) + QStringLiteral("\U0001F600b");
        QCOMPARE(searchText(cara),
                 QString(kMaxSearchChars - 1, QLatin1Char('a')) + QStringLiteral("\U0001F600"));
        QCOMPARE(leftCharacters(QStringLiteral("ab\U0001F600"), 2), QStringLiteral("ab"));
        // Asked for 2 characters, the call keeps n with its combining tilde as one character
        // (three code units); asked for 1, it keeps only the a.
        QCOMPARE(leftCharacters(QStringLiteral("an\u0303o"), 2), QStringLiteral("an\u0303"));
        QCOMPARE(leftCharacters(QStringLiteral("an\u0303o"), 1), QStringLiteral("a"));
    }

    // Half a character is stored as the replacement character, so it reads back as written.
    void halfACharacterIsStoredWhole() {
        // A high surrogate on its own, with no low half after it.
        const QString mitad = QStringLiteral("Lab ") + QChar(0xd83d);
        exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES (?)"), {mitad});
        const QString leido =
            scalar(QStringLiteral("SELECT nombre_paciente FROM Pacientes WHERE nombre_paciente LIKE 'Lab %'"))
                .toString();
        QCOMPARE(leido, QStringLiteral("Lab ") + QChar(QChar::ReplacementCharacter));
        // The value read back finds exactly one row, so what is stored equals what is read.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Pacientes WHERE nombre_paciente = ?"), {leido})
                     .toInt(),
                 1);
        const QString entera = QStringLiteral("Lab \U0001F600");
        exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES (?)"), {entera});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Pacientes WHERE nombre_paciente = ?"), {entera})
                     .toInt(),
                 1);
    }

    void writeOfOneRowMustHitOne() {
        // Pena is the only row with that name, so this update hits one row and does not throw.
        execOne(QStringLiteral("UPDATE Pacientes SET sexo = 'F' WHERE nombre_paciente = ?"),
                {QStringLiteral("Pena")});
        QVERIFY_THROWS_EXCEPTION(DbError, execOne(QStringLiteral("UPDATE Pacientes SET sexo = 'F' WHERE "
                                                                 "cod_paciente = ?"),
                                                  {999}));
        QVERIFY_THROWS_EXCEPTION(
            DbError, execOne(QStringLiteral("UPDATE Pacientes SET sexo = 'M' WHERE sexo IS NULL")));
    }
};

TAV_TEST(SearchTest);
#include "tst_search.moc"
