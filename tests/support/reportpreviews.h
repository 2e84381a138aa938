#pragma once

#include "platform/report/preview.h"

#include <QList>

namespace tavtest {

/// The report previews of a test: while it lives, every preview is recorded here instead of opening a
/// preview window, so nothing waits, modal or not. Preview windows come back after.
class ReportPreviews {
public:
    ReportPreviews();
    ~ReportPreviews();
    ReportPreviews(const ReportPreviews&) = delete;
    ReportPreviews& operator=(const ReportPreviews&) = delete;

    /// Every preview shown, in order: layout name, pages, title, modality and placement in twips.
    const QList<tav::report::PreviewRequest>& shown() const { return shown_; }
    /// The last preview shown; fails the running test when there was none.
    tav::report::PreviewRequest last() const;
    /// The names of the layouts previewed, in order.
    QStringList layouts() const;
    void clear() { shown_.clear(); }

private:
    QList<tav::report::PreviewRequest> shown_;
};

} // namespace tavtest
