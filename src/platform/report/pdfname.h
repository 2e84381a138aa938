#pragma once

#include <QString>

namespace tav::report {

struct Document;

/// Names what the report of layout `layout` (its name, any letter case) is, for the PDF files of it:
/// for a layout whose title does not say it (a layout without a title of its own).
void setDocumentName(const QString& layout, const QString& name);

/// The PDF file proposed for `document` of layout `layout` when the user prints it to a file: in
/// the folder of the open database (the data folder), named after what it is: the name given with
/// setDocumentName(), else its title (a trailing full stop dropped, characters a file name refuses
/// turned into "-"), else the layout's name. Empty when no database is open.
QString proposedPdf(const Document& document, const QString& layout);

} // namespace tav::report
