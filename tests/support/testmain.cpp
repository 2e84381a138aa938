#include "support/testmain.h"

#include "platform/data/password.h"
#include "platform/forms/enterkey.h"
#include "platform/forms/typeahead.h"
#include "platform/text/language.h"
#include "platform/widgets/wheelfocus.h"
#include "shared/reportes/registroreportes.h"

#include <QApplication>
#include <QByteArray>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace tavtest {

namespace {

struct Entry {
    const char* name;
    TestFactory factory;
};

std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

int registerTest(const char* name, TestFactory factory) {
    registry().push_back({name, std::move(factory)});
    return static_cast<int>(registry().size());
}

} // namespace tavtest

// Runs every registered class, or only the one named as the first argument; further arguments go to
// Qt Test (test function names, -v2, ...).
int main(int argc, char** argv) {
    // Headless unless the caller names a platform (xcb: a real screen); headless, the folder's screens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray pantallas = qgetenv("TAV_OFFSCREEN_SCREENS");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && !pantallas.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + pantallas);
    // Tests hash at the lowest cost unless TAV_PWHASH_FAST=0 asks for the program's own.
    if (qEnvironmentVariable("TAV_PWHASH_FAST") != QLatin1String("0"))
        tav::data::setHashCost(tav::data::HashCost::Lowest);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tavirelmon-tests"));
    // As at the program's start: Spanish whatever the machine's language.
    tav::text::useSpanish();
    // As at the program's start: Enter presses the focused button in every window.
    tav::forms::installEnterPressesFocusedButton();
    // As at the program's start: keys typed ahead wait for the window that comes next.
    tav::forms::installKeysTypedAhead();
    // As at the program's start: the wheel changes only the control that has the focus.
    tav::widgets::installWheelOnlyWhenFocused();
    // As at the program's start: every layout is found by its name.
    reportesbase::registrarlayouts();

    const char* only = nullptr;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        bool isClass = false;
        for (const auto& e : tavtest::registry())
            isClass = isClass || std::strcmp(e.name, argv[i]) == 0;
        if (isClass && !only)
            only = argv[i];
        else
            args.push_back(argv[i]);
    }

    int failedClasses = 0;
    int ran = 0;
    for (const auto& e : tavtest::registry()) {
        if (only && std::strcmp(e.name, only) != 0)
            continue;
        std::unique_ptr<QObject> test(e.factory());
        ++ran;
        if (QTest::qExec(test.get(), static_cast<int>(args.size()), args.data()) != 0)
            ++failedClasses;
    }
    std::printf("%d test classes run, %d failed\n", ran, failedClasses);
    return failedClasses == 0 && ran > 0 ? 0 : 1;
}
