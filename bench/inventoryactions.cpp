// The benchmark's actions of supplies and inventory.

#include "gestures.h"

namespace bench {

void inventoryActions(std::vector<Action>& a) {
    (void)a;
}

} // namespace bench
