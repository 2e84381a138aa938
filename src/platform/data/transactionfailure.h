#pragma once

#include <exception>
#include <functional>

namespace tav::data {

/// What to do with a failure whose transaction ended without meeting it (rolled back before any of
/// its statements or its commit threw it).
using UnmetFailure = std::function<void(std::exception_ptr)>;

/// Fails the open transaction with `failure`, raised where it cannot be thrown on to the code that
/// opened the transaction (a handler run from the toolkit's signal or event code, which no exception
/// may cross). The failure belongs to that transaction: the next statement run through exec() inside
/// it, or its commit(), throws it, so nothing of the transaction is saved. When the transaction
/// rolls back without meeting it, `unmet` gets it as the transaction ends; no later transaction or
/// statement ever throws it. The first failure is kept. No effect while no transaction is open.
void failTransaction(std::exception_ptr failure, UnmetFailure unmet);

} // namespace tav::data
