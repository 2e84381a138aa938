/*
 * Reads the parts of an .xlsx file by piping zip members out of the unzip program, then parses the
 * shared strings and the first sheet's XML into cells keyed by reference.
 */
#include "support/xlsxsheet.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QXmlStreamReader>

namespace tavtest {

bool canReadXlsx() {
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

QByteArray xlsxMember(const QString& path, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    // A timeout after 30 s, a crash or a nonzero exit gives empty bytes, which the XML readers
    // treat as an empty document.
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

QMap<QString, XlsxCell> readSheet(const QString& path) {
    QStringList shared;
    QXmlStreamReader strings(xlsxMember(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        // Each si element starts a new shared text, and every t run inside it is appended, so a
        // text split into formatted runs reads as one string; a t before any si is skipped.
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("si"))
            shared << QString();
        else if (strings.isStartElement() && strings.name() == QLatin1String("t") && !shared.isEmpty())
            shared.last() += strings.readElementText();
    }

    QMap<QString, XlsxCell> cells;
    QXmlStreamReader sheet(xlsxMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    XlsxCell cell;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("c")) {
            // A c element records its reference, type and style; the cell is stored only once a v
            // or inline t value follows, so empty styled cells are left out.
            ref = sheet.attributes().value(QStringLiteral("r")).toString();
            cell = {sheet.attributes().value(QStringLiteral("t")).toString(),
                    {},
                    sheet.attributes().value(QStringLiteral("s")).toString()};
        } else if (sheet.name() == QLatin1String("v") || sheet.name() == QLatin1String("t")) {
            cell.value = sheet.readElementText();
            if (cell.type == QLatin1String("s"))
                cell.value = shared.value(cell.value.toInt());
            cells.insert(ref, cell);
        }
    }
    return cells;
}

} // namespace tavtest
