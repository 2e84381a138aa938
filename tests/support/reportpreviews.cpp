/*
 * Records report previews and prints for a test instead of opening windows or printing. The
 * constructor installs this object as the report output and the destructor sets the output to
 * none. show() and print() append each request to its list, which the accessors read. campo()
 * collects the texts of one control across a finished document's pages.
 */
#include "support/reportpreviews.h"

#include "platform/report/painter.h"
#include "platform/report/pdfname.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include <QTest>

namespace tavtest {

ReportPreviews::ReportPreviews() {
    tav::report::setOutput(this);
}

ReportPreviews::~ReportPreviews() {
    tav::report::setOutput(nullptr);
}

void ReportPreviews::show(const tav::report::PreviewRequest& request) {
    shown_.append(request);
    // A bar no preview window takes is shown modeless on its own; an already visible one is left
    // alone.
    if (tav::forms::Form* bar = request.bar(); bar && !bar->isVisible())
        bar->showModeless();
}

bool ReportPreviews::print(const tav::report::PreviewRequest& request,
                           const tav::dialogs::PrintTarget& target) {
    printed_.append(request);
    // Only a PDF the test chose in the printer dialog is written; a printer, or the file the
    // program proposed, gets nothing.
    const QString file = target.pdfFile;
    // In these cases print reports success while writing nothing, like a print that went through.
    if (target.printer || file.isEmpty() ||
        file == tav::report::proposedPdf(request.document, request.layout))
        return true;
    return tav::report::writePdf(request.document, file);
}

tav::report::PreviewRequest ReportPreviews::last() const {
    if (shown_.isEmpty()) {
        // After qFail marks the test failed, an empty request is still returned, so the caller
        // gets a value.
        QTest::qFail("no report preview was shown", __FILE__, __LINE__);
        return {};
    }
    return shown_.last();
}

QStringList ReportPreviews::layouts() const {
    QStringList out;
    for (const auto& r : shown_)
        out << r.layout;
    return out;
}

QStringList campo(const tav::report::Document& doc, const QString& control) {
    QStringList out;
    for (const auto& page : doc.pages)
        for (const auto* item : page.find(control))
            out << item->text;
    return out;
}

} // namespace tavtest
