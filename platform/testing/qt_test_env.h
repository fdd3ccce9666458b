#pragma once

#include <QString>

namespace kito::test {

// The temporary folder the test main set as XDG_CONFIG_HOME for this test
// program (settings stores live below it, in "Kito/").
const QString& ConfigHome();

}  // namespace kito::test
