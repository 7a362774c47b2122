// What a skin source gives before the skin is built: the settings text ("Options.dat") and the
// image entries under their stored names, in the source's order. Exists only while a skin is
// being built.
#pragma once

#include <string>
#include <vector>

#include "platform/skin/SkinEntry.h"

struct UnpackedSkin {
  std::string settings;
  std::vector<SkinEntry> images;
};
