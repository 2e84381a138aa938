#include "platform/spreadsheet/workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

namespace tav::spreadsheet {

namespace {

// The library writes a number with 16 significant digits, so 65.85 lands in the file as
// 65.84999999999999. The sheet is written again with each number's shortest text that reads back
// as the same value: the file holds 65.85, as typed.

const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");

quint32 le(const QByteArray& b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

void put(QByteArray& out, quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i, v >>= 8)
        out.append(char(v & 0xff));
}

// One member of a zip file as its central directory names it, with its data as stored.
struct Member {
    QByteArray name;
    quint32 made = 0, needed = 0, flags = 0, method = 0, time = 0, date = 0, crc = 0, size = 0;
    quint32 internal = 0, external = 0;
    QByteArray data;
};

// The members of `zip` in order; nothing for a file this reader does not know (zip64, several disks).
std::optional<std::vector<Member>> members(const QByteArray& zip) {
    qsizetype fin = zip.size() - 22;
    while (fin >= 0 && le(zip, fin, 4) != 0x06054b50)
        --fin;
    if (fin < 0 || le(zip, fin + 4, 4) != 0)
        return std::nullopt;
    const quint32 count = le(zip, fin + 10, 2);
    qsizetype at = le(zip, fin + 16, 4);
    std::vector<Member> out;
    for (quint32 i = 0; i < count; ++i) {
        if (at + 46 > fin || le(zip, at, 4) != 0x02014b50)
            return std::nullopt;
        Member m;
        m.made = le(zip, at + 4, 2);
        m.needed = le(zip, at + 6, 2);
        m.flags = le(zip, at + 8, 2) & ~0x0008u; // sizes go before the data, with no descriptor after it
        m.method = le(zip, at + 10, 2);
        m.time = le(zip, at + 12, 2);
        m.date = le(zip, at + 14, 2);
        m.crc = le(zip, at + 16, 4);
        const quint32 packed = le(zip, at + 20, 4);
        m.size = le(zip, at + 24, 4);
        const quint32 nombre = le(zip, at + 28, 2);
        const quint32 extra = le(zip, at + 30, 2);
        const quint32 nota = le(zip, at + 32, 2);
        m.internal = le(zip, at + 36, 2);
        m.external = le(zip, at + 38, 4);
        const qsizetype local = le(zip, at + 42, 4);
        m.name = zip.mid(at + 46, nombre);
        if (packed == 0xffffffffu || m.size == 0xffffffffu || local + 30 > fin ||
            le(zip, local, 4) != 0x04034b50)
            return std::nullopt;
        const qsizetype datos = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        if (datos + qsizetype(packed) > fin)
            return std::nullopt;
        m.data = zip.mid(datos, packed);
        out.push_back(m);
        at += 46 + nombre + extra + nota;
    }
    return out;
}

QByteArray zipOf(const std::vector<Member>& list) {
    QByteArray out;
    QByteArray central;
    for (const Member& m : list) {
        const quint32 local = quint32(out.size());
        put(out, 0x04034b50, 4);
        for (quint32 v : {m.needed, m.flags, m.method, m.time, m.date})
            put(out, v, 2);
        for (quint32 v : {m.crc, quint32(m.data.size()), m.size})
            put(out, v, 4);
        put(out, quint32(m.name.size()), 2);
        put(out, 0, 2);
        out += m.name;
        out += m.data;

        put(central, 0x02014b50, 4);
        for (quint32 v : {m.made, m.needed, m.flags, m.method, m.time, m.date})
            put(central, v, 2);
        for (quint32 v : {m.crc, quint32(m.data.size()), m.size})
            put(central, v, 4);
        for (quint32 v : {quint32(m.name.size()), 0u, 0u, 0u, m.internal})
            put(central, v, 2);
        put(central, m.external, 4);
        put(central, local, 4);
        central += m.name;
    }
    const quint32 inicio = quint32(out.size());
    out += central;
    put(out, 0x06054b50, 4);
    for (quint32 v : {0u, 0u, quint32(list.size()), quint32(list.size())})
        put(out, v, 2);
    put(out, quint32(central.size()), 4);
    put(out, inicio, 4);
    put(out, 0, 2);
    return out;
}

std::optional<QByteArray> contents(const Member& m) {
    if (m.method == 0)
        return m.data;
    if (m.method != 8)
        return std::nullopt;
    QByteArray out(qsizetype(m.size), Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m.data.constData()));
    z.avail_in = uInt(m.data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (r != Z_STREAM_END || z.total_out != m.size)
        return std::nullopt;
    return out;
}

QString reference(int row, int col) {
    QString letras;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letras.prepend(QLatin1Char(char('A' + (c - 1) % 26)));
    return letras + QString::number(row + 1);
}

// The shortest text that reads back as `value`, as a spreadsheet writes it ("65.85", "1E+20").
QString numberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest).toUpper();
}

