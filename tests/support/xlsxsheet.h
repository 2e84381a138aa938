#pragma once

#include <QMap>
#include <QString>

namespace tavtest {

/// One cell of a written worksheet: its type attribute as stored ("" or "n" for a number, "s" for
/// a shared text, "str" or "inlineStr" for other texts), its value (texts resolved) and its style
/// index ("" for none).
struct XlsxCell {
    QString type;
    QString value;
    QString style;
    bool isNumber() const { return type.isEmpty() || type == QLatin1String("n"); }
};

/// True when the `unzip` program that readSheet() needs is installed.
bool canReadXlsx();

/// The cells of the first worksheet of the .xlsx file `path`, by reference ("A1"); empty when the
/// file cannot be read. Reads the zip members with `unzip -p`.
QMap<QString, XlsxCell> readSheet(const QString& path);

/// The raw text of one member of the .xlsx file (a zip), such as "xl/styles.xml"; empty when missing.
QByteArray xlsxMember(const QString& path, const QString& member);

} // namespace tavtest
