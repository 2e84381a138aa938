#pragma once

#include "platform/report/layout.h"
#include "platform/report/pages.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tav::report {

/// The rows of one data level as the walk reads them: a cursor with the calls of a recordset.
/// child() gives the rows that the current row holds under a child member; the parent owns them and
/// refills them when it moves.
class Rows {
public:
    virtual ~Rows() = default;
    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;
    virtual bool eof() = 0;
    virtual bool hasField(const QString& name) = 0;
    virtual QVariant field(const QString& name) = 0;
    virtual Rows* child(const QString& name) = 0;
};

struct RenderOptions {
    QDateTime printedAt; ///< what "%d" and "%t" print; when invalid, the current clock's now()
};

/// Lays out `layout` over `rows`, the rows of its data member (nullptr: no rows), into pages of
/// drawing items: the report header once, the page header at the top of every page, per row of each
/// outer level its group header, the rows of its child level and its group footer, a detail band per
/// row of the innermost level, the report footer after the last row and the page footer at the foot
/// of every page. Bands are never split; one that does not fit goes to a new page. SUM boxes add
/// text::Money amounts: each row's value rounded to the cent half away from zero, then added in cents.
/// Texts print whole: a text wider than its box wraps inside its width, and when its lines need more
/// height than the box has, the box and its band grow and what stands below it in the band moves
/// down as much; in a band with fixed lines (Section::fixedLines) and in the page footer the text
/// takes a smaller size of its font instead. Each text item carries what was decided (its lines, its
/// size, where they stand), so that a painter draws it as it is.
Document render(const Layout& layout, Rows* rows, const RenderOptions& options);

/// Lays out `layout` over the rows of its bound recordset (see Layout::dataSource()) as they stand:
/// read again from the database on every run (Recordset::requery()), filtered as the caller left
/// them, opened as designed when closed (a closed command without text of its own shows no rows). The
/// recordset's current row is restored afterwards. Throws DbError when the recordset cannot be opened or
/// read.
Document render(const Layout& layout, const RenderOptions& options);

} // namespace tav::report