// `sheet` with the text of each number cell named in `numbers` (by reference) replaced.
QByteArray withNumbers(const QByteArray& sheet, const QHash<QString, QString>& numbers) {
    static const QRegularExpression celda(
        QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"( s=\"[0-9]+\")?><v>[^<]*</v>"));
    const QString xml = QString::fromUtf8(sheet);
    QString out;
    qsizetype desde = 0;
    for (auto it = celda.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto texto = numbers.constFind(m.captured(1));
        if (texto == numbers.cend())
            continue;
        out += QStringView(xml).mid(desde, m.capturedStart() - desde);
        out += QStringLiteral("<c r=\"") + m.captured(1) + QLatin1Char('"') + m.captured(2) +
               QStringLiteral("><v>") + *texto + QStringLiteral("</v>");
        desde = m.capturedEnd();
    }
    out += QStringView(xml).mid(desde);
    return out.toUtf8();
}

} // namespace

void Workbook::writeText(int row, int col, const QString& text) {
    cells_.push_back({row, col, false, 0.0, text, {}});
}

void Workbook::writeNumber(int row, int col, double value, const QString& format) {
    cells_.push_back({row, col, true, value, {}, format});
}

void Workbook::setColumnWidth(int col, double width) {
    widths_.emplace_back(col, width);
}

bool Workbook::save(const QString& path, QString* error) const {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };

    const QFileInfo target(path);
    QString partial;
    {
        // A fresh name beside the target, so that the final rename stays on one file system.
        QTemporaryFile slot(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                            QStringLiteral("-XXXXXX.xlsx"));
        slot.setAutoRemove(false);
        if (!slot.open())
            return fail(slot.errorString() + QStringLiteral(": ") + QDir::toNativeSeparators(path));
        partial = slot.fileName();
    }
    auto discard = [&partial] { QFile::remove(partial); };

    const QByteArray file = QFile::encodeName(partial);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) {
        discard();
        return fail(QStringLiteral("No se pudo crear el libro: ") + QDir::toNativeSeparators(path));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    QHash<QString, lxw_format*> formats;
    // The first cell or width the sheet refuses fails the save: nothing is dropped in silence.
    lxw_error refused = LXW_NO_ERROR;
    auto check = [&refused](lxw_error e) {
        if (refused == LXW_NO_ERROR)
            refused = e;
    };
    for (const auto& [col, width] : widths_) {
        if (col < 0) {
            check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
            continue;
        }
        check(worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width,
                                   nullptr));
    }
    for (const Cell& c : cells_) {
        if (c.row < 0 || c.col < 0) {
            check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
            continue;
        }
        const auto row = static_cast<lxw_row_t>(c.row);
        const auto col = static_cast<lxw_col_t>(c.col);
        if (c.number) {
            lxw_format* f = nullptr;
            if (!c.format.isEmpty()) {
                f = formats.value(c.format);
                if (!f) {
                    f = workbook_add_format(book);
                    format_set_num_format(f, c.format.toUtf8().constData());
                    formats.insert(c.format, f);
                }
            }
            check(worksheet_write_number(sheet, row, col, c.value, f));
        } else {
            check(worksheet_write_string(sheet, row, col, c.text.toUtf8().constData(), nullptr));
        }
    }
    const lxw_error result = workbook_close(book);
    if (refused != LXW_NO_ERROR || result != LXW_NO_ERROR) {
        discard();
        return fail(QString::fromUtf8(lxw_strerror(refused != LXW_NO_ERROR ? refused : result)));
    }

    if (!exactNumbers(partial)) {
        discard();
        return fail(QStringLiteral("No se pudo escribir el libro: ") + QDir::toNativeSeparators(path));
    }

    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(file.toStdString()),
                            std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
    if (ec) {
        discard();
        return fail(QString::fromStdString(ec.message()) + QStringLiteral(": ") +
                    QDir::toNativeSeparators(path));
    }
    return true;
}

bool Workbook::exactNumbers(const QString& file) const {
    QHash<QString, QString> numbers;
    for (const Cell& c : cells_) {
        // A text written over a number leaves no number there.
        if (c.number && std::isfinite(c.value))
            numbers.insert(reference(c.row, c.col), numberText(c.value));
        else
            numbers.remove(reference(c.row, c.col));
    }
    if (numbers.isEmpty())
        return true;
    QFile zip(file);
    if (!zip.open(QIODevice::ReadOnly))
        return false;
    std::optional<std::vector<Member>> lista = members(zip.readAll());
    zip.close();
    if (!lista)
        return false;
    for (Member& m : *lista) {
        if (QString::fromUtf8(m.name) != kSheet)
            continue;
        const std::optional<QByteArray> hoja = contents(m);
        if (!hoja)
            return false;
        m.data = withNumbers(*hoja, numbers);
        m.method = 0;
        m.size = quint32(m.data.size());
        m.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(m.data.constData()), uInt(m.data.size())));
    }
    if (!zip.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray nuevo = zipOf(*lista);
    return zip.write(nuevo) == nuevo.size() && zip.flush();
}

} // namespace tav::spreadsheet
