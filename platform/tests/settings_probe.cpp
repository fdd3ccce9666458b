// kito_settings_probe APPLICATION SECTION KEY...
// Prints the stored text of each key as one line of hex (UTF-8), so that
// blanks and empty values come through exactly.

#include <cstdio>

#include "platform/settings/settings_store.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s APPLICATION SECTION KEY...\n", argv[0]);
    return 2;
  }
  const kito::SettingsStore store(QString::fromUtf8(argv[1]));
  const QString section = QString::fromUtf8(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const QByteArray text = store.Get(section, QString::fromUtf8(argv[i])).toUtf8();
    std::printf("%s\n", text.toHex().constData());
  }
  return 0;
}
