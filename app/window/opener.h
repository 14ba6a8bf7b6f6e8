// Opens addresses with the desktop's opener, started directly: an address is one argument and
// never passes through a shell.
#pragma once

#include <string>
#include <sys/types.h>

namespace window {

// Starts program with address as its only argument and does not wait for it. The child's id, or
// -1 with the reason in err.
pid_t startOpener(const std::string& program, const std::string& address, std::string* err);
// Collects the openers that have finished, so none is left a zombie.
void reapOpeners();

}  // namespace window
