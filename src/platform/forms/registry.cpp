/*
 * Keeps the registrations of every registry in one map keyed by interface type and integer key, so
 * keys of different interfaces never collide; adding under a taken key replaces that entry.
 */
#include "platform/forms/registry.h"

#include <map>
#include <utility>

namespace tav::forms {

namespace {

using Key = std::pair<std::type_index, int>;

// Built on first call, so the map exists whenever any registry first reaches it.
std::map<Key, detail::Registration>& registrations() {
    static std::map<Key, detail::Registration> r;
    return r;
}

} // namespace

namespace detail {

void registryAdd(std::type_index iface, int key, const Registration& registration) {
    registrations().insert_or_assign(Key{iface, key}, registration);
}

void registryRemove(std::type_index iface, int key) {
    registrations().erase(Key{iface, key});
}

const Registration* registryFind(std::type_index iface, int key) {
    const auto it = registrations().find(Key{iface, key});
    // Points into the map, valid until that entry is erased or the map cleared.
    return it == registrations().end() ? nullptr : &it->second;
}

} // namespace detail

namespace testing {

void clearRegistries() {
    registrations().clear();
}

} // namespace testing

} // namespace tav::forms
