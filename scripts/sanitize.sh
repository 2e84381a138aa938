# Sourced by scripts/build, scripts/test and scripts/bench. With SANITIZE=1 they build into build-sanitize/
# (or $BUILD_DIR) with ASan, LSan and UBSan, and every report ends the run with a failure. UBSan runs with
# float-cast-overflow besides "undefined" (GCC leaves it out): a double cast to an integer it does not fit
# is reported too. The checks themselves are named in CMakeLists.txt (TAV_SANITIZE).
if [ "${SANITIZE:-0}" = 1 ]; then
  sanitize_here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  export BUILD_DIR="${BUILD_DIR:-$sanitize_here/build-sanitize}"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
  export LSAN_OPTIONS="suppressions=$sanitize_here/scripts/lsan-suppressions.txt:print_suppressions=0"
  sanitize_cmake_flag=ON
else
  sanitize_cmake_flag=OFF
fi
