#pragma once

#include <QString>
#include <QVariantList>

namespace tavtest {

/// Another desk on the laboratory's database: a second connection on the file the application
/// connection is open on, as the program at another desk holds one. Each statement it runs is
/// committed at once, as that desk's save would be; the application connection sees it at its next
/// read. Made while the application connection is open; it closes its own on destruction.
class OtraMesa {
public:
    OtraMesa();
    ~OtraMesa();
    OtraMesa(const OtraMesa&) = delete;
    OtraMesa& operator=(const OtraMesa&) = delete;

    /// Runs `sql` with `values` bound to its `?` and commits it. Fails the test on a refusal.
    void exec(const QString& sql, const QVariantList& values = {});

private:
    QString name_;
};

} // namespace tavtest
