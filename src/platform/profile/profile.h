#pragma once

#include <QtGlobal>

namespace tav::profile {

/// The parts of an action's time that the benchmark shows apart from the SQL it runs.
enum class Part {
    Layout, ///< laying out report pages
};

/// Adds the time it lives to `part` while counting is on; costs one flag test when it is off (the
/// program never turns it on, the benchmark does).
class Scope {
public:
    explicit Scope(Part part);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Part part_;
    qint64 start_ = -1;
    bool counted_ = false;
};

/// Turns counting on or off; turning it on starts every part from zero.
void setCounting(bool on);
/// The nanoseconds counted for `part` since counting was turned on. Nested scopes of one part count once.
qint64 nanoseconds(Part part);

} // namespace tav::profile
