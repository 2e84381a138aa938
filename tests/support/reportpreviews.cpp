#include "support/reportpreviews.h"

#include <QTest>

namespace tavtest {

ReportPreviews::ReportPreviews() {
    tav::report::testing::setPreviewHook(
        [this](const tav::report::PreviewRequest& request) { shown_.append(request); });
    tav::report::testing::setPrintHook(
        [this](const tav::report::PreviewRequest& request) { printed_.append(request); });
}

ReportPreviews::~ReportPreviews() {
    tav::report::testing::setPreviewHook({});
    tav::report::testing::setPrintHook({});
}

tav::report::PreviewRequest ReportPreviews::last() const {
    if (shown_.isEmpty()) {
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
