#pragma once

// Rows held in memory for the report tests, and a small business report for the painter tests: the
// laboratory header with its logo, a heading band, a column table per day with its totals and a grand
// total.

#include "platform/report/layout.h"
#include "platform/report/render.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace paintfixture {

using namespace tav::report;

inline const QString kMoney = QStringLiteral("\"L.\" #,##0.00");

/// A shaped row held in memory: its fields and the rows of its one child member.
struct Row {
    QVariantMap fields;
    std::vector<Row> children;
};

/// Report rows over a vector of Row; field names match in any letter case.
class MemoryRows : public Rows {
public:
    explicit MemoryRows(const std::vector<Row>* rows) : rows_(rows) {}
    void moveFirst() override { pos_ = 0; }
    void moveNext() override { ++pos_; }
    bool eof() override { return pos_ >= rows_->size(); }
    bool hasField(const QString& name) override { return key(name).has_value(); }
    QVariant field(const QString& name) override { return (*rows_)[pos_].fields.value(*key(name)); }
    Rows* child(const QString&) override {
        child_ = std::make_unique<MemoryRows>(&(*rows_)[pos_].children);
        return child_.get();
    }

private:
    std::optional<QString> key(const QString& name) const {
        const QVariantMap& f = (*rows_)[pos_].fields;
        for (auto it = f.begin(); it != f.end(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.key();
        }
        return std::nullopt;
    }
    const std::vector<Row>* rows_;
    size_t pos_ = 0;
    std::unique_ptr<MemoryRows> child_;
};

/// A logo: a blue disc and a red cross on white, twice as wide as tall like the header's picture box.
inline QImage logo() {
    QImage image(480, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 70, 160));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(10, 10, 220, 220));
    p.setBrush(QColor(200, 20, 30));
    p.drawRect(95, 40, 50, 160);
    p.drawRect(40, 95, 160, 50);
    return image;
}

