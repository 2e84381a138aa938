#pragma once

#include <QCoreApplication>
#include <QPointer>

namespace tav::forms {

/// Installs one `Filter`, a QObject made with the application as its parent, as an event filter of
/// the whole application. Once per application: a call while that filter lives does nothing, and so
/// does a call before the application exists.
template <class Filter> void installApplicationFilter() {
    static QPointer<Filter> filter;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace tav::forms
