#pragma once

#include <exception>

namespace tav::data {

/// Fails the open transaction with `failure`, raised where it cannot be thrown on to the code that
/// opened the transaction (a handler run from the toolkit's signal or event code, which no exception
/// may cross). The next statement that code runs through exec() inside the transaction, its commit(),
/// or the next transaction it begins throws it, so nothing of the transaction is saved; the first
/// failure is kept. No effect while no transaction is open.
void failTransaction(std::exception_ptr failure);
/// Takes the failure left by failTransaction() (null when there is none).
std::exception_ptr takeTransactionFailure();

} // namespace tav::data
