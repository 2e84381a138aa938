#pragma once

#include <QObject>

#include <functional>

namespace tavtest {

using TestFactory = std::function<QObject*()>;

/// Adds a Qt Test class to the folder's test program; TAV_TEST does this at static initialisation.
int registerTest(const char* name, TestFactory factory);

} // namespace tavtest

/// Registers a QObject test class with the test program of its folder. Put it after the class.
#define TAV_TEST(Class)                                                                                      \
    static const int tav_registered_##Class = ::tavtest::registerTest(#Class, [] { return new Class; })
