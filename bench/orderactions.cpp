// The benchmark's actions of orders and commissions.

#include "gestures.h"

namespace bench {

void orderActions(std::vector<Action>& a) {
    (void)a;
}

} // namespace bench
