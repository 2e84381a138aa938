#pragma once

namespace reportesbase {

/// Registers every report layout under its name, so that tav::report::instance(name) finds it even
/// where nothing else in the program names its class (the static library links only what is named).
/// This is the one place a layout is registered: the program calls it at its start, the test programs
/// before their first test. Calling it again changes nothing.
void registrarlayouts();

} // namespace reportesbase
