# Sourced by scripts/build, scripts/test and scripts/bench. With SANITIZE=1 they build into build-sanitize/
# (or $BUILD_DIR) with ASan, LSan and UBSan, and every report ends the run with a failure. UBSan runs with
# float-cast-overflow besides "undefined" (GCC leaves it out): a double cast to an integer it does not fit
# is reported too. The checks themselves are named in CMakeLists.txt (TAV_SANITIZE).
if [ "${SANITIZE:-0}" = 1 ]; then
  sanitize_here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  export BUILD_DIR="${BUILD_DIR:-$sanitize_here/build-sanitize}"
  # intercept_tls_get_addr=0: GCC 12's runtime takes a thread-local block of a library loaded later
  # (libjpeg's, behind Qt's JPEG plugin) that starts 16 bytes into a page for the header of a glibc
  # older than 2.25, reads a range from the allocator's bytes before it, and LeakSanitizer's tracer
  # crashes scanning that range at exit. On this glibc the interceptor never learns a true range
  # ("Can't guess glibc version"), and memory those blocks point to is still found: no leak goes unseen.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:intercept_tls_get_addr=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
  export LSAN_OPTIONS="suppressions=$sanitize_here/scripts/lsan-suppressions.txt:print_suppressions=0"
  sanitize_cmake_flag=ON
else
  sanitize_cmake_flag=OFF
fi
