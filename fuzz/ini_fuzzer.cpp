// Any bytes load as an INI file and are written back as they were, whatever
// their encoding, and a written key always reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  IniDocument ini(bytes);
  if (ini.Bytes() != bytes) std::abort();
  ini.Read("Color", "Color1");
  ini.Read("\x8E\x9E\x95\xF1", "ZihouWave1");

  ini.Write("Color", "Color1", "255");
  if (ini.Read("color", "COLOR1") != "255") std::abort();
  const std::string once = ini.Bytes();
  ini.Write("Color", "Color1", "255");
  if (ini.Bytes() != once) std::abort();

  ini.Write("\x8E\x9E\x95\xF1", "ZihouWave1", bytes.substr(0, 64));
  return 0;
}
