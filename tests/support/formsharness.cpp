/*
 * Runs every modal window of a test through a queue of actions: the constructor hooks the
 * runtime's modal interceptor, each display takes the first action queued for its class or for any
 * class, and the destructor unhooks, resets the runtime and fails if actions remain.
 */
#include "support/formsharness.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdlib>
#include <cxxabi.h>

namespace tavtest {

namespace {

QString typeName(const std::type_index& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the mangled name when demangling fails.
    const QString result = QString::fromLatin1(status == 0 && name ? name : type.name());
    std::free(name);
    return result;
}

void fail(const QString& why) {
    QTest::qFail(qPrintable(QStringLiteral("Forms: ") + why), __FILE__, __LINE__);
}

} // namespace

FormsHarness::FormsHarness() {
    tav::forms::testing::setManualTimers(true);
    tav::forms::testing::setModalInterceptor([this](tav::forms::Form& f) { intercept(f); });
}

FormsHarness::~FormsHarness() {
    tav::forms::testing::setModalInterceptor({});
    tav::forms::testing::reset();
    if (!queue_.empty())
        fail(QStringLiteral("%1 modal action(s) never ran; the first for %2")
                 .arg(queue_.size())
                 .arg(typeName(queue_.front().type)));
}

void FormsHarness::intercept(tav::forms::Form& form) {
    const std::type_index type(typeid(form));
    const QString name = typeName(type);
    auto it = std::find_if(queue_.begin(), queue_.end(),
                           [&](const Action& a) { return a.type == type || a.type == typeid(void); });
    if (it == queue_.end()) {
        fail(QStringLiteral("window %1 was shown modally with no action queued for it").arg(name));
        form.unload();
        return;
    }
    // Moved out and erased before running, so an action that opens another modal finds the queue
    // without itself.
    auto act = std::move(it->act);
    queue_.erase(it);
    // QPointer tells whether the action destroyed the window, so the still-open check never
    // touches a deleted form.
    QPointer<tav::forms::Form> alive(&form);
    act(form);
    if (alive && alive->isLoaded() && alive->isVisible()) {
        fail(QStringLiteral("modal window %1 is still open after its action").arg(name));
        alive->unload();
    }
}

void processDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace tavtest
