#pragma once

#include <termios.h>

#include <vector>

namespace kito::test {

// Every line setting this process handed to tcsetattr since the last
// ForgetTermiosSet, oldest first.
std::vector<termios> TermiosSet();
void ForgetTermiosSet();

}  // namespace kito::test
