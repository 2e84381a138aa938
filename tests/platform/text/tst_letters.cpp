/*
 * Checks the key filters used for name fields. nameKey passes a character code through when it is
 * allowed and turns it into 0 otherwise. capitalKey maps a key to its capital and leaves keys it
 * does not handle unchanged.
 */
#include "platform/text/letters.h"
#include "support/testmain.h"

#include <QTest>

using namespace tav::text;

class LettersTest : public QObject {
    Q_OBJECT
private slots:
    void nameFilter_data() {
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<bool>("pasa");
        for (const char* letra :
             {"a", "Z", "á", "é", "í", "ó", "ú", "ü", "ñ", "Á", "É", "Í", "Ó", "Ú", "Ü", "Ñ"})
            QTest::newRow(letra) << QString::fromUtf8(letra) << true;
        // Blank, backspace and underscore also pass, while digits, point, hyphen and Enter are
        // refused.
        QTest::newRow("blank") << " " << true;
        QTest::newRow("backspace") << "\b" << true;
        QTest::newRow("underscore between the letters") << "_" << true;
        QTest::newRow("digit") << "7" << false;
        QTest::newRow("point") << "." << false;
        QTest::newRow("hyphen") << "-" << false;
        QTest::newRow("enter") << "\r" << false;
        // Only the Spanish letters listed above pass: ç, à and signs such as º and ¿ are refused
        // even though they are Latin-1 characters.
        QTest::newRow("c cedilla is not Spanish") << QString::fromUtf8("ç") << false;
        QTest::newRow("a grave is not Spanish") << QString::fromUtf8("à") << false;
        QTest::newRow("ordinal sign") << QString::fromUtf8("º") << false;
        QTest::newRow("inverted question") << QString::fromUtf8("¿") << false;
    }
    void nameFilter() {
        QFETCH(QString, tecla);
        QFETCH(bool, pasa);
        // The row holds one character, and its UTF-16 code is what the filter takes. A refused key
        // must come back as 0, not as its own code.
        const int codigo = tecla.at(0).unicode();
        QCOMPARE(nameKey(codigo), pasa ? codigo : 0);
    }

    void capitals_data() {
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("mayuscula");
        QTest::newRow("ascii") << "a"
                               << "A";
        // Spanish lower-case letters with a tilde, diaeresis or accent get their capitals.
        // Capitals, digits and other letters such as ç come back unchanged.
        QTest::newRow("n with tilde") << "ñ"
                                      << "Ñ";
        QTest::newRow("diaeresis") << "ü"
                                   << "Ü";
        QTest::newRow("accent") << "é"
                                << "É";
        QTest::newRow("capital stays") << "Ñ"
                                       << "Ñ";
        QTest::newRow("digit stays") << "4"
                                     << "4";
        QTest::newRow("other letter stays") << "ç"
                                            << "ç";
    }
    void capitals() {
        QFETCH(QString, tecla);
        QFETCH(QString, mayuscula);
        QCOMPARE(capitalKey(tecla.at(0).unicode()), int(mayuscula.at(0).unicode()));
    }
};

TAV_TEST(LettersTest);
#include "tst_letters.moc"