/// Daily sales: a group per day (`fecha`) holding its invoices (`factura`, `nombre`, `total`).
class Ventas : public Layout {
public:
    /// `pageWidth` is the printable width in twips; the columns share it.
    explicit Ventas(const PaperSize& sheet = PaperSize::letter(),
                    const QMargins& pageMargins = {720, 720, 720, 720})
        : Layout(QStringLiteral("Ventas")) {
        paper = sheet;
        margins = pageMargins;
        width = sheet.width - margins.left() - margins.right();
        title = QStringLiteral("Ventas del Dia");
        setDataMember(QStringLiteral("dias"), {QStringLiteral("facturas")});
        const int w = width;
        const bool narrow = w < 5000;
        const int logoW = narrow ? 0 : 2430;

        Section& h = reportHeader().setHeight(narrow ? 1700 : 1900);
        h.picture(QStringLiteral("logo"), {0, 0, logoW, 1080});
        h.label(QStringLiteral("laboratorio"), {logoW + 100, narrow ? 0 : 300, w - logoW - 100, 500},
                QStringLiteral("Laboratorio"))
            .setAlignment(Qt::AlignHCenter)
            .setFontSize(narrow ? 10 : 16)
            .setBold()
            .setWordWrap();
        h.line(QStringLiteral("regla"), {0, 1150, w, 1150}).setForeColor(Qt::gray);
        h.label(QStringLiteral("direccion"), {0, 1200, w, 250}, QStringLiteral("Direccion"))
            .setAlignment(Qt::AlignHCenter)
            .setWordWrap();
        h.label(QStringLiteral("rtn"), {0, 1450, w, 250}, QStringLiteral("RTN")).setAlignment(Qt::AlignRight);
        if (!narrow)
            h.label(QStringLiteral("titulo"), {0, 1650, w, 250}, QStringLiteral("Corte de Ventas Diarias"))
                .setAlignment(Qt::AlignHCenter)
                .setBold();

        Section& gh = groupHeader(0).setHeight(600);
        gh.label(QStringLiteral("lblFecha"), {0, 0, 800, 250}, QStringLiteral("Fecha:")).setBold();
        gh.field(QStringLiteral("txtFecha"), {800, 0, 1500, 250}, QStringLiteral("fecha"),
                 QStringLiteral("dd/MM/yyyy"));
        gh.box(QStringLiteral("banda"), {0, 300, w, 280})
            .setBackColor(QColor(0xd9, 0xd9, 0xd9))
            .setLineWidth(0);
        const int numW = w / 5, totalW = w * 3 / 10, nameW = w - numW - totalW;
        columnTable(gh, 320, detail(), 0, 0, 250,
                    {{QStringLiteral("Factura"), QStringLiteral("factura"), numW, {}, Qt::AlignHCenter},
                     {QStringLiteral("Nombre Paciente"), QStringLiteral("nombre"), nameW},
                     {QStringLiteral("Total"), QStringLiteral("total"), totalW, kMoney, Qt::AlignRight}});
        detail().setHeight(260);
        detail().control(QStringLiteral("txt_nombre"))->setWordWrap();

        Section& gf = groupFooter(0).setHeight(400);
        gf.line(QStringLiteral("raya"), {numW + nameW, 20, w, 20});
        gf.label(QStringLiteral("lblTotales"), {numW, 60, nameW, 250}, QStringLiteral("TOTALES")).setBold();
        gf.sum(QStringLiteral("sumDia"), {numW + nameW, 60, totalW, 250}, QStringLiteral("total"),
               QStringLiteral("facturas"), kMoney)
            .setAlignment(Qt::AlignRight)
            .setBold();

        Section& rf = reportFooter().setHeight(400);
        rf.box(QStringLiteral("fondo"), {0, 60, w, 300})
            .setBackColor(QColor(0xc0, 0xc0, 0xc0))
            .setLineWidth(15);
        rf.label(QStringLiteral("lblGeneral"), {0, 90, numW + nameW, 250}, QStringLiteral("TOTAL GENERAL:"))
            .setBold();
        rf.sum(QStringLiteral("sumGeneral"), {numW + nameW, 90, totalW, 250}, QStringLiteral("total"),
               QStringLiteral("facturas"), kMoney)
            .setAlignment(Qt::AlignRight)
            .setBold();
        if (narrow) {
            // A 58 mm roll holds small print.
            for (Section* s : sections()) {
                for (const auto& c : s->controls())
                    c->font.pointSize = std::min(c->font.pointSize, 7.0);
            }
        }
    }
};

/// `days` days from 14/12/2026 on, each with `perDay` invoices numbered from 1001.
inline std::vector<Row> ventas(int days, int perDay) {
    std::vector<Row> out;
    int number = 1001;
    for (int d = 0; d < days; ++d) {
        Row day{{{QStringLiteral("fecha"), QDate(2026, 12, 14).addDays(d).toString(Qt::ISODate)}}, {}};
        for (int i = 0; i < perDay; ++i, ++number) {
            day.children.push_back(
                {{{QStringLiteral("factura"), number},
                  {QStringLiteral("nombre"), QStringLiteral("Paciente %1 Lopez").arg(number)},
                  {QStringLiteral("total"), 1250.5 + number % 7}},
                 {}});
        }
        out.push_back(std::move(day));
    }
    return out;
}

/// Fills the header as the laboratory's data would.
inline void fillHeader(Layout& layout, const QImage& picture = logo()) {
    layout.control(QStringLiteral("logo"))->setPicture(picture);
    layout.control(QStringLiteral("laboratorio"))->setCaption(QStringLiteral("Laboratorio Clinico Central"));
    layout.control(QStringLiteral("direccion"))
        ->setCaption(QStringLiteral("Barrio El Centro telefono: 2222-1111 fax: 2222-1112"));
    layout.control(QStringLiteral("rtn"))->setCaption(QStringLiteral("08011999123456"));
}

inline Document renderVentas(const Layout& layout, int days, int perDay) {
    const std::vector<Row> data = ventas(days, perDay);
    MemoryRows rows(&data);
    return render(layout, &rows, {QDateTime(QDate(2026, 12, 14), QTime(9, 0))});
}

} // namespace paintfixture
