#pragma once

#include "platform/report/preview.h"

#include <QList>

namespace tavtest {

/// The report previews and prints of a test: while it lives, every preview is recorded here instead of
/// opening a preview window, so nothing waits, modal or not, and every print the printer dialog let
/// through is recorded too; its pages reach no real printer (only the PDF a test chose in the
/// scripted printer dialog). Preview windows and printing come back after.
class ReportPreviews : public tav::report::Output {
public:
    ReportPreviews();
    ~ReportPreviews();
    ReportPreviews(const ReportPreviews&) = delete;
    ReportPreviews& operator=(const ReportPreviews&) = delete;

    /// Records `request`; a bar it names, which no preview window takes, is shown by itself.
    void show(const tav::report::PreviewRequest& request) override;
    bool print(const tav::report::PreviewRequest& request, const tav::dialogs::PrintTarget& target) override;

    /// Every preview shown, in order: layout name, pages, title, modality, placement in twips and bar.
    const QList<tav::report::PreviewRequest>& shown() const { return shown_; }
    /// The last preview shown; fails the running test when there was none.
    tav::report::PreviewRequest last() const;
    /// The names of the layouts previewed, in order.
    QStringList layouts() const;
    /// Every print after an accepted printer dialog, in order: layout name, pages and title.
    const QList<tav::report::PreviewRequest>& printed() const { return printed_; }
    void clear() {
        shown_.clear();
        printed_.clear();
    }

private:
    QList<tav::report::PreviewRequest> shown_;
    QList<tav::report::PreviewRequest> printed_;
};

/// The texts of report control `control` on every page of `doc`, in order.
QStringList campo(const tav::report::Document& doc, const QString& control);

} // namespace tavtest
