#include "platform/forms/combowidth.h"
#include "support/anchos.h"
#include "support/testmain.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

namespace {

constexpr int kEntries = 2000;

// `count` entries of a laboratory's list, the one at `widest` much wider than the others.
QStringList entries(int count, int widest, const QString& wide) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << (i == widest ? wide : QStringLiteral("%1 Examen").arg(i + 1, 4, 10, QLatin1Char('0')));
    return out;
}

// Fills `combo` as the windows do: entry by entry, or all at once.
void fill(QComboBox* combo, const QStringList& texts, bool atOnce) {
    if (atOnce) {
        combo->addItems(texts);
        return;
    }
    for (int i = 0; i < texts.size(); ++i)
        combo->addItem(texts[i], i);
}

} // namespace

// A combo box is never narrower than its widest entry, however long its list and wherever the widest
// entry stands in it; cleared and filled again, it holds the widest entry of the new list too.
class ComboWidthTest : public QObject {
    Q_OBJECT
private slots:
    void asWideAsItsWidestEntry_data() {
        QTest::addColumn<int>("widest");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("widest first, one by one, open") << 0 << false << true;
        QTest::newRow("widest in the middle, one by one, open") << kEntries / 2 << false << true;
        QTest::newRow("widest last, one by one, open") << kEntries - 1 << false << true;
        QTest::newRow("widest last, one by one, before it opens") << kEntries - 1 << false << false;
        QTest::newRow("widest in the middle, all at once, before it opens") << kEntries / 2 << true << false;
    }
    void asWideAsItsWidestEntry() {
        QFETCH(int, widest);
        QFETCH(bool, atOnce);
        QFETCH(bool, shownFirst);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* combo = new QComboBox(&window);
        tav::forms::widenToTexts(combo);
        layout->addWidget(combo);
        layout->addStretch();
        window.resize(200, 40);
        if (shownFirst)
            window.show();

        const QString wide = QStringLiteral("Aseguradora Internacional del Pacífico, Seguros Médicos");
        fill(combo, entries(kEntries, widest, wide), atOnce);
        window.show();
        QCOMPARE(combo->count(), kEntries);
        QCOMPARE(combo->minimumWidth(), tav::forms::comboWidthFor(*combo, wide));
        QTRY_COMPARE(tavtest::comboCorta(combo, wide), QString());

        // Cleared and filled again, with a wider entry elsewhere: the box widens to it.
        const QString wider = wide + QStringLiteral(" y Hospitalarios");
        combo->clear();
        fill(combo, entries(kEntries, kEntries - 1 - widest, wider), atOnce);
        QCOMPARE(combo->count(), kEntries);
        QCOMPARE(combo->minimumWidth(), tav::forms::comboWidthFor(*combo, wider));
        QTRY_COMPARE(tavtest::comboCorta(combo, wider), QString());

        // A list of narrower entries leaves the box as wide as it was, never narrower.
        combo->clear();
        fill(combo, entries(kEntries, widest, wide), atOnce);
        QCOMPARE(combo->minimumWidth(), tav::forms::comboWidthFor(*combo, wider));
        for (int i = 0; i < combo->count(); ++i)
            QCOMPARE(tavtest::comboCorta(combo, combo->itemText(i)), QString());
    }

    // An entry whose text changes, and a bigger font, widen the box to what it now shows.
    void followsChangedTextsAndFont() {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* combo = new QComboBox(&window);
        tav::forms::widenToTexts(combo);
        layout->addWidget(combo);
        fill(combo, entries(50, -1, {}), false);
        window.show();
        const QString longer = QStringLiteral("Valores no Correspondientes a Columna");
        combo->setItemText(17, longer);
        QCOMPARE(combo->minimumWidth(), tav::forms::comboWidthFor(*combo, longer));
        QFont font = combo->font();
        font.setPointSizeF(font.pointSizeF() * 2);
        combo->setFont(font);
        QCOMPARE(combo->minimumWidth(), tav::forms::comboWidthFor(*combo, longer));
        QTRY_COMPARE(tavtest::comboCorta(combo, longer), QString());
    }
};

TAV_TEST(ComboWidthTest);
#include "tst_combowidth.moc"
