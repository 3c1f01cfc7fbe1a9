#pragma once

#include <QString>
#include <functional>

namespace qm {

// The logged-in operator as the stock windows read it: the name that keys the per-user
// work tables; qm::loginSession().OperatorName unless a source is set (tests set their own).
QString currentOperator();
// An empty function goes back to the login state.
void setCurrentOperatorSource(std::function<QString()> source);

} // namespace qm
