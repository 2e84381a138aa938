/*
 * Turns a run's results into a report, either fixed-width text for the terminal or a Markdown
 * table. rows() maps each Result to eight cells in kHeaders order; a failed result keeps only its
 * name, "failed" and the failure text. text() and markdown() both open with heading() and the
 * header row, then add the rows. With `explain`, each action that did not fail also gets a
 * 50-character bar from explainBar and a breakdown from explainText.
 */
#include "table.h"

#include <QStringList>

namespace bench {

namespace {

// The threshold bar() uses: an interactive action with a median at or below 100 ms is "ok".
constexpr double kInteractiveMs = 100;
constexpr int kBarWidth = 50;

// Values under 10 keep two decimals and larger ones keep one: 3.456 gives "3.46" and 123.46 gives
// "123.5".
QString number(double v) {
    return QString::number(v, 'f', v < 10 ? 2 : 1);
}

QString heading(const Table& t) {
    return QStringLiteral("Benchmark at %1 (%2 days: %3 invoices, %4 patients), median and best of %5 runs")
        .arg(t.scale.name)
        .arg(t.scale.days)
        .arg(t.scale.invoices())
        .arg(t.scale.patients())
        .arg(t.runs);
}

struct Row {
    QStringList cells;
};

// A failed result still fills all eight columns, with the failure in the last one. The ratio shows
// "-" when there is no raw SQL time to divide by.
std::vector<Row> rows(const Table& t) {
    std::vector<Row> out;
    for (const Result& r : t.results) {
        if (!r.failure.isEmpty()) {
            out.push_back({{r.name, QStringLiteral("failed"), QString(), QString(), QString(), QString(),
                            QString(), r.failure}});
            continue;
        }
        out.push_back({{r.name, number(r.median), number(r.best), number(r.raw),
                        r.raw > 0 ? number(r.ratio()) : QStringLiteral("-"), QString::number(r.rows), bar(r),
                        cause(r)}});
    }
    return out;
}

const QStringList kHeaders = {QStringLiteral("Action"),  QStringLiteral("Median ms"),
                              QStringLiteral("Best ms"), QStringLiteral("Raw SQL ms"),
                              QStringLiteral("Ratio"),   QStringLiteral("Rows"),
                              QStringLiteral("Bar"),     QStringLiteral("Cause (ratio above 2)")};

// S for the SQL, m for the model, L for the layout, in proportion to the median.
QString explainBar(const Result& r) {
    // A median of 0 or less gives an empty bar, which avoids dividing by it. With median 200, SQL
    // 100, layout 50 and model 50: s = 25, l = 13 (12.5 rounded up), and m is capped at 50 - 25 -
    // 13 = 12. The three parts never exceed 50, and SQL is served first, then layout.
    if (r.median <= 0)
        return QString();
    const auto width = [&](double part) { return int(part / r.median * kBarWidth + 0.5); };
    const int s = std::min(kBarWidth, width(r.sql()));
    const int l = std::min(kBarWidth - s, width(r.layout));
    const int m = std::max(0, std::min(kBarWidth - s - l, width(r.model())));
    return QString(s, QLatin1Char('S')) + QString(m, QLatin1Char('m')) + QString(l, QLatin1Char('L'));
}

QString explainText(const Result& r) {
    return QStringLiteral("SQL %1 ms, model %2 ms, layout %3 ms, %4 statements")
        .arg(number(r.sql()), number(r.model()), number(r.layout))
        .arg(r.statements);
}

} // namespace

// The checks run in order. No raw SQL with a positive median and no note gives "no SQL"; a ratio
// of 2 or below gives nothing; a note wins next. Otherwise the larger part is named, with model
// winning ties: median 300 with model 120 gives "model 40%", truncated.
QString cause(const Result& r) {
    if (r.raw <= 0 && r.median > 0 && r.cause.isEmpty())
        return QStringLiteral("no SQL");
    if (r.ratio() <= 2 && r.raw > 0)
        return QString();
    if (!r.cause.isEmpty())
        return r.cause;
    const double rest = r.median - r.sql();
    if (rest <= 0)
        return QString();
    if (r.model() >= r.layout)
        return QStringLiteral("model %1% (building the window, rows into values and cells)")
            .arg(int(r.model() / r.median * 100));
    return QStringLiteral("layout %1% (pages, widgets, painting)").arg(int(r.layout / r.median * 100));
}

// Non-interactive kinds get "-". A median of exactly 100 ms still counts as "ok".
QString bar(const Result& r) {
    if (r.kind != Kind::Interactive)
        return QStringLiteral("-");
    return r.median <= kInteractiveMs ? QStringLiteral("ok") : QStringLiteral("over");
}

// Each column's width is the longest of its header and cells. Column 0 and columns 6 and up are
// left-justified, the numeric columns 1 to 5 right-justified, and trimmed() drops the padding
// after the last column.
QString Table::text(bool explain) const {
    const std::vector<Row> all = rows(*this);
    std::vector<int> widths;
    for (const QString& h : kHeaders)
        widths.push_back(int(h.size()));
    for (const Row& row : all)
        for (int c = 0; c < int(row.cells.size()); ++c)
            widths[c] = std::max(widths[c], int(row.cells[c].size()));
    const auto line = [&](const QStringList& cells) {
        QStringList parts;
        for (int c = 0; c < int(cells.size()); ++c)
            parts << (c == 0 || c >= 6 ? cells[c].leftJustified(widths[c])
                                       : cells[c].rightJustified(widths[c]));
        return parts.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    };
    QString out = heading(*this) + QStringLiteral("\n\n") + line(kHeaders);
    for (const Row& row : all)
        out += line(row.cells);
    if (explain) {
        out += QStringLiteral("\nWhere the time goes (S SQL, m model, L layout):\n");
        for (const Result& r : results)
            if (r.failure.isEmpty())
                out += QStringLiteral("%1  %2  %3\n")
                           .arg(r.name.leftJustified(widths[0]), explainBar(r).leftJustified(kBarWidth),
                                explainText(r));
    }
    return out;
}

// Pipes in cells are escaped so they do not split columns. The separator row right-aligns the five
// numeric columns, and the bars go inside a code fence so they stay monospaced.
QString Table::markdown(bool explain) const {
    const auto line = [](const QStringList& cells) {
        QStringList escaped;
        for (const QString& c : cells)
            escaped << QString(c).replace(QLatin1Char('|'), QStringLiteral("\\|"));
        return QStringLiteral("| ") + escaped.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
    };
    QString out = QStringLiteral("# ") + heading(*this) + QStringLiteral("\n\n") + line(kHeaders);
    out += QStringLiteral("|---|---:|---:|---:|---:|---:|---|---|\n");
    for (const Row& row : rows(*this))
        out += line(row.cells);
    if (explain) {
        out += QStringLiteral("\n## Where the time goes (S SQL, m model, L layout)\n\n```\n");
        for (const Result& r : results)
            if (r.failure.isEmpty())
                out += QStringLiteral("%1\n  %2  %3\n")
                           .arg(r.name, explainBar(r).leftJustified(kBarWidth), explainText(r));
        out += QStringLiteral("```\n");
    }
    return out;
}

} // namespace bench
