#pragma once

#include <functional>

namespace dbengine {

// Called every thousand steps of the database while a command of the thread that
// installed it runs (a long search keeps its windows painted and shows how far it got);
// returning false stops the command, which then fails with the server's cancel error. One
// hook for the process, installed and removed by one thread; an empty function removes it.
void setProgressHook(std::function<bool()> hook);

} // namespace dbengine
