// The benchmark's actions of stored results.

#include "gestures.h"

namespace bench {

void storedResultActions(std::vector<Action>& a) {
    (void)a;
}

} // namespace bench
