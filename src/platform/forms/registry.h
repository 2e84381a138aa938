#pragma once

#include "platform/forms/form.h"

#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace tav::forms {

namespace detail {

/// How a registry reaches one window: through the default instance of its class, never a pointer.
struct Registration {
    std::type_index window;
    Form& (*load)();
    void* (*as)(Form& form); // the window as the registry's interface
};

void registryAdd(std::type_index iface, int key, const Registration& registration);
void registryRemove(std::type_index iface, int key);
const Registration* registryFind(std::type_index iface, int key);

} // namespace detail

/// The windows that serve interface I, each under an integer key (a panel code, a caller code; 0
/// where one window serves the interface). A window of one part of the program reaches a window of a
/// later part through the interface the earlier part declares; the program's start registers which
/// window implements it. A registration names the window's class and reaches the window through its
/// default instance (get<T>()), so it never outlives the window: an unloaded window is simply not
/// loaded, and the next load is reached the same way.
template <class I> struct Registry {
    /// Registers the default instance of window T (a Form implementing I) under `key`, replacing the
    /// window registered there before.
    template <class T> static void add(int key = 0) {
        static_assert(std::is_base_of_v<Form, T> && std::is_base_of_v<I, T>);
        detail::registryAdd(typeid(I), key,
                            detail::Registration{
                                typeid(T), []() -> Form& { return get<T>(); },
                                [](Form& form) -> void* { return static_cast<I*>(&static_cast<T&>(form)); }});
    }

    /// Forgets the window registered under `key`.
    static void remove(int key = 0) { detail::registryRemove(typeid(I), key); }

    /// True when a window is registered under `key`.
    static bool has(int key = 0) { return detail::registryFind(typeid(I), key) != nullptr; }

    /// The window registered under `key` while it is loaded; nullptr when it is not loaded or none is
    /// registered. Use it where a closed window must take nothing.
    static I* loaded(int key = 0) {
        const detail::Registration* r = detail::registryFind(typeid(I), key);
        Form* form = r ? detail::instance(r->window) : nullptr;
        return form ? static_cast<I*>(r->as(*form)) : nullptr;
    }

    /// The window registered under `key`, loaded on first touch as get<T>() loads it; nullptr when
    /// none is registered.
    static I* load(int key = 0) {
        const detail::Registration* r = detail::registryFind(typeid(I), key);
        return r ? static_cast<I*>(r->as(r->load())) : nullptr;
    }
};

namespace testing {

/// Forgets every registration of every registry. testing::reset() does it too.
void clearRegistries();

} // namespace testing

} // namespace tav::forms
